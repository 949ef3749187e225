// Air conditioners, heaters and fans whose messages IRP can say: each an IRP row, and beside it
// a state view that says which of its parameters make the state and what the main fields
// mean. Nominal timings: receivers' deviations stay within
// the rows' default windows.
#include <algorithm>
#include <iterator>

#include "irproto/irp/row.h"
#include "irproto/protocols/air_conditioners_fields.h"
#include "irproto/protocols/families.h"
#include "irproto/state_row.h"

namespace irproto {
namespace {

// Each byte followed by its complement, the whole sent twice; a first byte of 0xB_.
constexpr Prefer kCoolixPrefers[] = {{"Coolix48"}};
constexpr RowText kCoolixText{
    .name = "Coolix",
    .irp =
        "{38k,552,msb}<1,-1|1,-3>((8.5,-8,A:8,~A:8,B:8,~B:8,C:8,~C:8,1,-9.5)2)"
        "[A:176..191,B:0..255,C:0..255]",
    .device = "",
    .subdevice = "",
    .command = "",
    .hidden = "A B C",
    .prefers = kCoolixPrefers};
// Coolix's timing with no complements: timer messages, and anything of that shape.
constexpr RowText kCoolix48Text{
    .name = "Coolix48",
    .irp = "{38k,552,msb}<1,-1|1,-3>((8.5,-8,A:48,1,-9.5)2)[A:0..281474976710655]",
    .device = "",
    .subdevice = "",
    .command = "",
    .hidden = "A"};
// Read LSB first; the first byte's five fixed bits (0b10100 read MSB first) written out, so
// that every value of the type T is a Midea message.
constexpr RowText kMideaText{
    .name = "Midea",
    .irp =
        "{38k,560}<1,-1|1,-3>(8,-8,5:5,T:3,b:8,c:8,d:8,e:8,f:8,1,-10,"
        "8,-8,26:5,~T:3,~b:8,~c:8,~d:8,~e:8,~f:8,1,-10)"
        "{f=-(5+32*T+b+c+d+e)&255}[T:0..7,b:0..255,c:0..255,d:0..255,e:0..255]",
    .device = "",
    .subdevice = "",
    .command = "",
    .hidden = "T b c d e f"};
// A short space is a 1; each byte followed by its complement, the last pair fixed.
constexpr RowText kGoodweatherText{
    .name = "Goodweather",
    .irp =
        "{38k}<580,-1860|580,-580>(6820,-6820,B0:8,~B0:8,B1:8,~B1:8,B2:8,~B2:8,B3:8,~B3:8,"
        "B4:8,~B4:8,0xD5:8,0x2A:8,580,-6820,580,-100m)"
        "[B0:0..255,B1:0..255,B2:0..255,B3:0..255,B4:0..255]",
    .device = "",
    .subdevice = "",
    .command = "",
    .hidden = "B0 B1 B2 B3 B4"};
// One 8-byte block, split by three fixed bits and a 20 ms gap, with a nibble checksum.
constexpr RowText kGreeText{
    .name = "Gree",
    .irp =
        "{38k}<620,-540|620,-1600>(9000,-4500,B0:8,B1:8,B2:8,B3:8,2:3,620,-19980,"
        "B4:8,B5:8,B6:8,B7:4,C:4,620,-19980)"
        "{C=(10+B0+B1+B2+B3+B4:4:4+B5:4:4+B6:4:4)&15}"
        "[B0:0..255,B1:0..255,B2:0..255,B3:0..255,B4:0..255,B5:0..255,B6:0..255,B7:0..15]",
    .device = "",
    .subdevice = "",
    .command = "",
    .hidden = "B0 B1 B2 B3 B4 B5 B6 B7 C"};
// Manchester, sent three times; a half-bit beside a header merges into it. Its levels are read
// within 25 %, so that a header of 3 units does not take in the 4 that a merged half-bit makes.
constexpr RowText kAirwellText{
    .name = "Airwell",
    .irp = "{38k,950,msb}<1,-1|-1,1>((3,-3,D:34)3,4,-100m)[D:0..17179869183]",
    .device = "",
    .subdevice = "",
    .command = "",
    .hidden = "D",
    .tolerance = {.absoluteUs = 100, .relative = 0.25f}};
// A fixed first byte and a nibble sum.
constexpr RowText kLg2Text{.name = "LG2",
                           .irp =
                               "{38k,msb}<480,-550|480,-1600>(3200,-9900,0x88:8,K:16,C:4,480,-100m)"
                               "{C=(K+K:4:4+K:4:8+K:4:12)&15}[K:0..65535]",
                           .device = "",
                           .subdevice = "",
                           .command = "",
                           .hidden = "K C"};

constexpr Protocol kCoolix = Row<kCoolixText>();
constexpr Protocol kCoolix48 = Row<kCoolix48Text>();
constexpr Protocol kMidea = Row<kMideaText>();
constexpr Protocol kGoodweather = Row<kGoodweatherText>();
constexpr Protocol kGree = Row<kGreeText>();
constexpr Protocol kAirwell = Row<kAirwellText>();
constexpr Protocol kLg2 = Row<kLg2Text>();

constexpr const Protocol* kRows[] = {&kCoolix,  &kMidea, &kGoodweather, &kGree,
                                     &kAirwell, &kLg2,   &kCoolix48};

// ---- state views: parameters by their index in the row ----

// A = 0, B = 1, C = 2.
constexpr StatePiece kCoolixPieces[] = {{.param = 0}, {.param = 1}, {.param = 2}};
constexpr StateCommand kCoolixCommands[] = {
    {"off", {0xB2, 0x7B, 0xE0}, 3},       {"swing", {0xB2, 0x6B, 0xE0}, 3},
    {"vane-step", {0xB2, 0x0F, 0xE0}, 3}, {"sleep", {0xB2, 0xE0, 0x03}, 3},
    {"turbo", {0xB5, 0xF5, 0xA2}, 3},     {"led", {0xB5, 0xF5, 0xA5}, 3},
    {"clean", {0xB5, 0xF5, 0xAA}, 3},     {"fan-mode", {0xB2, 0xBF, 0xE4}, 3}};
constexpr StateCheck kCoolixNormal[] = {Signature(0, 0xB2)};
constexpr StateField kCoolixFields[] = {
    {.label = "on"},
    {.byte = 2, .shift = 2, .width = 2, .names = kCoolixModes},
    {.byte = 2, .shift = 4, .width = 4, .names = kCoolixTemps},
    {.label = "fan", .byte = 1, .shift = 5, .width = 3, .names = kCoolixFans}};
constexpr StateView kCoolixView{
    &kCoolix, kCoolixPieces, {kCoolixFields, kCoolixCommands, kCoolixNormal}};

constexpr StatePiece kCoolix48Pieces[] = {{.param = 0, .width = 48}};
constexpr StateView kCoolix48View{&kCoolix48, kCoolix48Pieces};

// T = 0, b..f = 1..5; bytes read MSB first as the family's, the opposite of the row's.
constexpr StatePiece kMideaPieces[] = {
    {.width = 5, .constant = 0b10100}, {.param = 0, .width = 3, .reversed = true},
    {.param = 1, .reversed = true},    {.param = 2, .reversed = true},
    {.param = 3, .reversed = true},    {.param = 4, .reversed = true},
    {.param = 5, .reversed = true}};
constexpr StateCommand kMideaCommands[] = {
    {"swingv", {0xA2, 0x01}, 2},   {"econo", {0xA2, 0x02}, 2},      {"light", {0xA2, 0x08}, 2},
    {"turbo", {0xA2, 0x09}, 2},    {"self-clean", {0xA2, 0x0D}, 2}, {"heat-8C", {0xA2, 0x0F}, 2},
    {"quiet-on", {0xA2, 0x12}, 2}, {"quiet-off", {0xA2, 0x13}, 2}};
constexpr StateCheck kMideaCommand[] = {Signature(0, 0xA1)};
constexpr StateField kMideaFields[] = {
    {.byte = 1, .shift = 7, .width = 1, .names = kOffOn},
    {.byte = 1, .shift = 0, .width = 3, .names = kMideaModes},
    {.byte = 2, .width = 5, .offset = 17, .suffix = "C", .when = {2, 0x20, 0}},
    {.byte = 2, .width = 5, .offset = 62, .suffix = "F", .when = {2, 0x20, 0x20}},
    {.label = "fan", .byte = 1, .shift = 3, .width = 2, .names = kFans4}};
constexpr StateView kMideaView{
    &kMidea, kMideaPieces, {kMideaFields, kMideaCommands, kMideaCommand}};

constexpr StatePiece kGoodweatherPieces[] = {{.param = 0}, {.param = 1}, {.param = 2},
                                             {.param = 3}, {.param = 4}, {.constant = 0xD5}};
constexpr StateField kGoodweatherFields[] = {
    {.byte = 3, .shift = 1, .width = 1, .names = kOffOn},
    {.byte = 4, .shift = 5, .width = 3, .names = kAutoCoolDryFanHeat},
    {.byte = 4, .width = 4, .offset = 16, .suffix = "C"},
    {.label = "fan", .byte = 3, .shift = 5, .width = 2, .names = kFansAutoHighMedLow},
    {.label = "swing", .byte = 3, .shift = 2, .width = 2, .names = kGoodweatherSwings},
    {.label = "button", .byte = 2, .width = 4, .names = kGoodweatherButtons}};
constexpr StateView kGoodweatherView{&kGoodweather, kGoodweatherPieces, {kGoodweatherFields}};

// B0..B7 = 0..7, C = 8: the checksum is the last byte's high nibble.
constexpr StatePiece kGreePieces[] = {{.param = 0},
                                      {.param = 1},
                                      {.param = 2},
                                      {.param = 3},
                                      {.param = 4},
                                      {.param = 5},
                                      {.param = 6},
                                      {.param = 8, .width = 4},
                                      {.param = 7, .width = 4}};
constexpr StateView kGreeView{&kGree, kGreePieces, {kGreeFields}};

// The 34 bits right-aligned in five bytes: bit b of the number is bit b % 8 of byte 4 - b / 8.
constexpr StatePiece kAirwellPieces[] = {{.param = 0, .width = 34}};
constexpr StateField kAirwellFields[] = {
    {.label = "power-toggle", .byte = 0, .shift = 1, .width = 1},
    {.byte = 1, .shift = 6, .width = 3, .names = kAirwellModes},
    {.byte = 2, .shift = 3, .width = 4, .offset = 15, .suffix = "C"},
    {.label = "fan", .byte = 1, .shift = 4, .width = 2, .names = kAirwellFans}};
constexpr StateView kAirwellView{&kAirwell, kAirwellPieces, {kAirwellFields}};

// 0x88, K, C: 28 bits right-aligned in four bytes.
constexpr StatePiece kLg2Pieces[] = {
    {.width = 8, .constant = 0x88}, {.param = 0, .width = 16}, {.param = 1, .width = 4}};
constexpr StateCommand kLg2Commands[] = {{"off", {0x08, 0x8C, 0x00, 0x51}, 4},
                                         {"light", {0x08, 0x8C, 0x00, 0xA6}, 4}};
constexpr StateField kLg2Fields[] = {
    {.byte = 1, .shift = 2, .width = 2, .names = kLg2Powers},
    {.byte = 2, .shift = 4, .width = 3, .names = kLg2Modes},
    {.byte = 2, .width = 4, .offset = 15, .suffix = "C"},
    {.label = "fan", .byte = 3, .shift = 4, .width = 4, .names = kLg2Fans}};
constexpr StateView kLg2View{&kLg2, kLg2Pieces, {kLg2Fields, kLg2Commands}};

constexpr const StateView* kViews[] = {&kCoolixView, &kCoolix48View, &kMideaView, &kGoodweatherView,
                                       &kGreeView,   &kAirwellView,  &kLg2View};
static_assert(std::all_of(std::begin(kViews), std::end(kViews),
                          [](const StateView* v) { return ViewFits(*v); }),
              "a state view wider than the state it shows");

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kAirConditionerFamily{kRows, kShapes};

std::span<const StateView* const> StateViews() { return kViews; }

}  // namespace irproto

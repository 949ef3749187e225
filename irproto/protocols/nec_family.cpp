// The NEC family: a 9 ms or 4.5 ms lead-in, pulse distance bits of a 564 µs unit, LSB first.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// Which decode hides which: the 16-bit command forms give way to those whose fourth byte
// checks, the makers' own frames to the generic ones they read as.
constexpr Prefer kNec1Prefers[] = {{"NEC1-f16"}, {"NEC1-rnc"}};
// A frame in the repeat part alone is also NEC1-rnc's without dittos, where F's nibbles are
// equal; NEC2 hides it as NEC does a lone frame.
constexpr Prefer kNec2Prefers[] = {{"NEC2-f16"}, {"NEC1-rnc"}};
constexpr Prefer kNecPrefers[] = {{"NEC-f16"}, {"NEC1-rnc"}};
constexpr Prefer kNecx1Prefers[] = {{"NECx1-f16"}};
constexpr Prefer kNecx2Prefers[] = {{"NECx2-f16"}};
constexpr Prefer kNecxPrefers[] = {{"NECx-f16"}};
constexpr Prefer kNec1RncPrefers[] = {{"NEC1-f16"}};
constexpr Prefer kApplePrefers[] = {{"NEC1"},    {"NEC1-f16"},    {"NEC"},
                                    {"NEC-f16"}, {"NEC1-Yamaha"}, {"NEC-Yamaha"}};
constexpr Prefer kTivoPrefers[] = {{"NEC1-Yamaha"}, {"NEC-Yamaha"}, {"NEC1-f16"}, {"NEC-f16"}};
// Pioneer's own device codes; other 40 kHz frames stay NEC2 first.
constexpr const char* kPioneerDevices =
    "(160<=D && D<=165) || D==168 || D==170 || D==171 || D==173 || D==175";
constexpr Prefer kPioneerPrefers[] = {{"NEC2", kPioneerDevices}, {"NEC", kPioneerDevices}};
constexpr Prefer kPioneer2PartPrefers[] = {
    {"NEC2", "(162<=D && D<=165) || D==168 || D==170 || D==173 || D==175"},
    {"Pioneer", "(D0 != D) || (F0 != F)"}};
constexpr Prefer kNec1YamahaPrefers[] = {{"NEC1-f16"}};
constexpr Prefer kNecYamahaPrefers[] = {{"NEC-f16"}};
constexpr Prefer kProtonPrefers[] = {{"Proton"}};
// Their first frame and its repeat read as the two frames of a Pioneer-2Part key.
constexpr Prefer kRokuPrefers[] = {{"Roku-8bit"}, {"NEC"}, {"NEC2"}, {"Pioneer-2Part"}};
constexpr Prefer kRoku8bitPrefers[] = {{"NEC"}, {"NEC2"}, {"Pioneer-2Part"}};
constexpr Prefer kAnthemPrefers[] = {{"Anthem_relaxed"}, {"NEC2-f16"}};
constexpr Prefer kSamsung36Prefers[] = {{"Samsung-SMT-G"}};

constexpr RowText kNec1Text{
    .name = "NEC1",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,1,^108m,(16,-4,1,^108m)*) "
        "[D:0..255,S:0..255=255-D,F:0..255]",
    .loneName = "NEC",
    .hex = HexLsbComp,
    .needsRepeat = true,
    .prefers = kNec1Prefers};
constexpr RowText kNec2Text{.name = "NEC2",
                            .irp =
                                "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,1,^108m)* "
                                "[D:0..255,S:0..255=255-D,F:0..255]",
                            .loneName = "NEC",
                            .hex = HexLsbComp,
                            .needsRepeat = true,
                            .prefers = kNec2Prefers};
constexpr RowText kNecText{.name = "NEC",
                           .irp =
                               "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,1,^108m) "
                               "[D:0..255,S:0..255=255-D,F:0..255]",
                           .hex = HexLsbComp,
                           .decodeOnly = true,
                           .prefers = kNecPrefers};
// Told from NEC2 by its carrier alone, so the carrier must be measured.
constexpr RowText kPioneerText{.name = "Pioneer",
                               .irp =
                                   "{40k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,1,^108m)* "
                                   "[D:0..255,S:0..255=255-D,F:0..255]",
                               .hex = HexLsbComp,
                               .carrierLowHz = 39700,
                               .carrierHighHz = 42000,
                               .prefers = kPioneerPrefers};
// One key sends two different frames; the second names the key, the first is shown as extras.
// Two equal frames are a plain Pioneer (or NEC2) frame sent twice. A measured carrier must be
// Pioneer's; learners store 38 kHz, and no other row sends two different frames but Roku's,
// which win. Real captures run at a unit near 531 µs and a period near 89.5 ms, inside the
// default window.
constexpr RowText kPioneer2PartText{
    .name = "Pioneer-2Part",
    .irp =
        "{40k,564}<1,-1|1,-3>(16,-8,D0:8,~D0:8,F0:8,~F0:8,1,^90m,(16,-8,D:8,~D:8,F:8,~F:8,1,"
        "^90m)+) [D0:0..255,F0:0..255,D:0..255=D0,F:0..255=F0]",
    .subdevice = "",
    .hex = HexLsbComp,
    .carrierLowHz = 39700,
    .carrierHighHz = 41000,
    .carrierWhenUnknown = true,
    .holds = "(D0 != D) || (F0 != F)",
    .prefers = kPioneer2PartPrefers};
// The fourth byte is ~F with its nibbles swapped.
constexpr RowText kNec1RncText{
    .name = "NEC1-rnc",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:4:4,~F:4,1,^108m,(16,-4,1,^108m)*) "
        "[D:0..255,S:0..255=255-D,F:0..255]",
    .hex = HexLsbComp,
    .prefers = kNec1RncPrefers};
// The fourth byte is the command's nibbles swapped, one of them inverted; its dittos carry a
// 1 bit.
constexpr RowText kOrtekText{
    .name = "Ortek_NEClike",
    .irp =
        "{40.0k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,F:4:4,~F:4,1,^108m,(16,-4,1,-3,1,^108m)*)"
        "[D:0..255,S:0..255,F:0..255]",
    .hex = HexLsbComp};
// NEC frames with a second command byte E and its complement.
constexpr RowText kNec48v1Text{
    .name = "48-NEC1",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,E:8,~E:8,1,^108m,(16,-4,1,^108m)*)"
        "[D:0..255,S:0..255=255-D,F:0..255,E:0..255]",
    .loneName = "48-NEC",
    .hex = HexLsbComp,
    .needsRepeat = true};
constexpr RowText kNec48v2Text{
    .name = "48-NEC2",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,E:8,~E:8,1,^108m)*"
        "[D:0..255,S:0..255=255-D,F:0..255,E:0..255]",
    .loneName = "48-NEC",
    .hex = HexLsbComp,
    .needsRepeat = true};
constexpr RowText kNec48Text{.name = "48-NEC",
                             .irp =
                                 "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,E:8,~E:8,1,^108m)"
                                 "[D:0..255,S:0..255=255-D,F:0..255,E:0..255]",
                             .hex = HexLsbComp,
                             .decodeOnly = true};
constexpr RowText kNec1F16Text{
    .name = "NEC1-f16",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,E:8,1,^108m,(16,-4,1,^108m)*) "
        "[D:0..255,S:0..255=255-D,F:0..255,E:0..255=255-F]",
    .loneName = "NEC-f16",
    .hex = HexLsbComp,
    .needsRepeat = true};
constexpr RowText kNec2F16Text{.name = "NEC2-f16",
                               .irp =
                                   "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,E:8,1,^108m)* "
                                   "[D:0..255,S:0..255=255-D,F:0..255,E:0..255=255-F]",
                               .loneName = "NEC-f16",
                               .hex = HexLsbComp,
                               .needsRepeat = true};
constexpr RowText kNecF16Text{.name = "NEC-f16",
                              .irp =
                                  "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,E:8,1,^108m) "
                                  "[D:0..255,S:0..255=255-D,F:0..255,E:0..255=255-F]",
                              .hex = HexLsbComp,
                              .decodeOnly = true};
constexpr RowText kNecx1Text{
    .name = "NECx1",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(8,-8,D:8,S:8,F:8,~F:8,1,^108m,(8,-8,~D:1,1,^108m)*) "
        "[D:0..255,S:0..255=255-D,F:0..255]",
    .loneName = "NECx",
    .hex = HexLsbComp,
    .needsRepeat = true,
    .prefers = kNecx1Prefers};
constexpr RowText kNecx2Text{.name = "NECx2",
                             .irp =
                                 "{38.4k,564}<1,-1|1,-3>(8,-8,D:8,S:8,F:8,~F:8,1,^108m)* "
                                 "[D:0..255,S:0..255=255-D,F:0..255]",
                             .loneName = "NECx",
                             .hex = HexLsbComp,
                             .needsRepeat = true,
                             .prefers = kNecx2Prefers};
constexpr RowText kNecxText{.name = "NECx",
                            .irp =
                                "{38.4k,564}<1,-1|1,-3>(8,-8,D:8,S:8,F:8,~F:8,1,^108m) "
                                "[D:0..255,S:0..255=255-D,F:0..255]",
                            .hex = HexLsbComp,
                            .decodeOnly = true,
                            .prefers = kNecxPrefers};
// The first frame of NECx, then short repeat frames of four marks; a lone frame is NECx's.
constexpr RowText kNecx3Text{
    .name = "NECx3",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(8,-8,D:8,S:8,F:8,~F:8,1,^108m,(316u,-952u,316u,-316u,316u,-583u,"
        "316u,-177821u)*) [D:0..255,S:0..255=255-D,F:0..255]",
    .loneName = "NECx",
    .hex = HexLsbComp,
    .needsRepeat = true};
constexpr RowText kNecx1F16Text{
    .name = "NECx1-f16",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(8,-8,D:8,S:8,F:8,E:8,1,^108m,(8,-8,~D:1,1,^108m)*) "
        "[D:0..255,S:0..255=255-D,F:0..255,E:0..255=255-F]",
    .loneName = "NECx-f16",
    .hex = HexLsbComp,
    .needsRepeat = true};
constexpr RowText kNecx2F16Text{.name = "NECx2-f16",
                                .irp =
                                    "{38.4k,564}<1,-1|1,-3>(8,-8,D:8,S:8,F:8,E:8,1,^108m)* "
                                    "[D:0..255,S:0..255=255-D,F:0..255,E:0..255=255-F]",
                                .loneName = "NECx-f16",
                                .hex = HexLsbComp,
                                .needsRepeat = true};
constexpr RowText kNecxF16Text{.name = "NECx-f16",
                               .irp =
                                   "{38.4k,564}<1,-1|1,-3>(8,-8,D:8,S:8,F:8,E:8,1,^108m) "
                                   "[D:0..255,S:0..255=255-D,F:0..255,E:0..255=255-F]",
                               .hex = HexLsbComp,
                               .decodeOnly = true};
// The fourth byte is ~F but for two bits that carry a style Y; Y = 0 would be plain NEC1.
constexpr RowText kNec1YamahaText{
    .name = "NEC1-Yamaha",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,E0:1,~F:6:1,E7:1,1,^108m,(16,-4,1,^108m)*) "
        "{E0=(~Y:1:1)^(F:1),E7=(~Y:1)^(F:1:7)}[D:0..255,S:0..255=255-D,F:0..255,Y:1..3]",
    .loneName = "NEC-Yamaha",
    .hex = HexLsbComp,
    .needsRepeat = true,
    .prefers = kNec1YamahaPrefers};
constexpr RowText kNecYamahaText{
    .name = "NEC-Yamaha",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,E0:1,~F:6:1,E7:1,1,^108m) "
        "{E0=(~Y:1:1)^(F:1),E7=(~Y:1)^(F:1:7)}[D:0..255,S:0..255=255-D,F:0..255,Y:1..3]",
    .hex = HexLsbComp,
    .decodeOnly = true,
    .prefers = kNecYamahaPrefers};
constexpr RowText kAppleText{
    .name = "Apple",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,C:1,F:7,PairID:8,1,^108m,(16,-4,1,^108m)*)"
        "{C=1-(#D+#S+#F+#PairID)%2,S=135}[D:0..255=238,F:0..127,PairID:0..255]",
    .subdevice = "",
    .hex = HexLsbComp,
    .prefers = kApplePrefers};
constexpr RowText kTivoText{
    .name = "Tivo",
    .irp =
        "{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,U:4,~F:4:4,1,-78,(16,-4,1,-173)*) "
        "[D:133..133=133,S:48..48=48,F:0..255,U:0..15]",
    .hex = HexLsbComp,
    .prefers = kTivoPrefers};
constexpr RowText kRokuText{
    .name = "Roku",
    .irp =
        "{38.0k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:7,0:1,~F:7,1:1,1,^108m, "
        "(16,-8,D:8,S:8,F:7,1:1,~F:7,0:1,1,^108m)*)[D:0..255,S:0..255=255-D,F:0..127]",
    .loneName = "NEC",
    .hex = HexLsbComp,
    .needsRepeat = true,
    .prefers = kRokuPrefers};
// Held, it sends the command with its top bit inverted.
constexpr RowText kRoku8bitText{
    .name = "Roku-8bit",
    .irp =
        "{38.0k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,1,^108m, "
        "(16,-8,D:8,S:8,F:7,~F:1:7,~F:7,F:1:7,1,^108m)*)[D:0..255,S:0..255=255-D,F:0..255]",
    .loneName = "NEC",
    .hex = HexLsbComp,
    .needsRepeat = true,
    .prefers = kRoku8bitPrefers};
constexpr RowText kAiwaText{
    .name = "Aiwa",
    .irp =
        "{38.123k,550}<1,-1|1,-3>(16,-8,D:8,S:5,~D:8,~S:5,F:8,~F:8,1,-42,(16,-8,1,-165)*)"
        "[D:0..255,S:0..31,F:0..255]",
    .hex = HexLsbComp};
// Aiwa's frame sent again and again.
constexpr RowText kAiwa2Text{
    .name = "Aiwa2",
    .irp =
        "{38k,550}<1,-1|1,-3>(16,-8,D:8,S:5,~D:8,~S:5,F:8,~F:8,1,-42)* [D:0..255,S:0..31,F:0..255]",
    .hex = HexLsbComp};
// Three frames a press, two 25 ms apart and a longer gap after the third; a 2-bit Unit above a
// 6-bit command, and a checksum byte.
constexpr RowText kAnthemText{
    .name = "Anthem",
    .irp =
        "{38.0k,605}<1,-1|1,-3>((8000u,-4000u,D:8,S:8,Unit:2,F:6,C:8,1,-25m)2, 8000u,-4000u,D:8,"
        "S:8,Unit:2,F:6,C:8,1,-100)* { C=~(D+S+(Unit<<6)+F+255):8} "
        "[D:0..255,S:0..255,Unit:0..3,F:0..63]",
    .prefers = kAnthemPrefers};
constexpr RowText kAnthemRelaxedText{
    .name = "Anthem_relaxed",
    .irp =
        "{38.0k,605}<1,-1|1,-3>(8000u,-4000u,D:8,S:8,F:8,C:8,1,-25m)* { C=~(D+S+F+255):8} "
        "[D:0..255,S:0..255,F:0..255]",
    .decodeOnly = true};
constexpr RowText kDgtecText{
    .name = "Dgtec",
    .irp =
        "{38k,560}<1,-1|1,-3>(16,-8,D:8,F:8,~F:8,1,^108m,(16,-4,1,^108m)*) "
        "[D:0..255,F:0..255]",
    .subdevice = "",
    .hex = HexLsbComp};
constexpr RowText kKathreinText{
    .name = "Kathrein",
    .irp =
        "{38k,540}<1,-1|1,-3>(16,-8,D:4,~D:4,F:8,~F:8,1,^105m,(16,-8,F:8,1,^105m)+)"
        "[D:0..15,F:0..255]",
    .subdevice = "",
    .hex = HexLsbComp};
constexpr RowText kProtonText{
    .name = "Proton",
    .irp = "{38.5k,500}<1,-1|1,-3>(16,-8,D:8,1,-8,F:8,1,^63m)*[D:0..255,F:0..255]",
    .subdevice = ""};
// Proton at 40.5 kHz, and Audiovox at 40 kHz: frames alike within any window, as both gaps
// only bound the lead-out from below, so only a measured carrier tells them from Proton, and
// from each other, split at the midpoint.
constexpr int32_t kAudiovoxProton40SplitHz = (40000 + 40500) / 2;
constexpr RowText kProton40Text{
    .name = "Proton-40",
    .irp = "{40.5k,500}<1,-1|1,-3>(16,-8,D:8,1,-8,F:8,1,^63m)*[D:0..255,F:0..255]",
    .subdevice = "",
    .carrierLowHz = kAudiovoxProton40SplitHz,
    .carrierHighHz = 42000,
    .prefers = kProtonPrefers};
constexpr RowText kAudiovoxText{
    .name = "Audiovox",
    .irp = "{40k,500}<1,-1|1,-3>(16,-8,D:8,1,-8,F:8,1,-40)*[D:0..255,F:0..255]",
    .subdevice = "",
    .carrierLowHz = 39700,
    .carrierHighHz = kAudiovoxProton40SplitHz - 1,
    .prefers = kProtonPrefers};
// Captures run at a unit near 500 µs rather than 560; the window covers both.
constexpr RowText kSamsung36Text{
    .name = "Samsung36",
    .irp =
        "{37.9k,560,33%}<1,-1|1,-3>(4500u,-4500u,D:8,S:8,1,-9,E:4,F:8,~F:8,1,^108m)*"
        "[D:0..255,S:0..255,F:0..255,E:0..15]",
    .prefers = kSamsung36Prefers};
// Samsung36's timing with a 16-bit device and command sent MSB first.
constexpr RowText kSamsungSmtGText{
    .name = "Samsung-SMT-G",
    .irp =
        "{38.5k,497,msb}<1,-1|1,-3>(4497u,-4497u,D:16,1,-4497u,S:4,F:16,1,^120m)*"
        "[D:0..65335,S:0..15,F:0..65535]"};
constexpr RowText kSamsung20Text{
    .name = "Samsung20",
    .irp = "{38.4k,564}<1,-1|1,-3>(8,-8,D:6,S:6,F:8,1,^100m)*[D:0..63,S:0..63,F:0..255]"};

constexpr Protocol kApple = Row<kAppleText>();
constexpr Protocol kTivo = Row<kTivoText>();
constexpr Protocol kRoku = Row<kRokuText>();
constexpr Protocol kRoku8bit = Row<kRoku8bitText>();
constexpr Protocol kNec1Rnc = Row<kNec1RncText>();
constexpr Protocol kOrtek = Row<kOrtekText>();
constexpr Protocol kNec48v1 = Row<kNec48v1Text>();
constexpr Protocol kNec48v2 = Row<kNec48v2Text>();
constexpr Protocol kNec48 = Row<kNec48Text>();
constexpr Protocol kNecx3 = Row<kNecx3Text>();
constexpr Protocol kAiwa2 = Row<kAiwa2Text>();
constexpr Protocol kAnthem = Row<kAnthemText>();
constexpr Protocol kAnthemRelaxed = Row<kAnthemRelaxedText>();
constexpr Protocol kSamsungSmtG = Row<kSamsungSmtGText>();
constexpr Protocol kNec1 = Row<kNec1Text>();
constexpr Protocol kNec2 = Row<kNec2Text>();
constexpr Protocol kNec = Row<kNecText>();
constexpr Protocol kPioneer = Row<kPioneerText>();
constexpr Protocol kPioneer2Part = Row<kPioneer2PartText>();
constexpr Protocol kNec1Yamaha = Row<kNec1YamahaText>();
constexpr Protocol kNecYamaha = Row<kNecYamahaText>();
constexpr Protocol kNec1F16 = Row<kNec1F16Text>();
constexpr Protocol kNec2F16 = Row<kNec2F16Text>();
constexpr Protocol kNecF16 = Row<kNecF16Text>();
constexpr Protocol kNecx1 = Row<kNecx1Text>();
constexpr Protocol kNecx2 = Row<kNecx2Text>();
constexpr Protocol kNecx = Row<kNecxText>();
constexpr Protocol kNecx1F16 = Row<kNecx1F16Text>();
constexpr Protocol kNecx2F16 = Row<kNecx2F16Text>();
constexpr Protocol kNecxF16 = Row<kNecxF16Text>();
constexpr Protocol kAiwa = Row<kAiwaText>();
constexpr Protocol kKathrein = Row<kKathreinText>();
constexpr Protocol kDgtec = Row<kDgtecText>();
constexpr Protocol kProton40 = Row<kProton40Text>();
constexpr Protocol kAudiovox = Row<kAudiovoxText>();
constexpr Protocol kProton = Row<kProtonText>();
constexpr Protocol kSamsung36 = Row<kSamsung36Text>();
constexpr Protocol kSamsung20 = Row<kSamsung20Text>();

constexpr const Protocol* kRows[] = {
    &kApple,     &kTivo,         &kRoku,      &kRoku8bit, &kNec1,     &kNec2,          &kNec,
    &kPioneer,   &kPioneer2Part, &kNec1Rnc,   &kOrtek,    &kAnthem,   &kAnthemRelaxed, &kNec1Yamaha,
    &kNecYamaha, &kNec1F16,      &kNec2F16,   &kNecF16,   &kNec48v1,  &kNec48v2,       &kNec48,
    &kNecx1,     &kNecx2,        &kNecx,      &kNecx3,    &kNecx1F16, &kNecx2F16,      &kNecxF16,
    &kAiwa2,     &kAiwa,         &kKathrein,  &kDgtec,    &kProton40, &kAudiovox,      &kProton,
    &kSamsung36, &kSamsungSmtG,  &kSamsung20,
};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kNecFamily{kRows, kShapes};

}  // namespace irproto

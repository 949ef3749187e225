// The Philips biphase family (RC5 and its forms, RC6, its named forms and RC6 of any mode,
// MCE) and NRC17. Each bit is two half-cells of opposite level; neighbouring half-cells of one
// level reach the receiver as one duration, which the engine splits again. The code values of
// these MSB-first rows are F as sent; RC5's includes its field bit, which is F's bit 6.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// Real RC6 captures drift a hundred µs and more from nominal, the leader mark most of all.
constexpr Tolerance kRc6Tolerance{.absoluteUs = 300};

// Every 15-bit frame reads both ways; RC5-7F is the form remotes use.
constexpr Prefer kRc57FPrefers[] = {{"StreamZap"}};
constexpr Prefer kRc57F57Prefers[] = {{"StreamZap-57"}, {"RC5-7F"}};
constexpr Prefer kStreamZap57Prefers[] = {{"StreamZap"}};
// The named RC6 forms hide the generic RC6-M-N of their length and mode.
constexpr Prefer kRc6Prefers[] = {{"RC6-M-16"}};
constexpr Prefer kReplayPrefers[] = {{"RC6-M-24"}};
constexpr Prefer kMcePrefers[] = {{"RC6-M-32"}};
constexpr Prefer kEntonePrefers[] = {{"RC6-M-56"}};

constexpr RowText kRc5Text{.name = "RC5",
                           .irp =
                               "{36k,msb,889}<1,-1|-1,1>((1,~F:1:6,T:1,D:5,F:6,^114m)*,T=1-T)"
                               "[D:0..31,F:0..127,T@:0..1=0]",
                           .subdevice = "",
                           .hex = HexMsb};
// S is the 7-bit command in the maker's words, F the 6-bit data. A relative window around the
// 4-unit space would swallow a half-cell merged into it, and the half-cell split off a merged
// space carries all of that space's error: one absolute window, under half a cell.
constexpr RowText kRc5xText{
    .name = "RC5x",
    .irp =
        "{36k,msb,889}<1,-1|-1,1>((1,~S:1:6,T:1,D:5,-4,S:6,F:6,^114m)*,T=1-T) "
        "[D:0..31,S:0..127,F:0..63,T@:0..1=0]",
    .hex = HexMsb,
    .tolerance = {.absoluteUs = 350, .relative = 0.1f}};
// The 57 kHz forms, told apart by a measured carrier only.
constexpr RowText kRc57F57Text{
    .name = "RC5-7F-57",
    .irp = "{57k,msb,889}<1,-1|-1,1>(1, ~D:1:5,T:1,D:5,F:7,^114m)*[D:0..63,F:0..127,T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .carrierLowHz = 50000,
    .carrierHighHz = 65000,
    .prefers = kRc57F57Prefers};
constexpr RowText kRc57FText{.name = "RC5-7F",
                             .irp =
                                 "{36k,msb,889}<1,-1|-1,1>((1, ~D:1:5,T:1,D:5,F:7,^114m)*,T=1-T) "
                                 "[D:0..63,F:0..127,T@:0..1=0]",
                             .subdevice = "",
                             .hex = HexMsb,
                             .prefers = kRc57FPrefers};
constexpr RowText kStreamZap57Text{
    .name = "StreamZap-57",
    .irp = "{57k,msb,889}<1,-1|-1,1>(1,~F:1:6,T:1,D:6,F:6,^114m)*[D:0..63,F:0..127,T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .carrierLowHz = 50000,
    .carrierHighHz = 65000,
    .prefers = kStreamZap57Prefers};
constexpr RowText kStreamZapText{
    .name = "StreamZap",
    .irp = "{36k,msb,889}<1,-1|-1,1>(1,~F:1:6,T:1,D:6,F:6,^114m)*[D:0..63,F:0..127,T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb};
constexpr RowText kRc6Text{
    .name = "RC6",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>((6,-2,1:1,0:3,<-2,2|2,-2>(T:1),D:8,F:8,^107m)*,T=1-T) "
        "[D:0..255,F:0..255,T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .tolerance = kRc6Tolerance,
    .prefers = kRc6Prefers};
constexpr RowText kRc6620Text{
    .name = "RC6-6-20",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>((6,-2,1:1,6:3,<-2,2|2,-2>(T:1),D:8,S:4,F:8,-100m)*,T=1-T)"
        "[D:0..255,S:0..15,F:0..255,T@:0..1=0]",
    .hex = HexMsb,
    .tolerance = kRc6Tolerance};
// S is free here; its generic form, with any mode, only shows where this one does not.
constexpr RowText kReplayText{
    .name = "Replay",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>(6,-2,1:1,6:3,<-2,2|2,-2>(T:1),D:8,S:8,F:8,-100m/*???*/)*"
        "[D:0..255,S:0..255,F:0..255,T@:0..1=0]",
    .hex = HexMsb,
    .tolerance = kRc6Tolerance,
    .prefers = kReplayPrefers};
// The trailer stays 0 and the toggle moves into the data.
constexpr RowText kMceText{
    .name = "MCE",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>((6,-2,1:1,6:3,-2,2,OEM1:8,S:8,T:1,D:7,F:8,^107m)*,T=1-T) "
        "{OEM1=128}[D:0..127,S:0..255,F:0..255,T@:0..1=0]",
    .hex = HexMsb,
    .tolerance = kRc6Tolerance,
    .prefers = kMcePrefers};
// An RC6-M-56 frame of one maker's fixed 44 bits; M and T are fixed, so checks here.
constexpr RowText kEntoneText{
    .name = "entone",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>(6,-2,1:1,M:3,<-2,2|2,-2>(T:1),0xE60396FFFFF:44,F:8,0:4,"
        "-131.0m)*{M=6,T=0}[F:0..255]",
    .device = "",
    .subdevice = "",
    .hex = HexMsb,
    .tolerance = kRc6Tolerance,
    .prefers = kEntonePrefers};
// RC6 of any mode and length, for frames no named form takes. RC6-M-24 alone keeps the
// catalogue's default tolerance.
constexpr RowText kRc6M16Text{
    .name = "RC6-M-16",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>((6,-2,1:1,M:3,<-2,2|2,-2>(T:1),D:8,F:8,^107m)*,T=1-T) "
        "[D:0..255,F:0..255,M:0..7,T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .tolerance = kRc6Tolerance};
constexpr RowText kRc6M24Text{
    .name = "RC6-M-24",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>((6,-2,1:1,M:3,<-2,2|2,-2>(T:1),D:8,S:8,F:8,^105m)*,T=1-T)"
        "[D:0..255,S:0..255,F:0..255,M:0..7,T@:0..1=0]",
    .hex = HexMsb};
constexpr RowText kRc6M28Text{
    .name = "RC6-M-28",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>((6,-2,1:1,M:3,<-2,2|2,-2>(T:1),D:8,S:12,F:8,-100m)*,T=1-T)"
        "[D:0..255,S:0..4095,F:0..255,M:0..7,T@:0..1=0]",
    .hex = HexMsb,
    .tolerance = kRc6Tolerance};
constexpr RowText kRc6M32Text{
    .name = "RC6-M-32",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>((6,-2,1:1,M:3,<-2,2|2,-2>(T:1),OEM1:8,OEM2:8,D:8,F:8,^107m)*,"
        "T=1-T)[OEM1:0..255,OEM2:0..255,D:0..255,F:0..255,M:0..7,T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .tolerance = kRc6Tolerance};
// C is all 56 bits of the data, so the frame has no device or command.
constexpr RowText kRc6M56Text{
    .name = "RC6-M-56",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>(6,-2,1:1,M:3,<-2,2|2,-2>(T:1),C:56,-131.0m)*"
        "[M:0..7,T@:0..1=0,C:0..72057594037927935]",
    .device = "",
    .subdevice = "",
    .command = "",
    .tolerance = kRc6Tolerance};
// No code value: the executors of this protocol are not known.
constexpr RowText kNrc17Text{
    .name = "NRC17",
    .irp =
        "{500,38k,25%}<-1,1|1,-1>(1,-5,1:1,254:8,255:8,-28, (1,-5,1:1,F:8,D:8,-220)*, "
        "1,-5,1:1,254:8,255:8,-200)[D:0..255,F:0..255]",
    .subdevice = "",
    .repeatsAtLeastOnce = true};

constexpr Protocol kRc5 = Row<kRc5Text>();
constexpr Protocol kRc5x = Row<kRc5xText>();
constexpr Protocol kRc57F57 = Row<kRc57F57Text>();
constexpr Protocol kRc57F = Row<kRc57FText>();
constexpr Protocol kStreamZap57 = Row<kStreamZap57Text>();
constexpr Protocol kStreamZap = Row<kStreamZapText>();
constexpr Protocol kRc6 = Row<kRc6Text>();
constexpr Protocol kRc6620 = Row<kRc6620Text>();
constexpr Protocol kReplay = Row<kReplayText>();
constexpr Protocol kMce = Row<kMceText>();
constexpr Protocol kEntone = Row<kEntoneText>();
constexpr Protocol kRc6M16 = Row<kRc6M16Text>();
constexpr Protocol kRc6M24 = Row<kRc6M24Text>();
constexpr Protocol kRc6M28 = Row<kRc6M28Text>();
constexpr Protocol kRc6M32 = Row<kRc6M32Text>();
constexpr Protocol kRc6M56 = Row<kRc6M56Text>();
constexpr Protocol kNrc17 = Row<kNrc17Text>();

constexpr const Protocol* kRows[] = {
    &kRc5, &kRc5x,   &kRc57F57, &kRc57F,  &kStreamZap57, &kStreamZap, &kRc6,    &kRc6620, &kReplay,
    &kMce, &kEntone, &kRc6M16,  &kRc6M24, &kRc6M28,      &kRc6M32,    &kRc6M56, &kNrc17,
};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kBiphaseFamily{kRows, kShapes};

}  // namespace irproto

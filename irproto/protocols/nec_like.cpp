// Pulse distance rows of the NEC kind from single makers, and air conditioners' long frames: a
// mark of one unit, then a space of one or three (two for Akord), each row with a lead-in of
// its own or none.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"

namespace irproto {
namespace {

// Emerson and ScAtl-6 send the same frames at 36.7 and 57.6 kHz; the carriers split at their
// midpoint, and an unknown one gives Emerson, which the catalogue puts first.
constexpr int32_t kEmersonSplitHz = (36700 + 57600) / 2;
constexpr Prefer kEmersonPrefers[] = {{"Sampo"}, {"ScAtl-6"}};
constexpr Prefer kGi4dtvPrefers[] = {{"G.I.4DTV_relaxed"}};

// x, y and C are shown in the notes; n is worked out from F and C but never sent.
constexpr RowText kIodataText{
    .name = "IODATAn",
    .irp =
        "{38k,550}<1,-1|1,-3>(16,-8,x:7,D:7,S:7,y:7,F:8,C:4,1,^108m)* {n = F:4 ^ F:4:4 ^ C:4} "
        "[D:0..127,S:0..127,F:0..255,C:0..15=0,x:0..127=0,y:0..127=0]"};
// Two parts 20 ms apart, the second without a lead-in; no device or command as such.
constexpr RowText kKeepriteText{
    .name = "Keeprite",
    .irp =
        "{38.1k,570}<1,-1|1,-3>(16,-8,A:8,B:4,C:8,E:3,0xA0:9,2:3,1,-20m,G:4,0:4,H:2,16:6,0:12,"
        "chksum:4,1,-20m){chksum=(14+A+B+C:4:4)&15}[A:0..255,B:0..15,C:0..255,E:0..7,G:0..15,"
        "H:0..3]",
    .device = "",
    .subdevice = "",
    .command = ""};
// A Fujitsu air conditioner's 16 bytes as the catalogue lays them out, its last a checksum:
// every name an extra, none a device or a command.
constexpr Prefer kFujitsuAirconPrefers[] = {{"Fujitsu-128"}};
constexpr RowText kFujitsuAirconText{
    .name = "Fujitsu_Aircon",
    .irp =
        "{38.4k,413}<1,-1|1,-3> (8, -4, A0:8, A1:8, A2:8, A3:8, A4:8, A5:8, A6:8, A7:8, wOn:4, "
        "A:4, B:4, C:4, D:4, E:4, tOff:11, fOff:1, tOn:11, fOn:1, A14:8, A15:8, 1, -104.3m)* "
        "{A0=20, A1=99, A2=0, A3=16, A4=16, A5=254, A6=9, A7=48, A14=32, A15=256 "
        "-(16*A+wOn+(16*C+B)+(16*E+D)+tOff:8+(tOff:3:8+fOff*8+16*tOn:4)+(tOn:7:4+128*fOn)+80)%256} "
        "[A:0..15, B:0..15, C:0..15, D:0..15, E:0..15, fOff:0..1, fOn:0..1, tOff:0..1024, "
        "tOn:0..1024, wOn:0..1]",
    .device = "",
    .subdevice = "",
    .command = "",
    .prefers = kFujitsuAirconPrefers};
constexpr RowText kFujitsu128Text{
    .name = "Fujitsu-128",
    .irp =
        "{38.4k,413}<1,-1|1,-3>(8, -4, A0:8, A1:8, A2:8, A3:8, A4:8, A5:8, A6:8, A7:8, A8:8, "
        "A9:8, A10:8, A11:8, A12:8, A13:8, A14:8, A15:8, 1, -104.3m)* [A0:0..255, A1:0..255, "
        "A2:0..255, A3:0..255, A4:0..255, A5:0..255, A6:0..255, A7:0..255, A8:0..255, "
        "A9:0..255, A10:0..255, A11:0..255, A12:0..255, A13:0..255, A14:0..255, A15:0..255]",
    .device = "",
    .subdevice = "",
    .command = ""};
// An air conditioner's whole state in one frame, sent once.
constexpr RowText kTclAcText{
    .name = "TCL_AC",
    .irp =
        "{38.2k,394}<1,-1|1,-3>(8,-4,M:40,modesw:-3,timesw:1,2:4,mode:8,~temp:5,0:3,fan:3,"
        "swing:3,timesw:1,0:1,time:8,0:24,chksum:8,1,-50m) {M=0x000126cb23,chksum=85 + "
        "modesw:-3 + (timesw<<3) + mode + ~temp + fan + (swing<<3) + (timesw<<6) + time} "
        "[modesw:0..1=0,timesw:0..1=0,mode:0..8=3,temp:0..31,fan:0..5=2,swing:0..7=0,"
        "time:0..144=0]",
    .device = "",
    .subdevice = "",
    .command = ""};
constexpr RowText kWhynterText{
    .name = "Whynter",
    .irp = "{38k,750,msb}<1,-1|1,-3>(0:1,4,-4,F:32,1,-50m)[F:0..0xFFFFFFFF]",
    .device = "",
    .subdevice = ""};
constexpr RowText kBoseText{.name = "Bose",
                            .irp = "{38.0k,500,msb}<1,-1|1,-3>(2,-3,F:8,~F:8,1,-50m)* [F:0..255]",
                            .device = "",
                            .subdevice = ""};
constexpr RowText kAkordText{
    .name = "Akord",
    .irp =
        "{37.0k,477,msb}<1,-1|1,-2>(18,-8,D:8,S:8,F:8,~F:8,1,-40m,(18,-5,1,-78m)*)"
        "[D:0..255,S:0..255,F:0..255]"};
constexpr RowText kMatsuiText{.name = "Matsui",
                              .irp = "{38k,525}<1,-1|1,-3>(D:3,F:7,1,^30.5m)* [D:0..7,F:0..127]",
                              .subdevice = ""};
constexpr RowText kEmersonText{
    .name = "Emerson",
    .irp = "{36.7k,872}<1,-1|1,-3>(4,-4,D:6,F:6,~D:6,~F:6,1,-39)* [D:0..63,F:0..63]",
    .subdevice = "",
    .carrierLowHz = 20000,
    .carrierHighHz = kEmersonSplitHz - 1,
    .carrierWhenUnknown = true,
    .prefers = kEmersonPrefers};
constexpr RowText kScAtl6Text{
    .name = "ScAtl-6",
    .irp = "{57.6k,846}<1,-1|1,-3>(4,-4,D:6,F:6,~D:6,~F:6,1,-40)*[D:0..63,F:0..63]",
    .subdevice = "",
    .carrierLowHz = kEmersonSplitHz,
    .carrierHighHz = 100000};
// Emerson's frame with a free subdevice in place of ~D.
constexpr RowText kSampoText{
    .name = "Sampo",
    .irp = "{38.4k, 833}<1,-1|1,-3>(4,-4,D:6,F:6,S:6,~F:6,1,-39)*[D:0..63,S:0..63,F:0..63]"};
constexpr RowText kPanasonicOldText{
    .name = "Panasonic_Old",
    .irp = "{57.6k,833}<1,-1|1,-3>(4,-4,D:5,F:6,~D:5,~F:6,1,-44m)* [D:0..31,F:0..63]",
    .subdevice = ""};
// Only D's low two bits are sent; the third shows in the four parity bits.
constexpr RowText kGi4dtvText{
    .name = "G.I.4DTV",
    .irp =
        "{37.3k,992}<1,-1|1,-3>(5,-2,F:6,D:2,C0:1,C1:1,C2:1,C3:1,1,-60)* { C0=D:1:2 + #(F&25) + "
        "#(D&1), C1=D:1:2 + #(F&43) + #(D&3), C2=D:1:2 + #(F&22) + #(D&3), C3=D:1:2 + #(F&44) + "
        "#(D&2) }[D:0..7, F:0..63]",
    .subdevice = "",
    .prefers = kGi4dtvPrefers};
constexpr RowText kGi4dtvRelaxedText{
    .name = "G.I.4DTV_relaxed",
    .irp = "{37.3k,992}<1,-1|1,-3>(5,-2,F:6,D:2,C:4,1,-60)*[D:0..3, F:0..63, C:0..15]",
    .subdevice = ""};
constexpr RowText kGiRgText{
    .name = "GI RG",
    .irp = "{37.3k,1000, msb}<1,-1|1,-3>(5,-3,F:6,S:2,D:8,1,-60)*[D:0..255, S:0..3, F:0..63]"};

constexpr Protocol kIodata = Row<kIodataText>();
constexpr Protocol kKeeprite = Row<kKeepriteText>();
constexpr Protocol kFujitsuAircon = Row<kFujitsuAirconText>();
constexpr Protocol kFujitsu128 = Row<kFujitsu128Text>();
constexpr Protocol kTclAc = Row<kTclAcText>();
constexpr Protocol kWhynter = Row<kWhynterText>();
constexpr Protocol kBose = Row<kBoseText>();
constexpr Protocol kAkord = Row<kAkordText>();
constexpr Protocol kMatsui = Row<kMatsuiText>();
constexpr Protocol kEmerson = Row<kEmersonText>();
constexpr Protocol kScAtl6 = Row<kScAtl6Text>();
constexpr Protocol kSampo = Row<kSampoText>();
constexpr Protocol kPanasonicOld = Row<kPanasonicOldText>();
constexpr Protocol kGi4dtv = Row<kGi4dtvText>();
constexpr Protocol kGi4dtvRelaxed = Row<kGi4dtvRelaxedText>();
constexpr Protocol kGiRg = Row<kGiRgText>();

constexpr const Protocol* kRows[] = {
    &kIodata,       &kKeeprite, &kFujitsuAircon, &kFujitsu128, &kTclAc,  &kWhynter,
    &kBose,         &kAkord,    &kMatsui,        &kEmerson,    &kScAtl6, &kSampo,
    &kPanasonicOld, &kGi4dtv,   &kGi4dtvRelaxed, &kGiRg,
};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kNecLikeFamily{kRows, kShapes};

}  // namespace irproto

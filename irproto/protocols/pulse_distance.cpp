// Pulse distance protocols of single makers: a short mark, then a space whose length gives the
// bit, mostly after a lead-in of their own. No executor rule is known for most of them, so they
// give no code value; Thomson is MSB first, and F as sent is what its executors take.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

constexpr Prefer kDysonPrefers[] = {{"Dyson_relaxed"}};
constexpr Prefer kThomson7Prefers[] = {{"Thomson"}};
// Lumagen's and Thomson's symbols lie within each other's windows, but a frame's bits last at
// least 7 % longer in Lumagen's timing than in Thomson's for the same bits.
constexpr Tolerance kLumagenThomsonTolerance{.dataRelative = 0.045f};

constexpr RowText kAkaiText{.name = "Akai",
                            .irp = "{38k,289}<1,-2.6|1,-6.3>(D:3,F:7,1,^25.3m)*[D:0..7,F:0..127]",
                            .subdevice = ""};
// Two half frames with lead-ins of their own, then dittos.
constexpr RowText kAmazonFanText{
    .name = "Amazon_Fan",
    .irp =
        "{38.5k,520,msb}<1,-3|1,-5>(9,-9,D:8,F:8,0:1,9,-9,D:8,F:8,1,-13.7m,"
        "(9074u,-5,1,-52m)*)[D:0..255,F:0..255]",
    .subdevice = ""};
// A press sends at least three frames.
constexpr RowText kBalboaText{.name = "Balboa",
                              .irp = "{38.5k,500}<2,-2|2,-4>((9,-5,F:8,~F:8,2,-10)3+)[F:0..255]",
                              .device = "",
                              .subdevice = ""};
// A camera shutter: the bit twice, in carrier periods, with no stop mark.
constexpr RowText kCanonText{.name = "Canon",
                             .irp = "{33k,1}<16p,-240p|16p,-175p>(F:1)2[F:0..1]",
                             .device = "",
                             .subdevice = "",
                             .tolerance = {.absoluteUs = 50, .relative = 0.1f}};
constexpr RowText kDigivisionText{
    .name = "Digivision",
    .irp =
        "{38.0k,182}<3,-3|3,-6>(20,-10,D:8,Dev2:8,Dev3:8,20,-10,F:8,~F:8,3,^108m,"
        "(20,-20,3,^108m)*) [D:0..255,Dev2:0..255,Dev3:0..255,F:0..255]",
    .subdevice = ""};
// Digivision's framing with another layout; T is fixed.
constexpr RowText kGuangZhouText{
    .name = "GuangZhou",
    .irp =
        "{38.0k,182}<3,-3|3,-6>(20,-10,T:2,D:6,F:8,S:8,20,-10,~T:2,D:6,~F:8,3,^108m,"
        "(20,-20,3,^108m)*){T=3} [D:0..63,F:0..255,S:0..255]"};
// T counts key presses modulo 3; the two differ in the gap between their two full frames.
constexpr RowText kDysonText{
    .name = "Dyson",
    .irp =
        "{780,38k}<1,-1|1,-2>(3,-1,D:7,F:6,T:-2,1,-100m,3,-1,D:7,F:6,T:-2,1,-60m,"
        "(3,-1,1:1,1,-60m)*,T=(T+1)%3)[D:0..127,F:0..63,T@:0..3=0]",
    .subdevice = "",
    .prefers = kDysonPrefers};
constexpr RowText kDyson2Text{
    .name = "Dyson2",
    .irp =
        "{780,38k}<1,-1|1,-2>(3,-1,D:7,F:6,T:-2,1,-400m,3,-1,D:7,F:6,T:-2,1,-60m,"
        "(3,-1,1:1,1,-60m)*,T=(T+1)%3)[D:0..127,F:0..63,T@:0..3=0]",
    .subdevice = "",
    .prefers = kDysonPrefers};
// A Dyson frame alone, for captures cut short.
constexpr RowText kDysonRelaxedText{
    .name = "Dyson_relaxed",
    .irp = "{780,38k}<1,-1|1,-2>(3,-1,D:7,F:6,T:-2,1,-100m)*[D:0..127,F:0..63,T:0..3=0]",
    .subdevice = "",
    .decodeOnly = true};
// CO is the free part of the checksum; the decode solves it.
constexpr RowText kEufyText{
    .name = "Eufy",
    .irp =
        "{38.0k,500}<1,-3|1,-1>(6,-6,D:8,F:8,D2:8,F2:8,S:8,C:8,1,-40)*{C=CO:8+D:8+D2:8+S:8}"
        "[D:0..255,D2:0..255,S:0..255,CO:0..255,F:0..255,F2:0..255]"};
constexpr RowText kInterVideoText{
    .name = "InterVideo RC-201",
    .irp = "{38k,300}<1,-1|1,-3>(10,-5,0:1,F:6,768:10,1,-10m)* [F:0..63]",
    .device = "",
    .subdevice = ""};
constexpr RowText kKonkaText{
    .name = "Konka",
    .irp = "{38k,500,msb}<1,-3|1,-5>(6,-6,D:8,F:8,1,-8,1,-46)* [D:0..255,F:0..255]",
    .subdevice = ""};
constexpr RowText kLogitechText{
    .name = "Logitech",
    .irp = "{38k,127}<3,-4|3,-8>(31,-36,D:4,~D:4,F:8,~F:8,3,-50m)*[D:0..15,F:0..255]",
    .subdevice = ""};
// C makes the number of ones in F and C odd.
constexpr RowText kLumagenText{
    .name = "Lumagen",
    .irp = "{38.4k,416,msb}<1,-6|1,-12>(D:4,C:1,F:7,1,-26)* {C = (#F+1)&1} [D:0..15,F:0..127]",
    .subdevice = "",
    .tolerance = kLumagenThomsonTolerance};
constexpr RowText kMetz19Text{
    .name = "Metz19",
    .irp =
        "{37.9k,106,msb}<4,-9|4,-16>((8,-22,T:1,D:3,~D:3,F:6,~F:6,4,-125m)*,T=1-T)"
        "[D:0..7,F:0..63,T@:0..1=0]",
    .subdevice = ""};
constexpr RowText kPaceMssText{
    .name = "PaceMSS",
    .irp = "{38k,630,msb}<1,-7|1,-11>(1,-5,1,-5,T:1,D:1,F:8,1,^120m)* [D:0..1,F:0..255,T:0..1]",
    .subdevice = ""};
// Each bit is two pulses, the long space first for a 1.
constexpr RowText kPid0083Text{.name = "pid-0083",
                               .irp = "{42.3k, 3000}<1,-3,1,-7|1,-7,1,-3>(F:5,1,-27)*[F:0..31]",
                               .device = "",
                               .subdevice = ""};
// Sent once per press.
constexpr RowText kSim2Text{
    .name = "SIM2",
    .irp = "{38.8k,400}<3,-3|3,-7>(6,-7,D:8,F:8,3,^115m)[D:0..255=236,F:0..255]",
    .subdevice = ""};
// Thomson7 is Thomson with D's top bit taken as F's: every frame reads both ways.
constexpr RowText kThomson7Text{
    .name = "Thomson7",
    .irp = "{33k,500}<1,-4|1,-9>((D:4,T:1,F:7,1,^80m)*,T=1-T) [D:0..15,F:0..127,T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .tolerance = kLumagenThomsonTolerance,
    .prefers = kThomson7Prefers};
constexpr RowText kThomsonText{
    .name = "Thomson",
    .irp = "{33k,500}<1,-4|1,-9>((D:4,T:1,D:1:4,F:6,1,^80m)*,T=1-T)[D:0..31,F:0..63,T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .tolerance = kLumagenThomsonTolerance};
// F is sent complemented, and a 1 has the shorter space.
constexpr RowText kViewstarText{.name = "Viewstar",
                                .irp = "{50.5k,337}<1,-8|1,-5>(~F:5,1,-17)*[F:0..31]",
                                .device = "",
                                .subdevice = ""};

constexpr Protocol kAmazonFan = Row<kAmazonFanText>();
constexpr Protocol kBalboa = Row<kBalboaText>();
constexpr Protocol kCanon = Row<kCanonText>();
constexpr Protocol kDigivision = Row<kDigivisionText>();
constexpr Protocol kGuangZhou = Row<kGuangZhouText>();
constexpr Protocol kDyson = Row<kDysonText>();
constexpr Protocol kDyson2 = Row<kDyson2Text>();
constexpr Protocol kDysonRelaxed = Row<kDysonRelaxedText>();
constexpr Protocol kEufy = Row<kEufyText>();
constexpr Protocol kInterVideo = Row<kInterVideoText>();
constexpr Protocol kKonka = Row<kKonkaText>();
constexpr Protocol kLogitech = Row<kLogitechText>();
constexpr Protocol kLumagen = Row<kLumagenText>();
constexpr Protocol kMetz19 = Row<kMetz19Text>();
constexpr Protocol kPaceMss = Row<kPaceMssText>();
constexpr Protocol kPid0083 = Row<kPid0083Text>();
constexpr Protocol kSim2 = Row<kSim2Text>();
constexpr Protocol kThomson7 = Row<kThomson7Text>();
constexpr Protocol kThomson = Row<kThomsonText>();
constexpr Protocol kViewstar = Row<kViewstarText>();
constexpr Protocol kAkai = Row<kAkaiText>();

// Rows with lead-ins and checks first; the bare short frames, which anything may resemble,
// last.
constexpr const Protocol* kRows[] = {
    &kAmazonFan, &kBalboa,     &kDigivision, &kGuangZhou, &kDyson,   &kDyson2,   &kDysonRelaxed,
    &kEufy,      &kInterVideo, &kKonka,      &kLogitech,  &kMetz19,  &kPaceMss,  &kSim2,
    &kCanon,     &kPid0083,    &kLumagen,    &kThomson7,  &kThomson, &kViewstar, &kAkai};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kPulseDistanceFamily{kRows, kShapes};

}  // namespace irproto

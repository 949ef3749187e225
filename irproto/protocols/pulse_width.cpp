// Pulse width codes, where a bit is a short and a long duration and its value is which comes
// first: the F12 family of fans, heaters and air purifiers (422 µs, no lead-in), F32, and the
// rows of single makers that code their bits the same way. Code values: the MSB-first rows
// give F as sent; no executor rule is known for the others.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// Learned F12 frames show the short space of a 1 as long as 500 µs, and its long mark as
// short as 1190, where receivers are taken to lengthen marks at the expense of spaces.
constexpr Tolerance kF12Tolerance{.absoluteUs = 150};

// A lead-out gives only a lower bound, so F12x, whose frames are 6.75 ms apart, also reads the
// frames of the others; their own spacing names them. F12_relaxed reads any F12 frame sent
// alone.
constexpr Prefer kF12Prefers[] = {{"F12_relaxed"}, {"F12x"}};
constexpr Prefer kF12PairPrefers[] = {{"F12x"}};
constexpr Prefer kF12xPrefers[] = {{"F12_relaxed"}};

// Two frames 14.3 ms apart, or two such pairs 37.1 ms apart, with H the fourth bit; the last
// frame ends on its last bit, whatever gap follows.
constexpr RowText kF121Text{
    .name = "F12-1",
    .irp =
        "{37.9k,422}<1,-3|3,-1>(D:3,H:1,F:8,-34,D:3,H:1,F:8,-88,D:3,H:1,F:8,-34,D:3,H:1,F:8)* "
        "{H=1} [D:0..7,F:0..0xFF]",
    .subdevice = "",
    .tolerance = kF12Tolerance,
    .prefers = kF12PairPrefers};
constexpr RowText kF120Text{
    .name = "F12-0",
    .irp = "{37.9k,422}<1,-3|3,-1>(D:3,H:1,F:8,-34,D:3,H:1,F:8) {H=0} [D:0..7,F:0..0xFF]",
    .subdevice = "",
    .tolerance = kF12Tolerance,
    .prefers = kF12PairPrefers};
constexpr RowText kF12Text{.name = "F12",
                           .irp =
                               "{37.9k,422}<1,-3|3,-1>((D:3,S:1,F:8,-80)2)* "
                               "[D:0..7,S:0..1,F:0..255]",
                           .tolerance = kF12Tolerance,
                           .prefers = kF12Prefers};
// Frames while the key is held, and one with E in place of F when it is let go; a capture
// without that last frame shows its last frame as E.
constexpr RowText kF12xText{.name = "F12x",
                            .irp =
                                "{37.9k,422}<1,-3|3,-1>((D:3,S:1,F:8,-16)*,(D:3,S:1,E:8,-16))"
                                "[D:0..7,S:0..1,F:0..255,E:0..255]",
                            .tolerance = kF12Tolerance,
                            .prefers = kF12xPrefers};
constexpr RowText kF12RelaxedText{
    .name = "F12_relaxed",
    .irp = "{37.9k,422}<1,-3|3,-1>(D:3,S:1,F:8,-80)* [D:0..7,S:0..1,F:0..255]",
    .tolerance = kF12Tolerance};
constexpr RowText kF32Text{.name = "F32",
                           .irp =
                               "{37.9k,422,msb}<1,-3|3,-1>(D:8,S:8,F:8,E:8,-100m)* "
                               "[D:0..255,S:0..255,F:0..255,E:0..255]",
                           .hex = HexMsb,
                           .tolerance = kF12Tolerance};
constexpr RowText kBrystonText{.name = "Bryston",
                               .irp = "{38.0k,315}<1,-6|6,-1>(D:10,F:8,-18m)* [D:0..1023,F:0..255]",
                               .subdevice = ""};
constexpr RowText kGxbText{
    .name = "GXB",
    .irp = "{38.3k,520,msb}<1,-3|3,-1>(1,-1,D:4,F:8,P:1,1,^100m)*{P=1-#F%2}[D:0..15,F:0..255]",
    .subdevice = "",
    .hex = HexMsb};
// Unmodulated, with a fixed 24-bit address and a lead-out of only 2.5 ms.
constexpr RowText kElunevisionText{
    .name = "Elunevision",
    .irp = "{0k,358,msb}<1,-3|3,-1>(10,-3,D:24,F:8,-7)*{D=0xf48080} [F:0..255]",
    .device = "",
    .subdevice = "",
    .hex = HexMsb};
constexpr RowText kSunfireText{
    .name = "Sunfire",
    .irp = "{38k,558,msb}<1,-1|3,-1>(16,-8,D:4,F:8,~D:4,~F:8,-33)*[D:0..15,F:0..255]",
    .subdevice = "",
    .hex = HexMsb};
// Every bit lasts four units.
constexpr RowText kPid0003Text{.name = "pid-0003",
                               .irp = "{40.2k,389}<2,-2|3,-1>(F:8,~F:8,^102m)*[F:0..255]",
                               .device = "",
                               .subdevice = ""};
// Durations in µs; F is the direction (1 up, 2 down), D the channel, C their checksum.
constexpr RowText kSomfyText{
    .name = "Somfy",
    .irp =
        "{35.7k}<308,-881|669,-520>(2072,-484,F:2,D:3,C:4,-2300)*{C = F*4 + D + 3}[F:0..3,D:0..7]",
    .subdevice = ""};
// An RF switch in carrier periods: the house digits H1..H4 show as extras, D is the switch (6:
// the group), F on, off or toggle.
constexpr RowText kRs200Text{
    .name = "Rs200",
    .irp =
        "{35.7k,msb}<50p,-120p|21p,-120p>(25:6,(H4-1):2,(H3-1):2,(H2-1):2,(H1-1):2,P:1,(D-1):3,"
        "F:2,0:2,sum:4,-1160p)*{ P=~(#(D-1)+#F):1,sum=9+((H4-1)*4+(H3-1)) + ((H2-1)*4+(H1-1)) + "
        "(P*8+(D-1)) + F*4}[H1:1..4, H2:1..4, H3:1..4, H4:1..4, D:1..6, F:0..2]",
    .subdevice = ""};

constexpr Protocol kF121 = Row<kF121Text>();
constexpr Protocol kF120 = Row<kF120Text>();
constexpr Protocol kF12 = Row<kF12Text>();
constexpr Protocol kF12x = Row<kF12xText>();
constexpr Protocol kF12Relaxed = Row<kF12RelaxedText>();
constexpr Protocol kF32 = Row<kF32Text>();
constexpr Protocol kBryston = Row<kBrystonText>();
constexpr Protocol kGxb = Row<kGxbText>();
constexpr Protocol kElunevision = Row<kElunevisionText>();
constexpr Protocol kSunfire = Row<kSunfireText>();
constexpr Protocol kPid0003 = Row<kPid0003Text>();
constexpr Protocol kSomfy = Row<kSomfyText>();
constexpr Protocol kRs200 = Row<kRs200Text>();

constexpr const Protocol* kRows[] = {
    &kF121, &kF120,        &kF12,     &kF12x,    &kF12Relaxed, &kF32,   &kBryston,
    &kGxb,  &kElunevision, &kSunfire, &kPid0003, &kSomfy,      &kRs200,
};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kPulseWidthFamily{kRows, kShapes};

}  // namespace irproto

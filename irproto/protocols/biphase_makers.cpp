// Biphase codes of single makers and boxes (set-top boxes, keyboards, relays), and the
// four-phase and pulse-position codes that read like them. No executor rule is known for
// any of them, so no code values. Pairs that differ only in carrier split at the midpoint of
// their two carriers, and an unknown carrier gives the catalogue's first member; the TDC pair
// differ in unit too, and are told apart by it.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"

namespace irproto {
namespace {

constexpr int32_t kLowestHz = 20000;
constexpr int32_t kHighestHz = 100000;
constexpr int32_t Between(int32_t a, int32_t b) { return (a + b) / 2; }

constexpr int32_t kAminoSplitHz = Between(37300, 56000);
constexpr int32_t kZaptorSplitHz = Between(36000, 56000);
constexpr int32_t kNrc16SplitHz = Between(38000, 32000);
constexpr int32_t kGrundigSplitHz = Between(35700, 30300);

constexpr Prefer kAminoPrefers[] = {{"Amino-56"}};

constexpr RowText kAdNotamText{
    .name = "AdNotam",
    .irp = "{35.7k,895,msb}<1,-1|-1,1>(1,-2,1,D:6,F:6,^114m)*[D:0..63,F:0..63]",
    .subdevice = ""};
// T only tells the first frame from the repeats.
constexpr RowText kAminoText{
    .name = "Amino",
    .irp =
        "{37.3k,268,msb}<-1,1|1,-1>(T=1,(7,-6,3,D:4,1:1,T:1,1:2,0:8,F:8,15:4,C:4,-79m,T=0)+)"
        "{C =(D:4+4*T+9+F:4+F:4:4+15)&15} [D:0..15,F:0..255]",
    .subdevice = "",
    .hidden = "T",
    .tolerance = {.absoluteUs = 100, .relative = 0.2f},
    .carrierLowHz = kLowestHz,
    .carrierHighHz = kAminoSplitHz - 1,
    .carrierWhenUnknown = true,
    .prefers = kAminoPrefers};
constexpr RowText kAmino56Text{
    .name = "Amino-56",
    .irp =
        "{56.0k,268,msb}<-1,1|1,-1>(T=1,(7,-6,3,D:4,1:1,T:1,1:2,0:8,F:8,15:4,C:4,-79m,T=0)+)"
        "{C =(D:4+4*T+9+F:4+F:4:4+15)&15} [D:0..15,F:0..255]",
    .subdevice = "",
    .hidden = "T",
    .tolerance = {.absoluteUs = 100, .relative = 0.2f},
    .carrierLowHz = kAminoSplitHz,
    .carrierHighHz = kHighestHz};
// Fixed start and stop frames around the data frames, as NRC17 sends them.
constexpr RowText kBlaupunktText{
    .name = "Blaupunkt",
    .irp =
        "{30.3k,512}<-1,1|1,-1>(1,-5,1023:10, -44, (1,-5,1:1,F:6,D:3,-236)+ ,1,-5,1023:10,-44)"
        "[F:0..63,D:0..7]",
    .subdevice = ""};
// T only tells the first frame from the repeats.
constexpr RowText kCanalSatText{
    .name = "CanalSat",
    .irp =
        "{55.5k,250,msb}<-1,1|1,-1>(T=0,(1,-1,D:7,S:6,T:1,0:1,F:7,-89m,T=1)+)"
        "[D:0..127,S:0..63,F:0..127]",
    .hidden = "T"};
constexpr RowText kCanalSatLdText{
    .name = "CanalSatLD",
    .irp =
        "{56k,320,msb}<-1,1|1,-1>(T=0,(1,-1,D:7,S:6,T:1,0:1,F:6,~F:1,-85m,T=1)+)"
        "[D:0..127,S:0..63,F:0..63]",
    .hidden = "T"};
// Two bits a symbol, each a mark and a space of four units between them.
constexpr RowText kHumax4PhaseText{
    .name = "Humax 4Phase",
    .irp =
        "{56k,105, msb}<-2,2|-3,1|1,-3|2,-2>(T=0,(2,-2,D:6,S:6,T:2,F:7,~F:1,^95m,T=1)+) "
        "[D:0..63, S:0..63, F:0..127]",
    .hidden = "T",
    .tolerance = {.absoluteUs = 50, .relative = 0.1f}};
// F is the key, M the modifier keys; C is their parity.
constexpr RowText kMcir2KbdText{
    .name = "MCIR-2-kbd",
    .irp =
        "{300,msb}<-1,1|1,-1>(9,32:8,C:5,0:8,F:8,M:8,-74m)* {c1 = #(F & 0b11111000) % 2, "
        "c2 = (#(F & 0b00000111) + #(M & 0b00110000)) % 2, c3 = (#(F & 0b11000111) + #(M & "
        "0b10001110)) % 2, c4 = (#(F & 0b00110110) + #(M & 0b10101101)) % 2, c5 = (#(F & "
        "0b10101101) + #(M & 0b10011011)) % 2, C = (c1 << 4) | (c2 << 3) | (c3 << 2) | (c4 << "
        "1) | c5 } [F:0..255,M:0..255]",
    .device = "",
    .subdevice = ""};
constexpr RowText kMcir2MouseText{.name = "MCIR-2-mouse",
                                  .irp =
                                      "{300,msb}<-1,1|1,-1>(9,8:8,C:5,y:7,x:7,R:1,L:1,F:5,-10.7m)* "
                                      "[C:0..31,L:0..1,R:0..1,x:0..127,y:0..127,F:0..31]",
                                  .device = "",
                                  .subdevice = ""};
constexpr RowText kNrc16Text{
    .name = "NRC16",
    .irp =
        "{38k,500}<-1,1|1,-1>(1,-5,1:1,254:8,127:7,-15m,(1,-5,1:1,F:8,D:7,-110m)+,1,-5,1:1,"
        "254:8,127:7,-15m) [D:0..127,F:0..255]",
    .subdevice = "",
    .carrierLowHz = kNrc16SplitHz,
    .carrierHighHz = kHighestHz,
    .carrierWhenUnknown = true};
constexpr RowText kNrc1632Text{
    .name = "NRC16-32",
    .irp =
        "{32k,500}<-1,1|1,-1>(1,-5,1:1,254:8,127:7,-15m,(1,-5,1:1,F:8,D:7,-110m)+,1,-5,1:1,"
        "254:8,127:7,-15m) [D:0..127,F:0..255]",
    .subdevice = "",
    .carrierLowHz = kLowestHz,
    .carrierHighHz = kNrc16SplitHz - 1};
// P numbers the frames of a press: first, held, last.
constexpr RowText kOrtekMceText{
    .name = "OrtekMCE",
    .irp =
        "{38.6k,480}<1,-1|-1,1>([P=0][P=1][P=2],4,-1,D:5,P:2,F:6,C:4,-48m)+{C=3+#D+#P+#F}"
        "[D:0..31,F:0..63]",
    .subdevice = "",
    .hidden = "P"};
constexpr RowText kOrtekMceRelaxedText{
    .name = "OrtekMCE_relaxed",
    .irp =
        "{38.6k,480}<1,-1|-1,1>([][P=1][P=2],4,-1,D:5,P:2,F:6,C:4,-48m)*{C=3+#D+#P+#F}"
        "[D:0..31,F:0..63]",
    .subdevice = "",
    .hidden = "P"};
// F and D are each sent twice, at two widths.
constexpr RowText kRtiRelayText{
    .name = "RTI_Relay",
    .irp =
        "{40.244k,398,msb}<1,-1|-1,1>(1,A:31,F:1,F:8,D:23,D:8,0:4,-19.5m)*{A=0x7fe08080}"
        "[F:0..1,D:0..255]",
    .subdevice = ""};
// Half-cells of unequal length, in µs; S tells the first of the three frames from the others.
constexpr RowText kSolidtek16Text{
    .name = "Solidtek16",
    .irp =
        "{38k}<-624,468|468,-624>(S=0,(1820,-590,0:1,D:4,F:7,S:1,C:4,1:1,-143m,S=1)3) "
        "{C= F:4:0 + F:3:4 + 8*S } [D:0..15, F:0..127]",
    .subdevice = "",
    .hidden = "S"};
constexpr RowText kTdc38Text{
    .name = "TDC-38",
    .irp = "{38k,315,msb}<-1,1|1,-1>(1,-1,D:5,S:5,F:7,-89m)*[D:0..31,S:0..31,F:0..127]"};
constexpr RowText kTdc56Text{
    .name = "TDC-56",
    .irp = "{56.3k,213,msb}<-1,1|1,-1>(1,-1,D:5,S:5,F:7,-89m)*[D:0..31,S:0..31,F:0..127]"};
// T marks a press's last frame; E seeds the checksum.
constexpr RowText kZaptor36Text{
    .name = "Zaptor-36",
    .irp =
        "{36k,330,msb}<-1,1|1,-1>([][T=0][T=1],8,-6,2,D:8,T:1,S:7,F:8,E:4,C:4,-74m)*"
        "{C = (D:4+D:4:4+S:4+S:3:4+8*T+F:4+F:4:4+E)&15}[D:0..255,S:0..127,F:0..127,E:0..15]",
    .hidden = "T",
    .carrierLowHz = kLowestHz,
    .carrierHighHz = kZaptorSplitHz - 1,
    .carrierWhenUnknown = true};
constexpr RowText kZaptor56Text{
    .name = "Zaptor-56",
    .irp =
        "{56k,330,msb}<-1,1|1,-1>([][T=0][T=1],8,-6,2,D:8,T:1,S:7,F:8,E:4,C:4,-74m)*"
        "{C = (D:4+D:4:4+S:4+S:3:4+8*T+F:4+F:4:4+E)&15}[D:0..255,S:0..127,F:0..127,E:0..15]",
    .hidden = "T",
    .carrierLowHz = kZaptorSplitHz,
    .carrierHighHz = kHighestHz};
// Two bits a symbol, by where a mark falls in a slot of six units.
constexpr RowText kGrundig16Text{
    .name = "Grundig16",
    .irp =
        "{35.7k,578,msb}<-4,2|-3,1,-1,1|-2,1,-2,1|-1,1,-3,1>(806u,-2960u,1346u,T:1,F:8,D:7,"
        "-100)*[D:0..127,F:0..255,T@:0..1=0]",
    .subdevice = "",
    .carrierLowHz = kGrundigSplitHz,
    .carrierHighHz = kHighestHz,
    .carrierWhenUnknown = true};
constexpr RowText kGrundig1630Text{
    .name = "Grundig16-30",
    .irp =
        "{30.3k,578,msb}<-4,2|-3,1,-1,1|-2,1,-2,1|-1,1,-3,1>(806u,-2960u,1346u,T:1,F:8,D:7,"
        "-100)* [D:0..127,F:0..255,T:0..1]",
    .subdevice = "",
    .carrierLowHz = kLowestHz,
    .carrierHighHz = kGrundigSplitHz - 1};

constexpr Protocol kAdNotam = Row<kAdNotamText>();
constexpr Protocol kAmino = Row<kAminoText>();
constexpr Protocol kAmino56 = Row<kAmino56Text>();
constexpr Protocol kBlaupunkt = Row<kBlaupunktText>();
constexpr Protocol kCanalSat = Row<kCanalSatText>();
constexpr Protocol kCanalSatLd = Row<kCanalSatLdText>();
constexpr Protocol kHumax4Phase = Row<kHumax4PhaseText>();
constexpr Protocol kMcir2Kbd = Row<kMcir2KbdText>();
constexpr Protocol kMcir2Mouse = Row<kMcir2MouseText>();
constexpr Protocol kNrc16 = Row<kNrc16Text>();
constexpr Protocol kNrc1632 = Row<kNrc1632Text>();
constexpr Protocol kOrtekMce = Row<kOrtekMceText>();
constexpr Protocol kOrtekMceRelaxed = Row<kOrtekMceRelaxedText>();
constexpr Protocol kRtiRelay = Row<kRtiRelayText>();
constexpr Protocol kSolidtek16 = Row<kSolidtek16Text>();
constexpr Protocol kTdc38 = Row<kTdc38Text>();
constexpr Protocol kTdc56 = Row<kTdc56Text>();
constexpr Protocol kZaptor36 = Row<kZaptor36Text>();
constexpr Protocol kZaptor56 = Row<kZaptor56Text>();
constexpr Protocol kGrundig16 = Row<kGrundig16Text>();
constexpr Protocol kGrundig1630 = Row<kGrundig1630Text>();

constexpr const Protocol* kRows[] = {
    &kAdNotam,         &kAmino,     &kAmino56,     &kBlaupunkt, &kCanalSat, &kCanalSatLd,
    &kHumax4Phase,     &kMcir2Kbd,  &kMcir2Mouse,  &kNrc16,     &kNrc1632,  &kOrtekMce,
    &kOrtekMceRelaxed, &kRtiRelay,  &kSolidtek16,  &kTdc38,     &kTdc56,    &kZaptor36,
    &kZaptor56,        &kGrundig16, &kGrundig1630,
};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kBiphaseMakersFamily{kRows, kShapes};

}  // namespace irproto

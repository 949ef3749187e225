// Protocols of two bits a symbol, each a mark and one of four spaces, fields running across
// symbols: Nokia's RC-MM forms (in carrier periods at 36 kHz), Xiaomi and Epson. No code
// values: no executor rule is known for them.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"

namespace irproto {
namespace {

// The usual absolute window: within 50 µs, as Nokia32's is written, a receiver's usual mark
// stretch would leave nothing of it.
constexpr Tolerance kNokiaTolerance{.relative = 0.04f};

constexpr Prefer kNokia32Prefers[] = {{"Nokia32_endframe"}};

constexpr RowText kNokia32Text{
    .name = "Nokia32",
    .irp =
        "{36k,1p,msb}<6,-10|6,-16|6,-22|6,-28>((15,-10,D:8,S:8,T:1,X:7,F:8,6,^100m)*,T=1-T) "
        "[D:0..255,S:0..255,F:0..255,T@:0..1=0,X:0..127]",
    .tolerance = kNokiaTolerance,
    .prefers = kNokia32Prefers};
// Its frames are Nokia32's with T = 0, and a last one with T = 1 as the key is let go.
constexpr RowText kNokia32EndframeText{
    .name = "Nokia32_endframe",
    .irp =
        "{36k,1p,msb}<6,-10|6,-16|6,-22|6,-28>([][T=0][T=1],15,-10,D:8,S:8,T:1,X:7,F:8,6,^100m)+"
        "[D:0..255,S:0..255,F:0..255,X:0..127]",
    .tolerance = kNokiaTolerance};
constexpr RowText kNokiaText{
    .name = "Nokia",
    .irp =
        "{36k,1p,msb}<6,-10|6,-16|6,-22|6,-28>(15,-10,D:8,S:8,F:8,6,^100m)* "
        "[D:0..255,S:0..255,F:0..255]",
    .tolerance = kNokiaTolerance};
constexpr RowText kNokia12Text{
    .name = "Nokia12",
    .irp = "{36k,1p,msb}<6,-10|6,-16|6,-22|6,-28>(15,-10,D:4,F:8,6,^100m)*[D:0..15,F:0..255]",
    .subdevice = "",
    .tolerance = kNokiaTolerance};
constexpr RowText kXiaomiText{
    .name = "Xiaomi",
    .irp =
        "{36k,290,msb}<2,-2|2,-3|2,-4|2,-5>(1000u,-2,D:8,F:8,C:4,2,^30m)* "
        "{C=(D:4:4^D:4^F:4:4^F:4)} [D:0..255,F:0..255]",
    .subdevice = "",
    .tolerance = {.relative = 0.1f}};
// Frames while the key is held, then one with ~F1 and ~F2 in the place of T1 and T2; captures
// mostly lack that one, so they stay out of the notes, and a frame that reads either way, a
// lone one too, is a held one.
constexpr RowText kEpsonText{
    .name = "Epson",
    .irp =
        "{38.4k,577}<2,-1|1,-2|1,-1|2,-2>((4,-1,D:8,T1:2,OBC:6,T2:2,S:8,1,-75m)*,"
        "(4,-1,D:8,~F1:2,OBC:6,~F2:2,S:8,1,-250m)) "
        "[D:0..255,S:0..255,OBC:0..63,T1:0..3,T2:0..3,F1:0..3,F2:0..3]",
    .command = "OBC",
    .hidden = "F1 F2",
    .heldFirst = true};

constexpr Protocol kNokia32 = Row<kNokia32Text>();
constexpr Protocol kNokia32Endframe = Row<kNokia32EndframeText>();
constexpr Protocol kNokia = Row<kNokiaText>();
constexpr Protocol kNokia12 = Row<kNokia12Text>();
constexpr Protocol kXiaomi = Row<kXiaomiText>();
constexpr Protocol kEpson = Row<kEpsonText>();

constexpr const Protocol* kRows[] = {&kNokia32, &kNokia32Endframe, &kNokia,
                                     &kNokia12, &kXiaomi,          &kEpson};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kFourSymbolFamily{kRows, kShapes};

}  // namespace irproto

// Denon and Sharp: no lead-in, pulse distance bits of a 264 µs unit, LSB first. A key sends
// its frame, then the frame with the command and the extension bits inverted, then the frame
// again, and so on; a capture holding only one of the two halves gets a {1} or {2} name.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// Receivers move these short marks by a good part of their length, either way; the bits
// differ only in their spaces, which stay far apart.
constexpr Tolerance kShortMarks{.absoluteUs = 150};

// (normal,(inverted,normal)*): a key caught part way opens with the inverted half.
constexpr RowText kDenonText{.name = "Denon",
                             .irp =
                                 "{38k,264}<1,-3|1,-7>(D:5,F:8,0:2,1,^67m,(D:5,~F:8,3:2,1,^67m,"
                                 "D:5,F:8,0:2,1,^67m)*)[D:0..31,F:0..255]",
                             .subdevice = "",
                             .loneName = "Denon{1}",
                             .hex = HexLsbAligned,
                             .tolerance = kShortMarks,
                             .needsRepeat = true,
                             .mayStartAtRepeat = true};
constexpr RowText kSharpText{.name = "Sharp",
                             .irp =
                                 "{38k,264}<1,-3|1,-7>(D:5,F:8,1:2,1,^67m,(D:5,~F:8,2:2,1,^67m,"
                                 "D:5,F:8,1:2,1,^67m)*)[D:0..31,F:0..255]",
                             .subdevice = "",
                             .loneName = "Sharp{1}",
                             .hex = HexLsbAligned,
                             .tolerance = kShortMarks,
                             .needsRepeat = true,
                             .mayStartAtRepeat = true};
// One half alone, however often it came.
constexpr RowText kDenon1Text{.name = "Denon{1}",
                              .irp = "{38k,264}<1,-3|1,-7>(D:5,F:8,0:2,1,-165)* [D:0..31,F:0..255]",
                              .subdevice = "",
                              .hex = HexLsbAligned,
                              .tolerance = kShortMarks,
                              .decodeOnly = true};
constexpr RowText kDenon2Text{
    .name = "Denon{2}",
    .irp = "{38k,264}<1,-3|1,-7>(D:5,~F:8,3:2,1,-165)* [D:0..31,F:0..255]",
    .subdevice = "",
    .hex = HexLsbAligned,
    .tolerance = kShortMarks,
    .decodeOnly = true};
constexpr RowText kSharp1Text{.name = "Sharp{1}",
                              .irp = "{38k,264}<1,-3|1,-7>(D:5,F:8,1:2,1,-165)*[D:0..31,F:0..255]",
                              .subdevice = "",
                              .hex = HexLsbAligned,
                              .tolerance = kShortMarks,
                              .decodeOnly = true};
constexpr RowText kSharp2Text{.name = "Sharp{2}",
                              .irp = "{38k,264}<1,-3|1,-7>(D:5,~F:8,2:2,1,-165)*[D:0..31,F:0..255]",
                              .subdevice = "",
                              .hex = HexLsbAligned,
                              .tolerance = kShortMarks,
                              .decodeOnly = true};
// As Denon and Sharp: a lone half, however often it came, is Sharp_Old{1} or {2}.
constexpr Prefer kSharpOldPrefers[] = {{"Sharp_Old{1}"}, {"Sharp_Old{2}"}};
constexpr RowText kSharpOldText{
    .name = "Sharp_Old",
    .irp =
        "{38k,264}<1,-3|1,-7>(D:3,F:8,0:1,1,^49m,(D:3,~F:8,1:1,1,^49m,D:3,F:8,0:1,1,^49m)*)"
        "[D:0..7,F:0..255]",
    .subdevice = "",
    .loneName = "Sharp_Old{1}",
    .hex = HexLsbAligned,
    .tolerance = kShortMarks,
    .needsRepeat = true,
    .mayStartAtRepeat = true,
    .prefers = kSharpOldPrefers};
constexpr RowText kSharpOld1Text{
    .name = "Sharp_Old{1}",
    .irp = "{38k,263}<1,-3|1,-7>(D:3,F:8,0:1,1,^49m)*[D:0..7,F:0..255]",
    .subdevice = "",
    .hex = HexLsbAligned,
    .tolerance = kShortMarks,
    .decodeOnly = true};
constexpr RowText kSharpOld2Text{
    .name = "Sharp_Old{2}",
    .irp = "{38k,263}<1,-3|1,-7>(D:3,~F:8,1:1,1,^49m)*[D:0..7,F:0..255]",
    .subdevice = "",
    .hex = HexLsbAligned,
    .tolerance = kShortMarks,
    .decodeOnly = true};

constexpr Protocol kDenon = Row<kDenonText>();
constexpr Protocol kSharp = Row<kSharpText>();
constexpr Protocol kDenon1 = Row<kDenon1Text>();
constexpr Protocol kDenon2 = Row<kDenon2Text>();
constexpr Protocol kSharp1 = Row<kSharp1Text>();
constexpr Protocol kSharp2 = Row<kSharp2Text>();
constexpr Protocol kSharpOld = Row<kSharpOldText>();
constexpr Protocol kSharpOld1 = Row<kSharpOld1Text>();
constexpr Protocol kSharpOld2 = Row<kSharpOld2Text>();

constexpr const Protocol* kRows[] = {&kDenon,  &kSharp,    &kDenon1,    &kDenon2,   &kSharp1,
                                     &kSharp2, &kSharpOld, &kSharpOld1, &kSharpOld2};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kDenonSharpFamily{kRows, kShapes};

}  // namespace irproto

// Codes of one duration a bit, a mark cell or a space cell (<-1|1>): cells of one level reach
// the receiver as one duration, which the engine splits again. No executor rule is known for
// these, so no code values.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"

namespace irproto {
namespace {

// Framed like a serial line: a start cell, eight data cells, stop cells. The checksum is no
// expression of the others, so it shows as an extra.
constexpr RowText kGwtsText{.name = "GwtS",
                            .irp =
                                "{38.005k,417,lsb}<1|-1>(0:1,D:8,1:2,F:8,1:2,CRC:8,1:1)"
                                "[D:0..255=144,F:0..255,CRC:0..255]",
                            .subdevice = ""};
// An 18.4 ms mark, then 24 bits that carry no device or command of their own.
constexpr RowText kLutronText{.name = "Lutron",
                              .irp = "{40k,2300,msb}<-1|1>(255:8,X:24,0:4)*[X:0..0xFFFFFF]",
                              .device = "",
                              .subdevice = "",
                              .command = ""};
constexpr RowText kPctvText{.name = "PCTV",
                            .irp = "{38.4k,832}<-1|1>(2,-8,1,D:8,F:8,2,-100m) [D:0..255,F:0..255]",
                            .subdevice = ""};

constexpr Protocol kGwts = Row<kGwtsText>();
constexpr Protocol kLutron = Row<kLutronText>();
constexpr Protocol kPctv = Row<kPctvText>();

constexpr const Protocol* kRows[] = {&kGwts, &kLutron, &kPctv};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kNrzFamily{kRows, kShapes};

}  // namespace irproto

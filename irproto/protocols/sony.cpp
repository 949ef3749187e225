// Sony SIRC: pulse width bits of a 600 µs unit, F before D, LSB first, a 45 ms period; and
// SonyDSP, a sequence of such frames.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// A fixed sequence of seven frames that sends F twice, once checked against 145; its frames
// read as Sony15's and Sony8's, but none of those rows takes the whole of it.
constexpr Prefer kSonyDspPrefers[] = {{"SonyDSP_relaxed"}, {"Sony15"}};
constexpr Prefer kSonyDspRelaxedPrefers[] = {{"Sony15"}};

constexpr RowText kSonyDspText{
    .name = "SonyDSP",
    .irp =
        "{40k,600}<1,-1|2,-1>((4,-1,96:8,18:7,^45m)3,(4,-1,195:8,^45m),(4,-1,81:8,^45m),"
        "(4,-1,F:8,^45m), (4,-1,(F^145):8,11:7,^45m))[F:0..255]",
    .device = "",
    .subdevice = "",
    .hex = HexLsbAligned,
    .prefers = kSonyDspPrefers};
// The same, for captures that lose the last bit of the last frame.
constexpr RowText kSonyDspRelaxedText{
    .name = "SonyDSP_relaxed",
    .irp =
        "{40k,600}<1,-1|2,-1>((4,-1,96:8,18:7,^45m)3,(4,-1,195:8,^45m),(4,-1,81:8,^45m),"
        "(4,-1,F:8,^45m), (4,-1,(F^145):8,11:6))[F:0..255]",
    .device = "",
    .subdevice = "",
    .hex = HexLsbAligned,
    .decodeOnly = true,
    .prefers = kSonyDspRelaxedPrefers};
constexpr RowText kSony20Text{
    .name = "Sony20",
    .irp = "{40k,600}<1,-1|2,-1>(4,-1,F:7,D:5,S:8,^45m)*[D:0..31,S:0..255,F:0..127]",
    .hex = HexLsbAligned};
constexpr RowText kSony15Text{.name = "Sony15",
                              .irp = "{40k,600}<1,-1|2,-1>(4,-1,F:7,D:8,^45m)*[D:0..255,F:0..127]",
                              .subdevice = "",
                              .hex = HexLsbAligned};
constexpr RowText kSony12Text{.name = "Sony12",
                              .irp = "{40k,600}<1,-1|2,-1>(4,-1,F:7,D:5,^45m)*[D:0..31,F:0..127]",
                              .subdevice = "",
                              .hex = HexLsbAligned};
// Written once, but remotes send it at least three times like the others.
constexpr RowText kSony8Text{.name = "Sony8",
                             .irp = "{40k,600}<1,-1|2,-1>(4,-1,F:8,^45m)[F:0..255]",
                             .device = "",
                             .subdevice = "",
                             .hex = HexLsbAligned,
                             .sentWhileHeld = true};

constexpr Protocol kSonyDsp = Row<kSonyDspText>();
constexpr Protocol kSonyDspRelaxed = Row<kSonyDspRelaxedText>();
constexpr Protocol kSony20 = Row<kSony20Text>();
constexpr Protocol kSony15 = Row<kSony15Text>();
constexpr Protocol kSony12 = Row<kSony12Text>();
constexpr Protocol kSony8 = Row<kSony8Text>();

constexpr const Protocol* kRows[] = {&kSonyDsp, &kSonyDspRelaxed, &kSony20,
                                     &kSony15,  &kSony12,         &kSony8};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kSonyFamily{kRows, kShapes};

}  // namespace irproto

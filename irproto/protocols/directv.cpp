// DirecTV set-top boxes: two bits a symbol, a 6000 µs lead-in mark on the first frame and
// 3000 on repeats. The forms differ only in carrier (38, 40 or 57 kHz) and gap (9 or 30 ms),
// so each takes its carrier within 1 kHz and a 30 ms form hides the 9 ms one of its carrier,
// whose gap also fits it. A capture with no carrier gets the 38 kHz forms, and is told so; a
// learner's 38 kHz default is theirs anyway. Code values: F as sent.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

constexpr int32_t kCarrierSlackHz = 1000;
// The 9 ms forms' gap: anything shorter is a space inside a frame.
constexpr Tolerance kShortGapTolerance{.leastLeadOutUs = 7000};

// DirecTV_3FG's frames are every form's; all of them hide it.
constexpr Prefer kP0Prefers[] = {{"DirecTV_3FG"}};
constexpr Prefer kP1Prefers[] = {{"DirecTV_P0"}, {"DirecTV_3FG"}};
constexpr Prefer kP2Prefers[] = {{"DirecTV_3FG"}};
constexpr Prefer kP3Prefers[] = {{"DirecTV_P2"}, {"DirecTV_3FG"}};
constexpr Prefer kP4Prefers[] = {{"DirecTV_3FG"}};
constexpr Prefer kP5Prefers[] = {{"DirecTV_P4"}, {"DirecTV_3FG"}};

// The catalogue's default form, which the field calls plain DirecTV.
constexpr RowText kP3Text{.name = "DirecTV_P3",
                          .irp =
                              "{38k,600,msb}<1,-1|1,-2|2,-1|2,-2>([10][5],-2,D:4,F:8,C:4,1,-50)+"
                              "{C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}[D:0..15,F:0..255]",
                          .subdevice = "",
                          .hex = HexMsb,
                          .carrierLowHz = 38000 - kCarrierSlackHz,
                          .carrierHighHz = 38000 + kCarrierSlackHz,
                          .carrierWhenUnknown = true,
                          .prefers = kP3Prefers};
constexpr RowText kP2Text{.name = "DirecTV_P2",
                          .irp =
                              "{38k,600,msb}<1,-1|1,-2|2,-1|2,-2>([10][5],-2,D:4,F:8,C:4,1,-15)+"
                              "{C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}[D:0..15,F:0..255]",
                          .subdevice = "",
                          .hex = HexMsb,
                          .tolerance = kShortGapTolerance,
                          .carrierLowHz = 38000 - kCarrierSlackHz,
                          .carrierHighHz = 38000 + kCarrierSlackHz,
                          .carrierWhenUnknown = true,
                          .prefers = kP2Prefers};
constexpr RowText kP1Text{.name = "DirecTV_P1",
                          .irp =
                              "{40k,600,msb}<1,-1|1,-2|2,-1|2,-2>([10][5],-2,D:4,F:8,C:4,1,-50)+"
                              "{C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}[D:0..15,F:0..255]",
                          .subdevice = "",
                          .hex = HexMsb,
                          .carrierLowHz = 40000 - kCarrierSlackHz,
                          .carrierHighHz = 40000 + kCarrierSlackHz,
                          .prefers = kP1Prefers};
constexpr RowText kP0Text{.name = "DirecTV_P0",
                          .irp =
                              "{40k,600,msb}<1,-1|1,-2|2,-1|2,-2>([10][5],-2,D:4,F:8,C:4,1,-15)+"
                              "{C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}[D:0..15,F:0..255]",
                          .subdevice = "",
                          .hex = HexMsb,
                          .tolerance = kShortGapTolerance,
                          .carrierLowHz = 40000 - kCarrierSlackHz,
                          .carrierHighHz = 40000 + kCarrierSlackHz,
                          .prefers = kP0Prefers};
constexpr RowText kP5Text{.name = "DirecTV_P5",
                          .irp =
                              "{57k,600,msb}<1,-1|1,-2|2,-1|2,-2>([10][5],-2,D:4,F:8,C:4,1,-50)+"
                              "{C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}[D:0..15,F:0..255]",
                          .subdevice = "",
                          .hex = HexMsb,
                          .carrierLowHz = 57000 - kCarrierSlackHz,
                          .carrierHighHz = 57000 + kCarrierSlackHz,
                          .prefers = kP5Prefers};
constexpr RowText kP4Text{.name = "DirecTV_P4",
                          .irp =
                              "{57k,600,msb}<1,-1|1,-2|2,-1|2,-2>([10][5],-2,D:4,F:8,C:4,1,-15)+"
                              "{C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}[D:0..15,F:0..255]",
                          .subdevice = "",
                          .hex = HexMsb,
                          .tolerance = kShortGapTolerance,
                          .carrierLowHz = 57000 - kCarrierSlackHz,
                          .carrierHighHz = 57000 + kCarrierSlackHz,
                          .prefers = kP4Prefers};
// Each frame's gap is followed by the short lead-in of the next, so a press ends on one.
constexpr RowText k3fgText{
    .name = "DirecTV_3FG",
    .irp =
        "{38k,600,msb}<1,-1|1,-2|2,-1|2,-2>(10,-2,(D:4,F:8,C:4,1,-30m,5,-2)*)"
        "{C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}[D:0..15,F:0..255]",
    .subdevice = "",
    .hex = HexMsb};

constexpr Protocol kP3 = Row<kP3Text>();
constexpr Protocol kP2 = Row<kP2Text>();
constexpr Protocol kP1 = Row<kP1Text>();
constexpr Protocol kP0 = Row<kP0Text>();
constexpr Protocol kP5 = Row<kP5Text>();
constexpr Protocol kP4 = Row<kP4Text>();
constexpr Protocol k3fg = Row<k3fgText>();

constexpr const Protocol* kRows[] = {&kP3, &kP2, &kP1, &kP0, &kP5, &kP4, &k3fg};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kDirecTvFamily{kRows, kShapes};

}  // namespace irproto

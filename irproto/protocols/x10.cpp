// X10 and its numbered form: every bit lasts 14 units of 570 µs, a 1 split evenly, a 0 a short
// mark; frames end on a long mark. No executor rule is known for them, so no code values.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"

namespace irproto {
namespace {

// Their frames are X10.n's repeats, for F = C + 16 and F = D.
constexpr Prefer kX10Prefers[] = {{"X10.n"}};

constexpr RowText kX10CommandText{.name = "X10-command",
                                  .irp =
                                      "{38.4k,570}<2,-12|7,-7>(7,-7,C:4,1:1,~C:4,0:1,21,-7)*"
                                      "[C:0..15]",
                                  .device = "",
                                  .subdevice = "",
                                  .command = "",
                                  .prefers = kX10Prefers};
constexpr RowText kX10DeviceText{
    .name = "X10-device",
    .irp = "{38.4k,570}<2,-12|7,-7>(7,-7,D:4,0:1,~D:4,1:1,21,-7)*[D:0..15]",
    .subdevice = "",
    .command = "",
    .prefers = kX10Prefers};
constexpr RowText kX10HouseText{.name = "X10-house",
                                .irp = "{38.4k,570}<2,-12|7,-7>(7,-7,H:4,~H:4,21,-7)*[H:0..15]",
                                .device = "",
                                .subdevice = "",
                                .command = ""};
// The first frame carries the press count N in place of the lead-in and the check bits. A
// decode needs a repeat, and no other row names the first two frames alone.
constexpr RowText kX10nText{
    .name = "X10.n",
    .irp =
        "{40.8k,565}<2,-12|7,-7>(F:5,N:-4,21,-7,(7,-7,F:5,~F:5,21,-7)+,N=(N+1)%16)"
        "[F:0..31,N@:0..15=0]",
    .device = "",
    .subdevice = "",
    .needsRepeat = true};

constexpr Protocol kX10Command = Row<kX10CommandText>();
constexpr Protocol kX10Device = Row<kX10DeviceText>();
constexpr Protocol kX10House = Row<kX10HouseText>();
constexpr Protocol kX10n = Row<kX10nText>();

constexpr const Protocol* kRows[] = {&kX10Command, &kX10Device, &kX10House, &kX10n};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kX10Family{kRows, kShapes};

}  // namespace irproto

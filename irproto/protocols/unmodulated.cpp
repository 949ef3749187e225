// Unmodulated protocols, sent by wire or by lamps without a carrier: pulses of a few tens of µs
// at most, and the bits in the spaces between them.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"

namespace irproto {
namespace {

// Describes each protocol as IRP text plus labels, which Row turns into a Protocol at compile
// time. The rows are then gathered in one table, and the family object pairs that table with the
// shapes computed from it. A new row needs its text, its Protocol and an entry in the table.
constexpr RowText kArcherText{.name = "Archer",
                              .irp = "{0k,12}<1,-3.3m|1,-4.7m>(F:5,1,-9.7m)* [F:0..31]",
                              .device = "",
                              .subdevice = "",
                              .tolerance = {.relative = 0.1f}};
// With a 10 µs unit, a 0 has a 50 µs space, a 1 has 150 µs.
constexpr RowText kBarcoText{
    .name = "Barco",
    .irp = "{0k,10}<1,-5|1,-15>(1,-25, D:5,F:6, 1,-25,1,-120m)*[D:0..31,F:0..63]",
    .subdevice = "",
    .tolerance = {.absoluteUs = 60}};
// Each byte is followed by its complement, so every frame lasts 90 units (35.82 ms), leaving a
// 14.18 ms gap in the 50 ms period.
constexpr RowText kElanText{
    .name = "Elan",
    .irp = "{0k,398,msb}<1,-1|1,-2>(3,-2,D:8,~D:8,2,-2,F:8,~F:8,1,^50m)* [D:0..255,F:0..255]",
    .subdevice = ""};
constexpr RowText kJerroldText{.name = "Jerrold",
                               .irp = "{0k,44}<1,-7.5m|1,-11.5m>(F:5,1,-23.5m)* [F:0..31]",
                               .device = "",
                               .subdevice = ""};
// The stop pulse is written as 1 µs.
constexpr RowText kPid0001Text{
    .name = "pid-0001",
    .irp = "{0k,msb}<24,-9314|24,-13486>(24,-21148,(F:5,1,-28m)+)[F:0..31]",
    .device = "",
    .subdevice = ""};
constexpr RowText kPid0004Text{.name = "pid-0004",
                               .irp = "{0k,msb}<12,-130|12,-372>(F:6,12,-27m)*[F:0..63]",
                               .device = "",
                               .subdevice = ""};
// The 0:1 is a constant zero bit before D, not a field.
constexpr RowText kRevoxText{
    .name = "Revox",
    .irp = "{0k,15u}<1,-9|1,-19>(1,-29,0:1,D:4,F:6,1,-29,1,-100285u)*[D:0..15,F:0..63]",
    .subdevice = ""};

constexpr Protocol kArcher = Row<kArcherText>();
constexpr Protocol kBarco = Row<kBarcoText>();
constexpr Protocol kElan = Row<kElanText>();
constexpr Protocol kJerrold = Row<kJerroldText>();
constexpr Protocol kPid0001 = Row<kPid0001Text>();
constexpr Protocol kPid0004 = Row<kPid0004Text>();
constexpr Protocol kRevox = Row<kRevoxText>();

// Rows with a lead-in come before the bare ones.
constexpr const Protocol* kRows[] = {&kElan,    &kRevox,   &kBarco, &kPid0001,
                                     &kPid0004, &kJerrold, &kArcher};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

// constinit rules out run-time initialization, so other static initializers can use it.
constinit const Family kUnmodulatedFamily{kRows, kShapes};

}  // namespace irproto

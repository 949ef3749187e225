// Protocols of single makers and set-top boxes that share no family: JVC, Mitsubishi, Dish
// Network, RECS80 and Velleman, RCA, G.I.Cable and Nova Pace. Code values: JVC and
// Mitsubishi send F LSB first, so it is reversed into a byte; the MSB-first rows give F as
// sent, which is what their executors take.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// The two RCA carriers split at their midpoint, so a measured carrier always names one of
// them; an unknown one gives the 58 kHz row, and then only it shows.
constexpr int32_t kRcaSplitHz = (58000 + 38700) / 2;
constexpr Prefer kRcaPrefers[] = {{"RCA-38", nullptr, true}};
constexpr Prefer kRcaOldPrefers[] = {{"RCA-38(Old)", nullptr, true}};
constexpr Prefer kJvcPrefers[] = {{"JVC_squashed"}};
// The two send the same signal.
constexpr Prefer kRecs80Prefers[] = {{"RECS80-0045"}};
// RECS80 at 38 kHz and its 33.3 kHz form split at their midpoint; the unmodulated form has the
// 38 kHz timing, so a capture that gives no carrier is RECS80's.
constexpr int32_t kRecs80SplitHz = (38000 + 33300) / 2;

// Repeats drop the lead-in, so a capture of them alone has none.
constexpr RowText kJvcText{
    .name = "JVC",
    .irp =
        "{37.9k,527,33%}<1,-1|1,-3>(16,-8,D:8,F:8,1,^59.08m,(D:8,F:8,1,^46.42m)*) "
        "[D:0..255,F:0..255]",
    .subdevice = "",
    .hex = HexLsbAligned,
    .prefers = kJvcPrefers};
// JVC whose first frame a repeat finder has cut down to its lead-in.
constexpr RowText kJvcSquashedText{
    .name = "JVC_squashed",
    .irp = "{37.9k,527,33%}<1,-1|1,-3>(16,-8,(D:8,F:8,1,^46.42m)*) [D:0..255,F:0..255]",
    .subdevice = "",
    .hex = HexLsbAligned,
    .needsRepeat = true,
    .decodeOnly = true};
constexpr RowText kJvc2Text{
    .name = "JVC{2}",
    .irp = "{37.9k,527,33%}<1,-1|1,-3>(D:8,F:8,1,^46.42m)* [D:0..255,F:0..255]",
    .subdevice = "",
    .hex = HexLsbAligned};
constexpr RowText kMitsubishiText{
    .name = "Mitsubishi",
    .irp = "{32.6k,300}<1,-3|1,-7>(D:8,F:8,1,-80)* [D:0..127,F:0..255]",
    .subdevice = "",
    .hex = HexLsbAligned};
// A 0 has the longer space; each frame's stop mark and gap are the next one's lead-in.
constexpr RowText kDishText{
    .name = "Dish_Network",
    .irp = "{57.6k,406}<1,-7|1,-4>(1,-15,(F:-6,S:5,D:5,1,-15)+) [F:0..63,S:0..31,D:0..31]",
    .hex = HexMsb};
constexpr RowText kDishplayerText{
    .name = "Dishplayer",
    .irp = "{38.4k,535,msb}<1,-5|1,-3>(1,-11,(F:6,S:5,D:2,1,-11)+) [F:0..63,S:0..31,D:0..3]",
    .hex = HexMsb};
constexpr RowText kRecs80Text{
    .name = "RECS80",
    .irp = "{38k,158,msb}<1,-31|1,-47>(1:1,T:1,D:3,F:6,1,-45m)* {}[D:0..7,F:0..63, T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .carrierLowHz = kRecs80SplitHz,
    .carrierHighHz = 100000,
    .carrierWhenUnknown = true,
    .prefers = kRecs80Prefers};
constexpr RowText kRecs80_0045Text{
    .name = "RECS80-0045",
    .irp = "{38k,158,msb}<1,-31|1,-47>(1:1,T:1,D:3,F:6,1,-45m)* [D:0..7,F:0..63, T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .carrierLowHz = kRecs80SplitHz,
    .carrierHighHz = 100000,
    .carrierWhenUnknown = true};
constexpr RowText kRecs80_0068Text{
    .name = "RECS80-0068",
    .irp = "{33.3k,180,msb}<1,-31|1,-47>(1:1,T:1,D:3,F:6,1,^138m)* [D:0..7,F:0..63, T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb,
    .carrierLowHz = 20000,
    .carrierHighHz = kRecs80SplitHz - 1};
constexpr RowText kRecs80_0090Text{
    .name = "RECS80-0090",
    .irp = "{0k,158,msb}<1,-31|1,-47>(1:1,T:1,D:3,F:6,1,^138m)* [D:0..7,F:0..63, T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb};
// RECS80's layout with 700 µs marks.
constexpr RowText kVellemanText{
    .name = "Velleman",
    .irp = "{38k,msb}<700,-5060|700,-7590>(1:1,T:1,D:3,F:6,700,-55m)* [D:0..7,F:0..63,T@:0..1=0]",
    .subdevice = "",
    .hex = HexMsb};
constexpr RowText kRcaText{
    .name = "RCA",
    .irp = "{58k,460,msb}<1,-2|1,-4>(8,-8,D:4,F:8,~D:4,~F:8,1,-16)*[D:0..15,F:0..255]",
    .subdevice = "",
    .hex = HexMsb,
    .carrierLowHz = kRcaSplitHz,
    .carrierHighHz = 100000,
    .carrierWhenUnknown = true,
    .prefers = kRcaPrefers};
constexpr RowText kRca38Text{
    .name = "RCA-38",
    .irp = "{38.7k,460,msb}<1,-2|1,-4>(8,-8,D:4,F:8,~D:4,~F:8,1,-16)*[D:0..15,F:0..255]",
    .subdevice = "",
    .hex = HexMsb,
    .carrierLowHz = 20000,
    .carrierHighHz = kRcaSplitHz - 1};
// Only the first frame has the long lead-in mark; their final mark is twice RCA's.
constexpr RowText kRcaOldText{
    .name = "RCA(Old)",
    .irp = "{58k,460,msb}<1,-2|1,-4>([40][8],-8,D:4,F:8,~D:4,~F:8,2,-16)+[D:0..15,F:0..255]",
    .subdevice = "",
    .hex = HexMsb,
    .carrierLowHz = kRcaSplitHz,
    .carrierHighHz = 100000,
    .carrierWhenUnknown = true,
    .prefers = kRcaOldPrefers};
constexpr RowText kRca38OldText{
    .name = "RCA-38(Old)",
    .irp = "{38.7k,460,msb}<1,-2|1,-4>([40][8],-8,D:4,F:8,~D:4,~F:8,2,-16)+[D:0..15,F:0..255]",
    .subdevice = "",
    .hex = HexMsb,
    .carrierLowHz = 20000,
    .carrierHighHz = kRcaSplitHz - 1};
// No executor rule is known for it, so no code value. Remotes keep a period near 99.6 ms
// rather than these gaps; the lead-out window takes both.
constexpr RowText kGiCableText{
    .name = "G.I.Cable",
    .irp =
        "{38.7k,490}<1,-4.5|1,-9>(18,-9,F:8,D:4,C:4,1,-84,(18,-4.5,1,-178)*)"
        "{C = -(D + F:4 + F:4:4)} [D:0..15,F:0..255]",
    .subdevice = ""};
constexpr RowText kNovaPaceText{
    .name = "Nova Pace",
    .irp =
        "{38k, 300, msb}<-1,1|1,-1>((1,-1,D:10, S:8, F:8, T:1, -1, 1,-82m)*,T=1-T) "
        "[D:0..1023,S:0..255,F:0..255,T@:0..1=0]"};

constexpr Protocol kJvc = Row<kJvcText>();
constexpr Protocol kJvcSquashed = Row<kJvcSquashedText>();
constexpr Protocol kJvc2 = Row<kJvc2Text>();
constexpr Protocol kMitsubishi = Row<kMitsubishiText>();
constexpr Protocol kDish = Row<kDishText>();
constexpr Protocol kDishplayer = Row<kDishplayerText>();
constexpr Protocol kRecs80 = Row<kRecs80Text>();
constexpr Protocol kRecs80_0045 = Row<kRecs80_0045Text>();
constexpr Protocol kRecs80_0068 = Row<kRecs80_0068Text>();
constexpr Protocol kRecs80_0090 = Row<kRecs80_0090Text>();
constexpr Protocol kVelleman = Row<kVellemanText>();
constexpr Protocol kRca = Row<kRcaText>();
constexpr Protocol kRca38 = Row<kRca38Text>();
constexpr Protocol kRcaOld = Row<kRcaOldText>();
constexpr Protocol kRca38Old = Row<kRca38OldText>();
constexpr Protocol kNovaPace = Row<kNovaPaceText>();
constexpr Protocol kGiCable = Row<kGiCableText>();

constexpr const Protocol* kRows[] = {
    &kJvc,    &kJvcSquashed, &kJvc2,        &kMitsubishi,  &kDish,     &kDishplayer,
    &kRecs80, &kRecs80_0045, &kRecs80_0068, &kRecs80_0090, &kVelleman, &kRca,
    &kRca38,  &kRcaOld,      &kRca38Old,    &kGiCable,     &kNovaPace};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kOtherFamily{kRows, kShapes};

}  // namespace irproto

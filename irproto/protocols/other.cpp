// Protocols of single makers and set-top boxes that share no family: JVC, Mitsubishi, Dish
// Network, RECS80, RCA, G.I.Cable and DirecTV. Code values: JVC and Mitsubishi send F LSB
// first, so it is reversed into a byte; the MSB-first rows give F as sent, which is what their
// executors take.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto {
namespace {

// The two RCA carriers split at their midpoint, so a measured carrier always names one of
// them; an unknown one gives the 58 kHz row, and then only it shows.
constexpr int32_t kRcaSplitHz = (58000 + 38700) / 2;
constexpr Prefer kRcaPrefers[] = {{"RCA-38", nullptr, true}};

// Repeats drop the lead-in, so a capture of them alone has none.
constexpr RowText kJvcText{
    .name = "JVC",
    .irp =
        "{37.9k,527,33%}<1,-1|1,-3>(16,-8,D:8,F:8,1,^59.08m,(D:8,F:8,1,^46.42m)*) "
        "[D:0..255,F:0..255]",
    .subdevice = "",
    .hex = HexLsbAligned};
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
constexpr RowText kRecs80Text{
    .name = "RECS80",
    .irp = "{38k,158,msb}<1,-31|1,-47>(1:1,T:1,D:3,F:6,1,-45m)* {}[D:0..7,F:0..63, T@:0..1=0]",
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
// No executor rule is known for it, so no code value. Remotes keep a period near 99.6 ms
// rather than these gaps; the lead-out window takes both.
constexpr RowText kGiCableText{
    .name = "G.I.Cable",
    .irp =
        "{38.7k,490}<1,-4.5|1,-9>(18,-9,F:8,D:4,C:4,1,-84,(18,-4.5,1,-178)*)"
        "{C = -(D + F:4 + F:4:4)} [D:0..15,F:0..255]",
    .subdevice = ""};
// The catalogue's DirecTV_P3, by the name the field knows it under.
constexpr RowText kDirecTvText{
    .name = "DirecTV",
    .irp =
        "{38k,600,msb}<1,-1|1,-2|2,-1|2,-2>([10][5],-2,D:4,F:8,C:4,1,-50)+"
        "{C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}[D:0..15,F:0..255]",
    .subdevice = "",
    .hex = HexMsb};

constexpr Protocol kJvc = Row<kJvcText>();
constexpr Protocol kJvc2 = Row<kJvc2Text>();
constexpr Protocol kMitsubishi = Row<kMitsubishiText>();
constexpr Protocol kDish = Row<kDishText>();
constexpr Protocol kRecs80 = Row<kRecs80Text>();
constexpr Protocol kRca = Row<kRcaText>();
constexpr Protocol kRca38 = Row<kRca38Text>();
constexpr Protocol kGiCable = Row<kGiCableText>();
constexpr Protocol kDirecTv = Row<kDirecTvText>();

constexpr const Protocol* kRows[] = {&kJvc, &kJvc2,  &kMitsubishi, &kDish,   &kRecs80,
                                     &kRca, &kRca38, &kGiCable,    &kDirecTv};

}  // namespace

constinit const Family kOtherFamily{kRows};

}  // namespace irproto

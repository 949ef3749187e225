// Codes of single makers whose symbols are made of other symbols or change as a frame is sent:
// Zenith's pulse-count bits, arctech's code-wheel switches and Bang & Olufsen's spaces that
// depend on the bit before. No executor rule is known for any of them, so no code values.
#include "irproto/irp/row.h"
#include "irproto/protocols/families.h"

namespace irproto {
namespace {

constexpr int32_t kHighestHz = 500000;

// Zenith5 to Zenith8 send F in as many bits as their names say.
constexpr RowText kZenith5Text{
    .name = "Zenith5",
    .irp = "{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,<1:2|2:2>(F:D),-90m)*{D=5}[S:0..1,F:0..255]",
    .device = "",
    .hidden = "D"};
constexpr RowText kZenith6Text{
    .name = "Zenith6",
    .irp = "{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,<1:2|2:2>(F:D),-90m)*{D=6}[S:0..1,F:0..255]",
    .device = "",
    .hidden = "D"};
constexpr RowText kZenith7Text{
    .name = "Zenith7",
    .irp = "{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,<1:2|2:2>(F:D),-90m)*{D=7}[S:0..1,F:0..255]",
    .device = "",
    .hidden = "D"};
constexpr RowText kZenith8Text{
    .name = "Zenith8",
    .irp = "{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,<1:2|2:2>(F:D),-90m)*{D=8}[S:0..1,F:0..255]",
    .device = "",
    .hidden = "D"};

// The unmodulated form is a 433 MHz receiver's envelope; any carrier is the 38 kHz form's.
constexpr RowText kArctechText{
    .name = "arctech",
    .irp =
        "{0k,388}<1,-3|3,-1>(<0:2|2:2>((D-1):4,(S-1):4),40:7,F:1,0:1,-10.2m)*"
        "[D:1..16,S:1..16,F:0..1]"};
constexpr RowText kArctech38Text{
    .name = "arctech-38",
    .irp =
        "{38k,388}<1,-3|3,-1>(<0:2|2:2>((D-1):4,(S-1):4),40:7,F:1,0:1,-10.2m)*"
        "[D:1..16,S:1..16,F:0..1]",
    .carrierLowHz = 1,
    .carrierHighHz = kHighestHz};

// The 455 kHz carrier is seldom measured right, so any carrier is taken.
constexpr RowText kBangOlufsenText{
    .name = "B&O",
    .irp =
        "{455k,3125,msb}<200u,-zeroGap,zeroGap=2,oneGap=3 | 200u,-oneGap,zeroGap=1,oneGap=2> "
        "(200u,-1,200u,-1,200u,-5,D:9,F:8,200u,-4,200u,-100m) {zeroGap=1, oneGap=3} "
        "[D:0..511,F:0..255]",
    .subdevice = ""};
constexpr RowText kBangOlufsenRepeatText{
    .name = "B&O repeat",
    .irp =
        "{455k,3125,msb}<200u,-zeroGap,zeroGap=2,oneGap=3 | 200u,-oneGap,zeroGap=1,oneGap=2> "
        "(200u,-1,200u,-1,200u,-5,D:9,F:8,200u,-4) {zeroGap=1, oneGap=3} "
        "[D:0..511,F:0..255]",
    .subdevice = ""};

// Sejin's symbols are runs of 310 µs cells, and a space of two cells meets one of three at
// the catalogue's 30 % windows: a fifth keeps them apart. The two carriers split at their
// midpoint, and an unknown one gives the 38 kHz form.
constexpr Tolerance kSejinTolerance{.relative = 0.2f};
constexpr int32_t kSejinSplitHz = (38800 + 56300) / 2;
constexpr Prefer kSejin38Prefers[] = {{"Sejin-1-56", nullptr, true}};
constexpr RowText kSejin38Text{
    .name = "Sejin-1-38",
    .irp =
        "{38.8k,310,msb}<-1|1>(<8:4|4:4|2:4|1:4>(3,3:2,D:8,F:8,S:8,E:4,C:4,-77))* "
        "{C = D:4 + D:4:4 + F:4 + F:4:4 + S:4 + S:4:4 + E} "
        "[D:0..255, S:0..255, F:0..255, E:0..15=0]",
    .tolerance = kSejinTolerance,
    .carrierLowHz = 1,
    .carrierHighHz = kSejinSplitHz - 1,
    .carrierWhenUnknown = true,
    .prefers = kSejin38Prefers};
constexpr RowText kSejin56Text{
    .name = "Sejin-1-56",
    .irp =
        "{56.3k,310,msb}<-1|1>(<8:4|4:4|2:4|1:4>(3,3:2,D:8,F:8,S:8,E:4,C:4,-77))* "
        "{C = D:4 + D:4:4 + F:4 + F:4:4 + S:4 + S:4:4 + E} "
        "[D:0..255, S:0..255, F:0..255, E:0..15=0]",
    .tolerance = kSejinTolerance,
    .carrierLowHz = kSejinSplitHz,
    .carrierHighHz = kHighestHz};

constexpr Protocol kZenith5 = Row<kZenith5Text>();
constexpr Protocol kZenith6 = Row<kZenith6Text>();
constexpr Protocol kZenith7 = Row<kZenith7Text>();
constexpr Protocol kZenith8 = Row<kZenith8Text>();
constexpr Protocol kArctech = Row<kArctechText>();
constexpr Protocol kArctech38 = Row<kArctech38Text>();
constexpr Protocol kBangOlufsen = Row<kBangOlufsenText>();
constexpr Protocol kBangOlufsenRepeat = Row<kBangOlufsenRepeatText>();
constexpr Protocol kSejin38 = Row<kSejin38Text>();
constexpr Protocol kSejin56 = Row<kSejin56Text>();

// Most specific first: Zenith's longer frames before the shorter ones they begin with.
constexpr const Protocol* kRows[] = {&kZenith8,     &kZenith7,          &kZenith6, &kZenith5,
                                     &kArctech,     &kArctech38,        &kSejin38, &kSejin56,
                                     &kBangOlufsen, &kBangOlufsenRepeat};

constexpr auto kShapes = ShapesOf(kRows);

}  // namespace

constinit const Family kMoreMakersFamily{kRows, kShapes};

}  // namespace irproto

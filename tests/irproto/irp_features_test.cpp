// What the notation says, one feature at a time: small rows written here as IRP, each against
// a frame whose durations are worked out by hand from the string (in the comment above it),
// read in full and through the shortcuts the table's rows take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/match.h"
#include "irproto/engine/symbol_memo.h"
#include "irproto/irp/row.h"

namespace irproto_test {
namespace {

using namespace irproto;

// D=9 is 1001 in msb order; F:-4 turns F=3 round, so 1100.
constexpr RowText kMsbText{
    .name = "msb",
    .irp = "{38k,500,msb}<1,-1|1,-3>(8,-4,D:4,F:-4,1,-20m)*[D:0..15,F:0..15]",
    .subdevice = ""};
// (D::2):2 is D's top two bits again, a check on them.
constexpr RowText kShiftText{.name = "shift",
                             .irp = "{38k,500}<1,-1|1,-3>(8,-4,D:4,(D::2):2,1,-20m)*[D:0..15]",
                             .subdevice = "",
                             .command = ""};
// A one-bit field of double-width biphase, as a trailer bit is sent.
constexpr RowText kTrailerText{
    .name = "trailer",
    .irp = "{36k,444,msb}<-1,1|1,-1>(6,-2,1:1,<-2,2|2,-2>(T:1),D:4,-30m)*[D:0..15,T:0..1]",
    .subdevice = "",
    .command = ""};
// Sixteen symbols of four bits, the last nibble a checksum of the others.
constexpr RowText kNibblesText{
    .name = "nibbles",
    .irp =
        "{38k,100,msb}<2,-3|2,-4|2,-5|2,-6|2,-7|2,-8|2,-9|2,-10|2,-11|2,-12|2,-13|2,-14|2,-15|"
        "2,-16|2,-17|2,-18>(20,-10,D:4,F:8,C:4,2,-30m)*{C=(D+F:4+F:4:4)&15}[D:0..15,F:0..255]",
    .subdevice = ""};
// The first frame opens with 8 units, the repeats with 4.
constexpr RowText kVariationText{.name = "variation",
                                 .irp = "{38k,500}<1,-1|1,-3>(([8][4],-4,D:4,1,-20m)+)[D:0..15]",
                                 .subdevice = "",
                                 .command = ""};
// T is 1 in the first frame and 0 in every one after it.
constexpr RowText kToggleText{
    .name = "toggle",
    .irp = "{38k,500}<1,-1|1,-3>(T=1,(8,-4,T:1,D:4,1,-20m,T=0)+)[D:0..15]",
    .subdevice = "",
    .command = ""};
// The frame lasts 30 ms from its first mark, whatever its bits.
constexpr RowText kExtentText{.name = "extent",
                              .irp = "{38k,500}<1,-1|1,-3>(8,-4,D:4,1,^30m)*[D:0..15]",
                              .subdevice = "",
                              .command = ""};
// Durations in periods of the 40 kHz carrier: 16p is 400 µs.
constexpr RowText kPeriodsText{.name = "periods",
                               .irp = "{40k}<16p,-16p|16p,-48p>(160p,-80p,D:4,16p,-20m)*[D:0..15]",
                               .subdevice = "",
                               .command = ""};

// Fields of an expression of F alone: F*6 sends only F's low three bits' worth, so F and F+8
// send alike and F is the lower; 5-F sends every F apart.
constexpr RowText kScaledText{.name = "scaled",
                              .irp = "{38k,500}<1,-1|1,-3>(8,-4,(F*6):4,1,-20m)*[F:0..15]",
                              .device = "",
                              .subdevice = ""};
constexpr RowText kScaledFromText{.name = "scaled from 4",
                                  .irp = "{38k,500}<1,-1|1,-3>(8,-4,(F*6):4,1,-20m)*[F:4..15]",
                                  .device = "",
                                  .subdevice = ""};
// The same field, then a check bit that holds F's top bit: F=3 sends the field, but only 11
// sends the check too.
constexpr RowText kScaledCheckedText{
    .name = "scaled, checked",
    .irp = "{38k,500}<1,-1|1,-3>(8,-4,(F*6):4,C:1,1,-20m)*{C=F>>3}[F:0..15]",
    .device = "",
    .subdevice = ""};
constexpr RowText kNegatedText{.name = "negated",
                               .irp = "{38k,500}<1,-1|1,-3>(8,-4,(5-F):4,1,-20m)*[F:0..15]",
                               .device = "",
                               .subdevice = ""};

constexpr Protocol kMsb = Row<kMsbText>();
constexpr Protocol kScaled = Row<kScaledText>();
constexpr Protocol kScaledFrom = Row<kScaledFromText>();
constexpr Protocol kScaledChecked = Row<kScaledCheckedText>();
constexpr Protocol kNegated = Row<kNegatedText>();
constexpr Protocol kShift = Row<kShiftText>();
constexpr Protocol kTrailer = Row<kTrailerText>();
constexpr Protocol kNibbles = Row<kNibblesText>();
constexpr Protocol kVariation = Row<kVariationText>();
constexpr Protocol kToggle = Row<kToggleText>();
constexpr Protocol kExtent = Row<kExtentText>();
constexpr Protocol kPeriods = Row<kPeriodsText>();

struct Named {
  const char* name;
  uint64_t value;
};

struct Feature {
  const char* label;
  const Protocol* row;
  std::vector<int32_t> durations;
  bool matches;
  std::vector<Named> values;
  int32_t repeats = 0;
};

std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// <1,-1|1,-3> at 500 µs.
const std::vector<int32_t> k0 = {500, 500};
const std::vector<int32_t> k1 = {500, 1500};

// {38k,100}: nibble n is a 200 µs mark and a space of 300 + 100 n, recorded as a receiver
// does, marks 50 µs longer and spaces as much shorter: symbols this close need it said.
std::vector<int32_t> Nibbles(std::initializer_list<int> values) {
  std::vector<int32_t> out = {2050, 950};
  for (int n : values) out.insert(out.end(), {250, 250 + 100 * n});
  out.insert(out.end(), {250, 30000});
  return out;
}

std::vector<Feature> Features() {
  return {
      {"msb order and a reversed field: D=9, F=3",
       &kMsb,
       Join({{4000, 2000}, k1, k0, k0, k1, k1, k1, k0, k0, {500, 20000}}),
       true,
       {{"D", 9}, {"F", 3}}},
      {"a shifted value as a check: D=13, (D::2):2 = 3",
       &kShift,
       Join({{4000, 2000}, k1, k0, k1, k1, k1, k1, {500, 20000}}),
       true,
       {{"D", 13}}},
      {"a shifted value as a check, broken: 1,0 after D=13",
       &kShift,
       Join({{4000, 2000}, k1, k0, k1, k1, k1, k0, {500, 20000}}),
       false,
       {}},
      // 6,-2, then 1 as 1,-1, T=1 as 2,-2, D=0101 as -1,1 1,-1 -1,1 1,-1, with the levels
      // that meet merged: 2664 888 444 444 888 888+444 444+444 444+444 444+444 444+30000.
      {"biphase with a double-width trailer: T=1, D=5",
       &kTrailer,
       {2664, 888, 444, 444, 888, 1332, 888, 888, 888, 30444},
       true,
       {{"T", 1}, {"D", 5}}},
      // D=3, F=0xA7 high nibble first, C = (3 + 7 + 10) & 15 = 4.
      {"sixteen symbols with a nibble checksum",
       &kNibbles,
       Nibbles({3, 10, 7, 4}),
       true,
       {{"D", 3}, {"F", 0xA7}}},
      {"sixteen symbols, the checksum broken", &kNibbles, Nibbles({3, 10, 7, 5}), false, {}},
      {"a variation: 8 units first, then 4",
       &kVariation,
       Join({{4000, 2000},
             k0,
             k1,
             k1,
             k0,
             {500, 20000},
             {2000, 2000},
             k0,
             k1,
             k1,
             k0,
             {500, 20000}}),
       true,
       {{"D", 6}},
       1},
      {"a variation, the repeat opening as the first frame",
       &kVariation,
       Join({{4000, 2000},
             k0,
             k1,
             k1,
             k0,
             {500, 20000},
             {4000, 2000},
             k0,
             k1,
             k1,
             k0,
             {500, 20000}}),
       false,
       {}},
      {"an assignment: T=1, then T=0",
       &kToggle,
       Join({{4000, 2000},
             k1,
             k1,
             k0,
             k0,
             k1,
             {500, 20000},
             {4000, 2000},
             k0,
             k1,
             k0,
             k0,
             k1,
             {500, 20000}}),
       true,
       {{"D", 9}},
       1},
      {"an assignment, T=1 again in the repeat",
       &kToggle,
       Join({{4000, 2000},
             k1,
             k1,
             k0,
             k0,
             k1,
             {500, 20000},
             {4000, 2000},
             k1,
             k1,
             k0,
             k0,
             k1,
             {500, 20000}}),
       false,
       {}},
      // 4000 + 2000 + 4 * 1000 + 500 = 10500 µs of the 30 ms are marks and bits.
      {"an extent",
       &kExtent,
       Join({{4000, 2000},
             k0,
             k0,
             k0,
             k0,
             {500, 19500},
             {4000, 2000},
             k0,
             k0,
             k0,
             k0,
             {500, 19500}}),
       true,
       {{"D", 0}},
       1},
      {"an extent cut far short between frames",
       &kExtent,
       Join(
           {{4000, 2000}, k0, k0, k0, k0, {500, 3000}, {4000, 2000}, k0, k0, k0, k0, {500, 19500}}),
       false,
       {}},
      // 2 = 3 * 6 mod 16, sent 0100 lowest bit first; 11 * 6 sends it too.
      {"a field of F*6: the lowest F that sends it",
       &kScaled,
       Join({{4000, 2000}, k0, k1, k0, k0, {500, 20000}}),
       true,
       {{"F", 3}}},
      {"a field of F*6, F from 4 on: 11",
       &kScaledFrom,
       Join({{4000, 2000}, k0, k1, k0, k0, {500, 20000}}),
       true,
       {{"F", 11}}},
      {"a field of F*6 and a check that the lowest F fails: 11",
       &kScaledChecked,
       Join({{4000, 2000}, k0, k1, k0, k0, k1, {500, 20000}}),
       true,
       {{"F", 11}}},
      {"a field of F*6 that no F sends, an odd value",
       &kScaled,
       Join({{4000, 2000}, k1, k1, k0, k0, {500, 20000}}),
       false,
       {}},
      // 5 - 7 = -2, 14 in four bits: 0111 lowest bit first.
      {"a field of 5-F: F=7",
       &kNegated,
       Join({{4000, 2000}, k0, k1, k1, k1, {500, 20000}}),
       true,
       {{"F", 7}}},
      {"durations in carrier periods: D=5",
       &kPeriods,
       {4000, 2000, 400, 1200, 400, 400, 400, 1200, 400, 400, 400, 20000},
       true,
       {{"D", 5}}},
  };
}

uint64_t ValueNamed(const Protocol& row, const Values& values, const char* name) {
  for (size_t i = 0; i < row.params.size(); ++i) {
    if (std::string(row.params[i].name) == name) return values.value[i];
  }
  ADD_FAILURE() << "no parameter " << name;
  return 0;
}

TEST(IrpFeatures, HandWrittenFrames) {
  for (const Feature& f : Features()) {
    SCOPED_TRACE(f.label);
    const Signal signal = Signal::FromPairs(f.durations.data(), 38000,
                                            static_cast<int32_t>(f.durations.size() / 2), 0);
    Match full;
    ASSERT_EQ(MatchRow(*f.row, FrameShape{}, signal, full), f.matches);
    SymbolMemo memo(signal);
    Match shortcut;
    EXPECT_EQ(MatchRow(*f.row, ShapeOfFirstFrame(*f.row), signal, shortcut, &memo), f.matches);
    if (!f.matches) continue;
    EXPECT_EQ(full.repeats, f.repeats);
    for (const Named& want : f.values) {
      EXPECT_EQ(ValueNamed(*f.row, full.values, want.name), want.value) << want.name;
      EXPECT_EQ(ValueNamed(*f.row, shortcut.values, want.name), want.value) << want.name;
    }
  }
}

}  // namespace
}  // namespace irproto_test

// Biphase signals written out as numbers, with their decodes worked out by hand: the field
// bit, the toggles, the merged half-cells, NRC17's start and stop frames, and the drift of real
// RC6 receivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_all.h"
#include "expect_decodes.h"
#include "irproto/encoder.h"

namespace irproto_test {
namespace {

std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Half-cells of one level merged into one duration, the last space merged into the gap.
// RC5 D=5 F=35 T=0: field bit 1 (F below 64), so the frame opens with a single half-cell.
const std::vector<int32_t> kRc5Low = {889,  889,  1778, 889, 889,  889,   889, 1778,
                                      1778, 1778, 889,  889, 1778, 889,   889, 889,
                                      889,  1778, 889,  889, 889,  100000};
// RC5 D=5 F=99 T=1: field bit 0 (F 64 and up) merges with the start bit into a 1778 mark.
const std::vector<int32_t> kRc5High = {1778, 1778, 1778, 889, 889, 1778, 1778, 1778, 889, 889,
                                       1778, 889,  889,  889, 889, 1778, 889,  889,  889, 100000};
// RC5x D=3 S=70 F=9 T=1: the 3556 space after the device bits stands alone here.
const std::vector<int32_t> kRc5x = {1778, 1778, 1778, 889,  889,  889, 889,  1778, 889, 889,   889,
                                    3556, 889,  889,  889,  889,  889, 1778, 889,  889, 1778,  889,
                                    889,  889,  889,  1778, 1778, 889, 889,  1778, 889, 100000};
// RC6 mode 0 D=4 F=12 T=1: the toggle's double-width trailer shows as the two 1332s.
const std::vector<int32_t> kRc6 = {2664, 888, 444, 888, 444, 444, 444, 444,   1332, 1332,
                                   444,  444, 444, 444, 444, 444, 444, 444,   888,  888,
                                   444,  444, 444, 444, 444, 444, 444, 444,   444,  444,
                                   888,  444, 444, 888, 444, 444, 444, 100000};
// MCE scancode 0x800F840C: OEM1 128, S=15, T=1 in bit 15, D=4, F=12.
const std::vector<int32_t> kMce = {
    2664, 888, 444, 444, 444, 444, 444, 888, 444, 888, 1332, 888, 444, 444, 444, 444, 444,
    444,  444, 444, 444, 444, 444, 444, 444, 444, 444, 444,  444, 444, 444, 444, 888, 444,
    444,  444, 444, 444, 444, 444, 444, 888, 444, 444, 444,  444, 444, 444, 888, 888, 444,
    444,  444, 444, 444, 444, 444, 444, 444, 444, 888, 444,  444, 888, 444, 444, 444, 100000};
// NRC17: the fixed start frame 254, 255 (its last space merged into the 14 ms gap) and a data
// frame F=17, D=3, LSB first.
const std::vector<int32_t> kNrcStart = {
    500, 2500, 500, 1000, 1000, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
    500, 500,  500, 500,  500,  500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 14500};
const std::vector<int32_t> kNrcData = {500,  2500, 500, 500, 500, 1000, 500, 500, 500,  500,   1000,
                                       1000, 500,  500, 500, 500, 1000, 500, 500, 1000, 500,   500,
                                       500,  500,  500, 500, 500, 500,  500, 500, 500,  110000};
std::vector<int32_t> NrcStop() {
  std::vector<int32_t> stop = kNrcStart;
  stop.back() = 100500;
  return stop;
}

// Marks 230 µs long, spaces 130 short, the leader mark 2200: a lone half-cell mark is then
// 180 µs off, inside RC6's 300 µs window and outside the 133 µs that 30 % would give.
std::vector<int32_t> Drifted(std::vector<int32_t> d) {
  for (size_t i = 0; i + 1 < d.size(); ++i) d[i] += i % 2 == 0 ? 230 : -130;
  d[0] = 2200;
  return d;
}

TEST(BiphaseVectors, Table) {
  const std::vector<Vector> cases = {
      // The field bit is F's bit 6, inverted; the code value is F as sent.
      {"RC5 command below 64", {kRc5Low, {}, 36000}, {{"RC5", 5, -1, 35, 35, "T=0 no repeat"}}},
      {"RC5 command 64 and up", {kRc5High, {}, 36000}, {{"RC5", 5, -1, 99, 99, "T=1 no repeat"}}},
      {"RC5 repeated", {kRc5Low, kRc5Low, 36000}, {{"RC5", 5, -1, 35, 35, "T=0"}}},
      // Subdevice the 7-bit S, command the 6-bit F.
      {"RC5x", {kRc5x, {}, 36000}, {{"RC5x", 3, 70, 9, 9, "T=1 no repeat"}}},
      {"RC6 trailer toggle", {kRc6, {}, 36000}, {{"RC6", 4, -1, 12, 12, "T=1 no repeat"}}},
      {"RC6 drifted", {Drifted(kRc6), {}, 38000}, {{"RC6", 4, -1, 12, 12, "T=1 no repeat"}}},
      {"MCE toggle in the data", {kMce, kMce, 36000}, {{"MCE", 4, 15, 12, 12, "T=1"}}},
      {"MCE drifted", {{}, Drifted(kMce), 0}, {{"MCE", 4, 15, 12, 12, "T=1"}}},
      // NRC17: the start frame, data frames, and the stop frame when the capture kept it.
      {"NRC17 press",
       {Join({kNrcStart, kNrcData}), {}, 38000},
       {{"NRC17", 3, -1, 17, -1, "no repeat"}}},
      {"NRC17 press with its stop frame",
       {Join({kNrcStart, kNrcData, NrcStop()}), {}, 38000},
       {{"NRC17", 3, -1, 17, -1, "no repeat"}}},
      {"NRC17 held",
       {Join({kNrcStart, kNrcData}), Join({kNrcData, NrcStop()}), 38000},
       {{"NRC17", 3, -1, 17, -1, ""}}},
      {"NRC17 start frame alone says nothing", {kNrcStart, {}, 38000}, {}},
      // The press reads up to its stop frame; the data frame after it is the same key.
      {"NRC17 data frame after its stop frame",
       {Join({kNrcStart, kNrcData, NrcStop(), kNrcData}), {}, 38000},
       {{"NRC17", 3, -1, 17, -1, "no repeat"}}},
      // Former bugs
      // A 6-unit space (a D half-cell, the 4-unit space, an S half-cell) 6 % short: the S
      // half-cell split off it keeps the whole error. RC5x D=20 S=97 F=17 T=0.
      {"RC5x merged space short",
       {{1855, 866, 970, 1749, 1746, 1691, 1836, 842, 982, 5011, 1913, 831,  970, 811,
         951,  795, 923, 1690, 1762, 1725, 1820, 801, 953, 797,  972,  1781, 945, 100000},
        {},
        38000},
       {{"RC5x", 20, 97, 17, 17, "T=0 no repeat"}}},
  };
  ExpectVectors(cases);
}

// Rendered by name and decoded: what each row shows, and which row hides which.
TEST(BiphaseVectors, Renders) {
  struct Case {
    const char* label;
    const char* protocol;
    std::vector<irproto::NamedValue> params;
    std::vector<Want> want;
  };
  const Case cases[] = {
      // Every 15-bit frame is RC5-7F too; D=33 F=5 reads as D=16 F=69 there.
      {"StreamZap shows as RC5-7F",
       "StreamZap",
       {{"D", 33}, {"F", 5}, {"T", 1}},
       {{"RC5-7F", 16, -1, 69, 69, "T=1"}}},
      {"RC5-7F", "RC5-7F", {{"D", 33}, {"F", 5}}, {{"RC5-7F", 33, -1, 5, 5, "T=0"}}},
      {"RC5 is not 15 bits", "RC5", {{"D", 31}, {"F", 127}}, {{"RC5", 31, -1, 127, 127, "T=0"}}},
      {"RC6-6-20",
       "RC6-6-20",
       {{"D", 1}, {"S", 2}, {"F", 3}, {"T", 1}},
       {{"RC6-6-20", 1, 2, 3, 3, "T=1"}}},
      {"Replay shows any S",
       "Replay",
       {{"D", 255}, {"S", 0}, {"F", 128}},
       {{"Replay", 255, 0, 128, 128, "T=0"}}},
      {"MCE",
       "MCE",
       {{"D", 127}, {"S", 15}, {"F", 255}, {"T", 1}},
       {{"MCE", 127, 15, 255, 255, "T=1"}}},
      {"NRC17", "NRC17", {{"D", 255}, {"F", 0}}, {{"NRC17", 255, -1, 0, -1, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    irproto::Rendering r;
    std::string error;
    ASSERT_TRUE(irproto::Render(c.protocol, c.params, r, error)) << error;
    ExpectDecodes({r.once, Join({r.repeat, r.ending}), r.carrierHz}, c.want);
  }
}

// The stop frame is rendered apart from the repeats, and only for the rows that have one.
TEST(BiphaseVectors, EndingRendersAsNumbers) {
  irproto::Rendering r;
  std::string error;
  const std::vector<irproto::NamedValue> nrc17 = {{"D", 3}, {"F", 17}};
  ASSERT_TRUE(irproto::Render("NRC17", nrc17, r, error)) << error;
  EXPECT_EQ(r.once, Join({kNrcStart, kNrcData}));
  EXPECT_EQ(r.repeat, kNrcData);
  EXPECT_EQ(r.ending, NrcStop());
  const std::vector<irproto::NamedValue> rc5 = {{"D", 5}, {"F", 35}};
  ASSERT_TRUE(irproto::Render("RC5", rc5, r, error)) << error;
  EXPECT_TRUE(r.ending.empty());
}

}  // namespace
}  // namespace irproto_test

// JVC, Mitsubishi, Dish Network, RECS80, RCA and G.I.Cable: captures written out as
// numbers, and rendered signals whose naming, notes and code values the round trip cannot show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_all.h"
#include "expect_decodes.h"
#include "irproto/encoder.h"

namespace irproto_test {
namespace {

// Receiver-distorted captures: marks 40-80 µs long, spaces as much short.
const std::vector<Vector>& Vectors() {
  // Dish_Network F=38 S=3 D=5: 406/6090 lead-in, then F 100110 MSB first, S 11000 and D 10100
  // LSB first; a 0 is the 2842 µs space, a 1 the 1624 µs one. The stop mark and 6 ms gap of a
  // frame lead into the next.
  static const std::vector<int32_t> kDish = {
      466, 6030, 466, 1564, 466, 2782, 466, 2782, 466, 1564, 466, 1564, 466, 2782,
      466, 1564, 466, 1564, 466, 2782, 466, 2782, 466, 2782, 466, 1564, 466, 2782,
      466, 1564, 466, 2782, 466, 2782, 466, 6030, 458, 1571, 470, 2790, 461, 2775,
      466, 1564, 472, 1561, 466, 2778, 460, 1568, 466, 1564, 466, 2782, 471, 2784,
      466, 2782, 462, 1566, 466, 2782, 466, 1564, 466, 2782, 466, 2782, 466, 6030};
  // G.I.Cable F=16 D=1, checksum C = -(1 + 0 + 1) = 14: 8820/4410 lead-in, F 00001000, D 1000,
  // C 0111, LSB first; 0 = 490/2205, 1 = 490/4410. Then two dittos, all at a 99.6 ms period
  // rather than after fixed gaps.
  static const std::vector<int32_t> kGiCable = {
      8880, 4350, 550,  2145, 550,  2145,  550,  2145, 550,  2145,  550,  4350, 550,  2145, 550,
      2145, 550,  2145, 550,  4350, 550,   2145, 550,  2145, 550,   2145, 550,  2145, 550,  4350,
      550,  4350, 550,  4350, 550,  31735, 8880, 2145, 550,  88025, 8890, 2150, 545,  88025};
  // The same with the checksum's top bit cleared (C = 6).
  static const std::vector<int32_t> kGiCableBadSum = [] {
    std::vector<int32_t> v = kGiCable;
    v[33] = 2145;
    return v;
  }();
  // JVC D=3 F=23: the 8432/4216 lead-in only on the first frame, then D 11000000, F 11101000
  // LSB first, 0 = 527/527, 1 = 527/1581; frames at 59.08 ms, then bare ones at 46.42 ms.
  static const std::vector<int32_t> kJvcFirst = {8492, 4156, 587, 1521, 587, 1521, 587, 467, 587,
                                                 467,  587,  467, 587,  467, 587,  467, 587, 467,
                                                 587,  1521, 587, 1521, 587, 1521, 587, 467, 587,
                                                 1521, 587,  467, 587,  467, 587,  467, 587, 22657};
  static const std::vector<int32_t> kJvcBare = {
      580,  1530, 590,  1518, 587,  467, 575, 470, 587,  467, 592, 461, 587, 467, 587, 467, 587,
      1521, 587,  1521, 584,  1525, 587, 467, 590, 1520, 587, 467, 587, 467, 587, 467, 587, 22645};
  // Mitsubishi D=255 F=255 with long marks: its 2100 µs spaces are near JVC's 1581, but the
  // 300 µs unit of the marks is not JVC's.
  static const std::vector<int32_t> kMitsubishi = [] {
    std::vector<int32_t> v;
    for (int frame = 0; frame < 2; ++frame) {
      // D's top bit is 0: its range is 0..127.
      for (int bit = 0; bit < 16; ++bit) v.insert(v.end(), {400, bit == 7 ? 800 : 2000});
      v.insert(v.end(), {400, 23900});
    }
    return v;
  }();
  auto twice = [](std::vector<int32_t> v) {
    v.insert(v.end(), kJvcBare.begin(), kJvcBare.end());
    v.insert(v.end(), kJvcBare.begin(), kJvcBare.end());
    return v;
  };
  static const std::vector<Vector> cases = {
      {"Dish_Network, two frames", {kDish, {}, 38000}, {{"Dish_Network", 5, 3, 38, 0x26, ""}}},
      {"Dish_Network, first frame only",
       {std::vector<int32_t>(kDish.begin(), kDish.begin() + 36), {}, 38000},
       {{"Dish_Network", 5, 3, 38, 0x26, "no repeat"}}},
      {"G.I.Cable at a fixed period", {kGiCable, {}, 38000}, {{"G.I.Cable", 1, -1, 16, -1, ""}}},
      {"G.I.Cable first frame, dittos in the repeat part",
       {std::vector<int32_t>(kGiCable.begin(), kGiCable.begin() + 36),
        std::vector<int32_t>(kGiCable.begin() + 36, kGiCable.end()), 38000},
       {{"G.I.Cable", 1, -1, 16, -1, ""}}},
      {"G.I.Cable with a wrong checksum", {kGiCableBadSum, {}, 38000}, {}},
      {"JVC, first frame and two bare ones",
       {twice(kJvcFirst), {}, 38000},
       {{"JVC", 3, -1, 23, 0xE8, ""}}},
      {"JVC, first frame once and bare ones repeated",
       {kJvcFirst, kJvcBare, 38000},
       {{"JVC", 3, -1, 23, 0xE8, ""}}},
      {"JVC first frame alone", {kJvcFirst, {}, 38000}, {{"JVC", 3, -1, 23, 0xE8, "no repeat"}}},
      {"JVC bare frames alone are JVC{2}",
       {twice({}), {}, 38000},
       {{"JVC{2}", 3, -1, 23, 0xE8, ""}}},
      {"Mitsubishi, not JVC{2}",
       {kMitsubishi, {}, 38000},
       {{"Mitsubishi", 127, -1, 255, 0xFF, ""}}},
  };
  return cases;
}

TEST(OtherVectors, CapturesAsNumbers) { ExpectVectors(Vectors()); }

// Rendered by name, then laid out as the case says, at the case's carrier.
struct Rendered {
  const char* label;
  const char* protocol;
  std::vector<irproto::NamedValue> params;
  enum Layout { kSplit, kFirstFrameOnly, kRepeatOnly } layout;
  int32_t carrierHz;
  std::vector<Want> want;
};

Capture Build(const Rendered& c) {
  irproto::Rendering r;
  std::string error;
  EXPECT_TRUE(irproto::Render(c.protocol, c.params, r, error)) << error;
  Capture capture{r.once, r.repeat, c.carrierHz};
  if (c.layout == Rendered::kFirstFrameOnly) {
    if (capture.once.empty()) capture.once = r.repeat;
    capture.repeat.clear();
  }
  if (c.layout == Rendered::kRepeatOnly) capture.once.clear();
  return capture;
}

TEST(OtherVectors, RenderedConventions) {
  const Rendered cases[] = {
      // One frame, two carriers: the nearer one names it.
      {"RCA at 58 kHz",
       "RCA",
       {{"D", 15}, {"F", 213}},
       Rendered::kSplit,
       58000,
       {{"RCA", 15, -1, 213, 213, ""}}},
      {"RCA at a measured 56 kHz",
       "RCA",
       {{"D", 15}, {"F", 213}},
       Rendered::kSplit,
       56000,
       {{"RCA", 15, -1, 213, 213, ""}}},
      {"RCA-38 at 38.7 kHz",
       "RCA-38",
       {{"D", 2}, {"F", 7}},
       Rendered::kSplit,
       38700,
       {{"RCA-38", 2, -1, 7, 7, ""}}},
      {"RCA-38 at a measured 40 kHz",
       "RCA-38",
       {{"D", 2}, {"F", 7}},
       Rendered::kSplit,
       40000,
       {{"RCA-38", 2, -1, 7, 7, ""}}},
      {"RCA frame with no carrier given",
       "RCA-38",
       {{"D", 2}, {"F", 7}},
       Rendered::kSplit,
       0,
       {{"RCA", 2, -1, 7, 7, "carrier unknown"}}},
      {"RCA frame at a learner's 38 kHz",
       "RCA-38",
       {{"D", 2}, {"F", 7}},
       Rendered::kSplit,
       38000,
       {{"RCA", 2, -1, 7, 7, "carrier unknown"}}},
      {"RCA lone frame at a learner's 38 kHz",
       "RCA",
       {{"D", 0}, {"F", 255}},
       Rendered::kFirstFrameOnly,
       38000,
       {{"RCA", 0, -1, 255, 255, "no repeat carrier unknown"}}},
      // RECS80's toggle stays out of the numbers.
      {"RECS80 toggle 0",
       "RECS80",
       {{"D", 5}, {"F", 45}, {"T", 0}},
       Rendered::kSplit,
       38000,
       {{"RECS80", 5, -1, 45, 45, "T=0"}}},
      {"RECS80 toggle 1",
       "RECS80",
       {{"D", 5}, {"F", 45}, {"T", 1}},
       Rendered::kSplit,
       38000,
       {{"RECS80", 5, -1, 45, 45, "T=1"}}},
      {"RECS80 lone frame",
       "RECS80",
       {{"D", 7}, {"F", 63}, {"T", 1}},
       Rendered::kFirstFrameOnly,
       38000,
       {{"RECS80", 7, -1, 63, 63, "T=1 no repeat"}}},
      // Code values of the LSB-first rows: F 01000110 reversed is 01100010.
      {"Mitsubishi code value",
       "Mitsubishi",
       {{"D", 71}, {"F", 0x46}},
       Rendered::kSplit,
       32600,
       {{"Mitsubishi", 71, -1, 0x46, 0x62, ""}}},
      {"Mitsubishi lone frame",
       "Mitsubishi",
       {{"D", 71}, {"F", 1}},
       Rendered::kFirstFrameOnly,
       38000,
       {{"Mitsubishi", 71, -1, 1, 0x80, "no repeat"}}},
      {"JVC{2}: a bare frame alone in the repeat part",
       "JVC",
       {{"D", 129}, {"F", 0x46}},
       Rendered::kRepeatOnly,
       38000,
       {{"JVC{2}", 129, -1, 0x46, 0x62, ""}}},
      {"JVC{2} rendered, first frame only",
       "JVC{2}",
       {{"D", 0}, {"F", 0}},
       Rendered::kFirstFrameOnly,
       38000,
       {{"JVC{2}", 0, -1, 0, 0x00, "no repeat"}}},
      // Subdevice always shown: Dish_Network gives S no default.
      {"Dish_Network subdevice 0",
       "Dish_Network",
       {{"F", 63}, {"S", 0}, {"D", 31}},
       Rendered::kSplit,
       57600,
       {{"Dish_Network", 31, 0, 63, 63, ""}}},
      {"G.I.Cable lone frame",
       "G.I.Cable",
       {{"D", 15}, {"F", 255}},
       Rendered::kFirstFrameOnly,
       38700,
       {{"G.I.Cable", 15, -1, 255, -1, "no repeat"}}},
  };
  for (const Rendered& c : cases) {
    SCOPED_TRACE(c.label);
    ExpectDecodes(Build(c), c.want);
  }
}

}  // namespace
}  // namespace irproto_test

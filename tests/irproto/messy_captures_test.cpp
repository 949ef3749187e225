// Captures as learners store them: good frames among odd repeats, cut-off or spoiled frames,
// stray pulses and two codes in turn. What the good frames say is reported, with notes on the
// rest; a clean capture's decodes are the cross-decode and vector tables' business.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "air.h"
#include "decode_all.h"

namespace irproto_test {
namespace {

// NEC, 564 µs: D=0x10, S=0xEF, F as given and ~F, with the lead-in space as given.
std::vector<int32_t> NecFrame(uint64_t f, double leadSpaceUnits = 8) {
  Air air(564);
  air.FrameStart().Mark(16).Space(leadSpaceUnits);
  air.Bits(0x10 | 0xEF << 8 | f << 16 | ((~f) & 0xFF) << 24, 32, 1, 3).Mark(1).SpaceUntil(108000);
  return air.durations();
}

std::vector<int32_t> Ditto(double leadSpaceUnits = 4) {
  Air air(564);
  air.FrameStart().Mark(16).Space(leadSpaceUnits).Mark(1).SpaceUntil(108000);
  return air.durations();
}

// JVC, 527 µs: D=3, F=0x17, the lead-in on the first frame only; `lost`: F's last bit missing.
std::vector<int32_t> JvcFrame(bool leadIn, bool lost = false) {
  Air air(527);
  air.FrameStart();
  if (leadIn) air.Mark(16).Space(8);
  air.Bits(3 | 0x17 << 8, lost ? 15 : 16, 1, 3).Mark(1).SpaceUntil(leadIn ? 59080 : 46420);
  return air.durations();
}

// Sony12, 600 µs: F:7 then D:5, least significant first, as <1,-1|2,-1>, 45 ms a frame.
std::vector<int32_t> SonyFrame(uint64_t f, uint64_t d) {
  std::vector<int32_t> out = {2400, 600};
  const uint64_t bits = f | d << 7;
  int64_t time = 3000;
  for (int i = 0; i < 12; ++i) {
    const int32_t mark = (bits >> i) & 1 ? 1200 : 600;
    out.insert(out.end(), {mark, 600});
    time += mark + 600;
  }
  out.back() = static_cast<int32_t>(45000 - time + 600);
  return out;
}

std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<int32_t> Cut(std::vector<int32_t> v, size_t keep) {
  v.resize(keep);
  return v;
}

struct Want {
  const char* protocol;
  int32_t device, subdevice, command;
  const char* misc;
};

struct Messy {
  const char* label;
  std::vector<int32_t> durations;
  std::vector<Want> want;
};

std::vector<Messy> Cases() {
  const auto a = NecFrame(0x20), b = NecFrame(0x21);
  // A maker's ditto: the frame's own short lead-in space, no data.
  const auto shortA = NecFrame(0x20, 6.84), shortDitto = Ditto(6.84);
  return {
      {"a frame whose odd dittos no row reads",
       Join({shortA, shortDitto, shortDitto, shortDitto}),
       {{"NEC", 0x10, -1, 0x20, "odd repeat"}}},
      {"a full frame again after the dittos",
       Join({a, Ditto(), Ditto(), a, Ditto(), Ditto()}),
       {{"NEC1", 0x10, -1, 0x20, ""}}},
      {"two frames in turn",
       Join({SonyFrame(21, 1), SonyFrame(22, 1), SonyFrame(21, 1), SonyFrame(22, 1)}),
       {{"Sony12", 1, -1, 21, "no repeat"}, {"Sony12", 1, -1, 22, "no repeat"}}},
      {"a frame, then a repeat cut off three bits before its end",
       Join({a, Cut(a, 2 + 2 * 29)}),
       {{"NEC2", 0x10, -1, 0x20, "partial frame"}}},
      {"a stray pulse among the gaps after a good frame",
       Join({a, Ditto(), {900, 40000}, Ditto()}),
       {{"NEC1", 0x10, -1, 0x20, "stray pulse"}}},
      // Each frame opens as rows of another family do.
      {"frames of two protocols in turn",
       Join({a, SonyFrame(21, 1), a, SonyFrame(21, 1)}),
       {{"NEC", 0x10, -1, 0x20, ""}, {"Sony12", 1, -1, 21, "no repeat"}}},
      {"one spoiled frame among good ones",
       Join({JvcFrame(true), JvcFrame(false), JvcFrame(false), JvcFrame(false, true),
             JvcFrame(false), JvcFrame(false)}),
       {{"JVC", 3, -1, 0x17, "+1 other frame"}}},
  };
}

TEST(MessyCaptures, Table) {
  for (const Messy& c : Cases()) {
    SCOPED_TRACE(c.label);
    const std::vector<Decoded> got = RowDecodes({c.durations, {}, 38000});
    EXPECT_EQ(got.size(), c.want.size()) << (got.empty() ? "nothing" : got[0].protocol);
    if (got.size() != c.want.size()) continue;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].protocol, c.want[i].protocol);
      EXPECT_EQ(got[i].device, c.want[i].device);
      EXPECT_EQ(got[i].subdevice, c.want[i].subdevice);
      EXPECT_EQ(got[i].command, c.want[i].command);
      EXPECT_EQ(got[i].misc, c.want[i].misc);
    }
  }
}

// A learner that cut the repeat right after Dish_Network's lead-in stored no once part and a
// repeat of data, stop mark and gap; sent again and again, that is lead-in, data, lead-in.
// F=38 S=3 D=5: F 100110 MSB first, S 11000 and D 10100 LSB first; a 0 is the 2842 µs space.
TEST(MessyCaptures, RepeatPartReadAcrossItsWrap) {
  const std::vector<int32_t> repeat = {466,  1564, 466,  2782, 466,  2782, 466,  1564, 466,
                                       1564, 466,  2782, 466,  1564, 466,  1564, 466,  2782,
                                       466,  2782, 466,  2782, 466,  1564, 466,  2782, 466,
                                       1564, 466,  2782, 466,  2782, 466,  6030};
  const std::vector<Decoded> got = RowDecodes({{}, repeat, 57600});
  ASSERT_EQ(got.size(), 1u) << (got.empty() ? "nothing" : got[0].protocol);
  EXPECT_EQ(got[0].protocol, "Dish_Network");
  EXPECT_EQ(got[0].device, 5);
  EXPECT_EQ(got[0].subdevice, 3);
  EXPECT_EQ(got[0].command, 38);
}

}  // namespace
}  // namespace irproto_test

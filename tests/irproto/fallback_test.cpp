// Signals no row decodes: the description that comes last, closely read where it shows bits
// and loosely where it does not.
// Also the two-part Pioneer frames, which were such signals before they had a row.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "air.h"
#include "decode_all.h"

namespace irproto_test {
namespace {

// A daikin-like air conditioner frame: 3440/1720 lead-in, 64 bits at 430 µs, LSB first.
std::vector<int32_t> AirConditionerFrame() {
  Air air(430);
  air.Mark(8).Space(4).Bits(0x02000000F027DA11, 64, 1, 3).Mark(1).Space(70);
  return air.durations();
}

// Each bit lasts 4 units: 1,-3 is a 0 and 3,-1 a 1 (LSB first), as simple fan remotes send.
std::vector<int32_t> ComplementaryPulseWidth(uint32_t value, int bits, int copies) {
  std::vector<int32_t> out;
  for (int c = 0; c < copies; ++c) {
    for (int i = 0; i < bits; ++i) {
      bool one = (value >> i) & 1;
      out.push_back(one ? 1260 : 420);
      out.push_back(i + 1 == bits ? 8000 : one ? 420 : 1260);
    }
  }
  return out;
}

std::vector<int32_t> ManyFrames() {
  std::vector<int32_t> out = ComplementaryPulseWidth(0x281B, 14, 34);
  for (const auto& [value, copies] : {std::pair{0x2525u, 2}, std::pair{0x23C3u, 1}}) {
    std::vector<int32_t> more = ComplementaryPulseWidth(value, 14, copies);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

// 20 biphase bits of 889 µs halves, a 1 being space then mark: more than any row reads.
std::vector<int32_t> LongBiphase() {
  const int bits[] = {1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1};
  std::vector<int> halves;  // +1 mark, -1 space
  for (int b : bits) {
    halves.push_back(b ? -1 : 1);
    halves.push_back(b ? 1 : -1);
  }
  std::vector<int32_t> out;
  int last = 0;
  for (int h : halves) {
    if (out.empty() && h < 0) continue;  // lost in the gap before the frame
    if (h == last) {
      out.back() += 889;
    } else {
      out.push_back(889);
    }
    last = h;
  }
  out.push_back(100000);
  return out;
}

std::vector<int32_t> NecDittos(int count) {
  Air air(564);
  for (int i = 0; i < count; ++i) air.FrameStart().Mark(16).Space(4).Mark(1).SpaceUntil(108000);
  return air.durations();
}

std::vector<int32_t> Noise() {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int32_t> d(100, 10000);
  std::vector<int32_t> out(60);
  for (int32_t& v : out) v = d(rng);
  return out;
}

struct Case {
  const char* label;
  std::vector<int32_t> durations;
  const char* misc;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // Codings
      {"pulse distance frame", AirConditionerFrame(),
       "lead-in 3440,-1720 pulse distance <430,-430|430,-1290> 64 bits 11DA27F000000002"},
      {"pulse width, every bit as long, three copies", ComplementaryPulseWidth(0x281B, 14, 3),
       "3 frames; pulse width <420,-1260|1260,-420> 14 bits 1B28 x3"},
      {"biphase", LongBiphase(), "biphase 889 20 bits"},
      // More frames than are kept from the first pass: the later ones read again.
      {"a key held, then another", ManyFrames(),
       "37 frames; pulse width <420,-1260|1260,-420> 14 bits 1B28 x34; 14 bits 2525 x2; 14 bits "
       "C323"},
      // Roboraptor Bite as learned: 11 bits, 00111010001.
      {"learned toy robot frame",
       {6426, 806, 901,  823, 901, 797, 877, 3458, 851, 3416, 852,  3391, 851,
        820,  877, 3433, 850, 847, 901, 810, 902,  785, 901,  3420, 851,  100000},
       "lead-in 6426,-806 pulse distance <876,-813|876,-3423> 11 bits 5C04"},
      // The frame with the data is missing, so there are no numbers to give.
      {"NEC dittos alone", NecDittos(3), "3 frames; lead-in 9024,-2256 1 pulse <564> x3; no data"},
      // Little to show, yet still a line
      {"one pair", {9000, 4500}, "1 pulse <9000>; no data"},
      {"zeros", std::vector<int32_t>(40, 0), "raw 40 durations"},
      {"noise", Noise(), "raw 60 durations"},
      {"a lone ditto", NecDittos(1), "lead-in 9024,-2256 1 pulse <564>; no data"},
      {"five bits",
       {430, 430, 430, 1290, 430, 430, 430, 1290, 430, 430, 430, 30000},
       "pulse distance <430,-430|430,-1290> 5 bits 0A"},
  };
  return cases;
}

TEST(Fallback, Table) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    Capture capture{c.durations, {}, 38000};
    if (capture.once.size() % 2 == 1) capture.once.push_back(100000);
    bool terminated = true;
    std::vector<Decoded> got = DecodeAll(capture, &terminated);
    EXPECT_TRUE(terminated);
    ASSERT_EQ(got.size(), 1u) << (got.empty() ? "nothing" : got[0].protocol);
    EXPECT_EQ(got[0].protocol, "Unknown");
    EXPECT_EQ(got[0].device, -1);
    EXPECT_EQ(got[0].subdevice, -1);
    EXPECT_EQ(got[0].command, -1);
    EXPECT_EQ(got[0].hex[0], -1);
    EXPECT_EQ(got[0].misc, c.misc);
    EXPECT_EQ(ProtocolSupportLevel("Unknown"), DECODEIR_DECODES);
  }
}

// A level that never lasted is one, whether the capture stores it as zero or below: frames
// split, levels and bits come out the same.
TEST(Fallback, DurationsBelowZeroReadAsZero) {
  std::vector<int32_t> zeroed = ComplementaryPulseWidth(0x81B, 12, 4);
  std::vector<int32_t> below = zeroed;
  const size_t perFrame = 24;
  // The gap after the first frame, a mark of the third, the last gap.
  const size_t lost[] = {perFrame - 1, 2 * perFrame + 6, 4 * perFrame - 1};
  for (size_t i : lost) zeroed[i] = 0;
  below[lost[0]] = INT32_MIN;
  below[lost[1]] = -1260;
  below[lost[2]] = -1;
  std::vector<Decoded> want = DecodeAll({zeroed, {}, 38000});
  std::vector<Decoded> got = DecodeAll({below, {}, 38000});
  ASSERT_EQ(want.size(), 1u);
  EXPECT_EQ(want[0].misc,
            "3 frames; 48 durations; 24 durations; pulse width <420,-1260|1260,-420> 12 bits 1B08");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].protocol, want[0].protocol);
  EXPECT_EQ(got[0].misc, want[0].misc);
}

// The description fits the text however long the signal: it ends in "..." instead.
TEST(Fallback, LongSignalsAreCut) {
  std::vector<int32_t> many;
  for (int i = 0; i < 8; ++i) {
    Air air(430);
    air.Mark(8).Space(4).Bits(0x0123456789ABCDEFull + i, 64, 1, 3).Mark(1).Space(70);
    many.insert(many.end(), air.durations().begin(), air.durations().end());
  }
  bool terminated = true;
  std::vector<Decoded> got = DecodeAll({many, {}, 38000}, &terminated);
  EXPECT_TRUE(terminated);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_LE(got[0].misc.size(), 255u);
  EXPECT_EQ(got[0].misc.rfind("8 frames; lead-in 3440,-1720", 0), 0u) << got[0].misc;
  EXPECT_EQ(got[0].misc.substr(got[0].misc.size() - 3), "...");
}

// The description comes once, after which the signal stays finished, and a zeroed context
// gives it again.
TEST(Fallback, ComesOnceAndAgainFromAFreshContext) {
  const std::vector<int32_t> frame = AirConditionerFrame();
  for (int round = 0; round < 2; ++round) {
    uint32_t context[2] = {0, 0};
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
      char protocol[DECODEIR_TEXT_SIZE], misc[DECODEIR_TEXT_SIZE], error[DECODEIR_TEXT_SIZE];
      int32_t device, subdevice, command, hex[DECODEIR_HEX_CODES];
      DecodeIR(context, frame.data(), 38000, static_cast<int32_t>(frame.size() / 2), 0, protocol,
               &device, &subdevice, &command, hex, misc, error);
      names.push_back(protocol);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Unknown", "", "", "", ""}));
  }
}

struct TwoPart {
  const char* label;
  Capture capture;
  Decoded want;
};

// D0:8,~D0:8,F0:8,~F0:8 then D:8,~D:8,F:8,~F:8 `seconds` times, at the 531 µs unit and
// 89.5 ms period of real captures.
std::vector<int32_t> PioneerTwoPart(int d0, int f0, int d, int f, int seconds = 1) {
  Air air(531, 40);
  auto frame = [&](int dev, int cmd) {
    uint64_t bytes =
        uint64_t(dev) | uint64_t(255 - dev) << 8 | uint64_t(cmd) << 16 | uint64_t(255 - cmd) << 24;
    air.FrameStart().Mark(16).Space(8).Bits(bytes, 32, 1, 3);
    air.Mark(1).SpaceUntil(89500);
  };
  frame(d0, f0);
  for (int i = 0; i < seconds; ++i) frame(d, f);
  return air.durations();
}

TEST(PioneerTwoPart, Vectors) {
  // MiniDisc Pioneer CU-MJO11 "Power" as learned: 163,92,145,110 then 175,80,96,159.
  const std::vector<int32_t> learned = {
      8518, 4208, 569, 1552,  567,  1553, 566, 518,   547, 514,  540, 520,  545, 1550, 569, 516,
      538,  1558, 561, 523,   542,  519,  546, 1574,  545, 1551, 568, 1553, 566, 518,  547, 1549,
      570,  514,  540, 1556,  564,  521,  544, 517,   537, 522,  543, 1553, 566, 519,  546, 514,
      540,  1555, 564, 521,   544,  1552, 567, 1554,  565, 1555, 564, 520,  545, 1552, 567, 1552,
      567,  518,  547, 25279, 8524, 4202, 565, 1556,  563, 1557, 562, 1558, 561, 1560, 570, 514,
      540,  1555, 564, 521,   544,  1552, 567, 518,   547, 513,  541, 519,  546, 515,  539, 1555,
      565,  521,  544, 1552,  567,  518,  536, 523,   542, 519,  546, 514,  540, 520,  545, 515,
      539,  1556, 563, 1558,  561,  523,  542, 1579,  540, 1556, 563, 1557, 562, 1558, 561, 1559,
      571,  514,  540, 520,   545,  1550, 569, 100000};
  // F=96 = 01100000: reversed 00000110, complemented 11111001; F=7 gives 0x1F.
  const std::vector<TwoPart> cases = {
      {"learned at 38 kHz",
       {learned, {}, 38000},
       {"Pioneer-2Part", 175, -1, 96, {0xF9}, "D0=163 F0=145 no repeat carrier unknown"}},
      // The first frame is sent once, the second while the key is held.
      {"learned, second frame in the repeat part",
       {std::vector<int32_t>(learned.begin(), learned.begin() + 68),
        std::vector<int32_t>(learned.begin() + 68, learned.end()), 40000},
       {"Pioneer-2Part", 175, -1, 96, {0xF9}, "D0=163 F0=145"}},
      {"same device, another command",
       {PioneerTwoPart(165, 94, 165, 7), {}, 40000},
       {"Pioneer-2Part", 165, -1, 7, {0x1F}, "D0=165 F0=94 no repeat"}},
      {"the second frame sent again",
       {PioneerTwoPart(165, 94, 165, 7, 3), {}, 40000},
       {"Pioneer-2Part", 165, -1, 7, {0x1F}, "D0=165 F0=94"}},
      // Equal parts are one Pioneer frame sent twice.
      {"equal parts",
       {PioneerTwoPart(163, 155, 163, 155), {}, 40000},
       {"Pioneer", 163, -1, 155, {0x26}, ""}},
  };
  for (const TwoPart& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<Decoded> got = DecodeAll(c.capture);
    ASSERT_EQ(got.size(), 1u) << (got.empty() ? "nothing" : got[0].protocol);
    EXPECT_EQ(got[0].protocol, c.want.protocol);
    EXPECT_EQ(got[0].device, c.want.device);
    EXPECT_EQ(got[0].subdevice, c.want.subdevice);
    EXPECT_EQ(got[0].command, c.want.command);
    EXPECT_EQ(got[0].hex[0], c.want.hex[0]);
    EXPECT_EQ(got[0].hex[1], -1);
    EXPECT_EQ(got[0].misc, c.want.misc);
  }
}

}  // namespace
}  // namespace irproto_test

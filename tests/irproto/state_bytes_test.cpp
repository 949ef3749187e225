// A state message's bytes read eight bits at once read as one bit at a time does, whatever the
// windows and durations.
#include "irproto/engine/state_bytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace irproto {
namespace {

// Timings about those of real rows, the one's space longer, shorter or the same as the zero's.
StateTiming RandomTiming(std::mt19937& rng) {
  std::uniform_int_distribution<int32_t> level(200, 2000);
  StateTiming t;
  t.bitMark = rng() % 8 == 0 ? 20 + static_cast<int32_t>(rng() % 100) : level(rng);
  t.zeroSpace = level(rng);
  const int kind = static_cast<int>(rng() % 4);
  t.oneSpace = kind == 0 ? t.zeroSpace : kind == 1 ? t.zeroSpace / 3 : level(rng) + 600;
  t.bitRelative = std::uniform_real_distribution<float>(0.05f, 0.5f)(rng);
  return t;
}

// Mostly within the windows, so that whole bytes read; the rest at and about their edges and
// the midpoint between the spaces, where readings turn, and some edge values.
std::vector<int32_t> RandomDurations(std::mt19937& rng, const StateBitWindows& w) {
  const int32_t edges[] = {0, -1, INT32_MIN, INT32_MAX};
  const auto split = static_cast<int32_t>(w.spaces / 2);
  const auto middle = [](const LevelWindow& v) {
    return static_cast<int32_t>((v.low + v.high) / 2);
  };
  const auto low = [](const LevelWindow& v) { return static_cast<int32_t>(v.low); };
  const auto high = [](const LevelWindow& v) { return static_cast<int32_t>(v.high); };
  const int32_t marks[] = {middle(w.mark), low(w.mark), high(w.mark)};
  const int32_t spaces[] = {middle(w.zero), middle(w.one), low(w.zero), high(w.zero),
                            low(w.one),     high(w.one),   split,       split + 1};
  std::uniform_int_distribution<int32_t> near(-2, 2);
  const bool tame = rng() % 2 == 0;
  std::vector<int32_t> d(16);
  for (size_t i = 0; i < d.size(); ++i) {
    const bool edge = !tame && rng() % 4 == 0;
    const int32_t at =
        i % 2 == 0 ? marks[edge ? 1 + rng() % 2 : 0] : spaces[edge ? 2 + rng() % 6 : rng() % 2];
    d[i] = !tame && rng() % 64 == 0 ? edges[rng() % 4] : at + (edge ? near(rng) : 0);
  }
  return d;
}

TEST(StateBytes, AllAtOnceAsOneByOne) {
  std::mt19937 rng(5);
  int read = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const StateBitWindows w = StateBitWindowsOf(RandomTiming(rng));
    ASSERT_TRUE(w.words);
    const std::vector<int32_t> d = RandomDurations(rng, w);
    const bool msbFirst = trial % 2 == 0;
    uint32_t bits = 0;
    const bool wantRead = ReadStateBits(w, d.data(), 8, msbFirst, bits);
    const auto want = static_cast<uint8_t>(wantRead ? bits : 0xA5);
    uint8_t got = 0xA5;
    ASSERT_EQ(ReadStateByte(w, d.data(), msbFirst, got), wantRead) << "trial " << trial;
    ASSERT_EQ(got, want) << "trial " << trial;
    read += wantRead;
  }
  EXPECT_GT(read, 5000);  // bytes that read, not only ones that fail at once
}

// The first bit sent is the byte's highest where the row sends the highest first.
TEST(StateBytes, BitOrder) {
  StateTiming t;
  t.bitMark = 500;
  t.zeroSpace = 500;
  t.oneSpace = 1500;
  const StateBitWindows w = StateBitWindowsOf(t);
  ASSERT_TRUE(w.words);
  std::vector<int32_t> d;
  for (int bit : {1, 1, 0, 0, 0, 0, 0, 1}) d.insert(d.end(), {500, bit ? 1500 : 500});
  uint8_t lsb = 0, msb = 0;
  ASSERT_TRUE(ReadStateByte(w, d.data(), false, lsb));
  ASSERT_TRUE(ReadStateByte(w, d.data(), true, msb));
  EXPECT_EQ(lsb, 0x83);
  EXPECT_EQ(msb, 0xC1);
}

}  // namespace
}  // namespace irproto

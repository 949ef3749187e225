// Pairs read all at once read as one pair at a time does, whatever the windows and durations.
#include "irproto/engine/pair_readings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace irproto {
namespace {

// Windows about two symbols' mark and space, overlapping or not, marks alike or not.
PairWindows RandomWindows(std::mt19937& rng) {
  std::uniform_int_distribution<int32_t> center(100, 2000), half(0, 400);
  PairWindows w{};
  const int32_t mark = center(rng);
  for (int s = 0; s < 2; ++s) {
    const int32_t m = s == 1 && rng() % 2 ? mark : center(rng), space = center(rng);
    const int32_t mh = half(rng), sh = half(rng);
    w.markLo[s] = m - mh;
    w.markHi[s] = m + mh;
    w.spaceLo[s] = space - sh;
    w.spaceHi[s] = space + sh;
  }
  if (rng() % 2) {
    w.markLo[1] = w.markLo[0];
    w.markHi[1] = w.markHi[0];
  }
  w.bothOpenIsOpen = rng() % 2 == 0;
  return w;
}

// Mostly near the windows, so that every case of fitting comes up, and some edge values.
std::vector<int32_t> RandomDurations(std::mt19937& rng, const PairWindows& w, int64_t pairs) {
  const int32_t edges[] = {0, -1, INT32_MIN, INT32_MAX, 1 << 30};
  std::uniform_int_distribution<int32_t> near(-50, 50);
  std::vector<int32_t> d(2 * pairs);
  for (size_t i = 0; i < d.size(); ++i) {
    const int s = rng() % 2;
    const bool mark = i % 2 == 0;
    const int32_t bounds[] = {mark ? w.markLo[s] : w.spaceLo[s], mark ? w.markHi[s] : w.spaceHi[s]};
    d[i] = rng() % 16 == 0 ? edges[rng() % 5] : bounds[rng() % 2] + near(rng);
  }
  return d;
}

TEST(PairReadings, AllAtOnceAsOneByOne) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 400; ++trial) {
    const PairWindows w = RandomWindows(rng);
    const int64_t pairs = trial % 40;  // every remainder after whole groups
    const std::vector<int32_t> d = RandomDurations(rng, w, pairs);
    std::vector<uint8_t> want(pairs + 1, 0xAA), got(pairs + 1, 0xAA);
    std::vector<uint32_t> wantLengths(pairs + 1, 7), gotLengths(pairs + 1, 7);
    const bool wantUndecided =
        ReadPairsOneByOne(w, d.data(), pairs, want.data(), wantLengths.data());
    const bool gotUndecided = ReadPairs(w, d.data(), pairs, got.data(), gotLengths.data());
    ASSERT_EQ(gotUndecided, wantUndecided) << "trial " << trial;
    ASSERT_EQ(got, want) << "trial " << trial;
    ASSERT_EQ(gotLengths, wantLengths) << "trial " << trial;
  }
}

}  // namespace
}  // namespace irproto

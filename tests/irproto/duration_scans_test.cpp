// The description's scans over durations, several at a time, give what a plain loop gives.
#include "irproto/engine/duration_scans.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace irproto {
namespace {

// Mostly just below or at a bound, so that every lane of a group is what ends it somewhere,
// and some edge values.
std::vector<int32_t> NearBounds(std::mt19937& rng, size_t n, int32_t bound) {
  const int32_t edges[] = {0, -1, INT32_MIN, INT32_MAX};
  std::vector<int32_t> d(n);
  for (int32_t& x : d) {
    const int k = static_cast<int>(rng() % 40);
    x = k == 0 ? edges[rng() % 4] : k == 1 ? bound : k == 2 ? bound - 1 : bound / 2 + k;
  }
  return d;
}

TEST(DurationScans, FirstLongPairAsOneByOne) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 2000; ++trial) {
    const auto count = static_cast<int64_t>(trial % 45);  // every remainder after groups of four
    const int32_t spaceBound = 2000 + static_cast<int32_t>(rng() % 3000);
    const int32_t markBound = 1500 + static_cast<int32_t>(rng() % 3000);
    const std::vector<int32_t> d = NearBounds(rng, static_cast<size_t>(count), spaceBound);
    for (int64_t from = 1; from < count + 2; from += 2) {
      int64_t want = from;
      while (want + 1 < count && d[want] < spaceBound && d[want + 1] < markBound) want += 2;
      ASSERT_EQ(FirstLongPair(d.data(), from, count, spaceBound, markBound), want)
          << "trial " << trial << " from " << from;
    }
  }
}

TEST(DurationScans, EveryOtherAboveAsOneByOne) {
  std::mt19937 rng(6);
  for (int trial = 0; trial < 2000; ++trial) {
    const int32_t threshold = static_cast<int32_t>(rng() % 3000);
    const std::vector<int32_t> d = NearBounds(rng, 20, threshold + 1);
    const int n = static_cast<int>(rng() % 9);
    // Readable durations from 2n - 1 (as at a frame's end) to all of them.
    const int64_t available = 2 * n - 1 + static_cast<int64_t>(rng() % 8);
    if (available < 0 || available > 20) continue;
    unsigned want = 0;
    for (int j = 0; j < n; ++j) want |= (d[2 * j] > threshold ? 1u : 0u) << j;
    ASSERT_EQ(EveryOtherAbove(d.data(), available, n, threshold), want) << "trial " << trial;
  }
}

}  // namespace
}  // namespace irproto

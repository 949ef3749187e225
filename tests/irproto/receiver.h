// Distorts rendered signals the way learning receivers do.
#ifndef TESTS_IRPROTO_RECEIVER_H
#define TESTS_IRPROTO_RECEIVER_H

#include <cstdint>
#include <random>
#include <vector>

namespace irproto_test {

// Marks come out longer by 40-100 µs and spaces shorter by as much, each with ±5 % jitter.
inline void Distort(std::vector<int32_t>& durations, std::mt19937& rng) {
  std::uniform_int_distribution<int32_t> bias(40, 100);
  std::uniform_real_distribution<double> jitter(0.95, 1.05);
  int32_t b = bias(rng);
  for (size_t i = 0; i < durations.size(); ++i) {
    double d = durations[i] * jitter(rng) + (i % 2 == 0 ? b : -b);
    durations[i] = static_cast<int32_t>(d < 1 ? 1 : d);
  }
}

inline void SetFinalGap(std::vector<int32_t>& durations, int32_t gap) {
  if (!durations.empty()) durations.back() = gap;
}

}  // namespace irproto_test

#endif  // TESTS_IRPROTO_RECEIVER_H

// A read-only view of one capture as the caller hands it over, safe against any values.
#ifndef IRPROTO_ENGINE_SIGNAL_H
#define IRPROTO_ENGINE_SIGNAL_H

#include <cstdint>

namespace irproto {

// No consumer protocol sends a bit this long: a space like it ends a frame, for readings
// that do not know the protocol.
inline constexpr int64_t kFrameGapUs = 7000;

struct Signal {
  const int32_t* durations = nullptr;
  int64_t count = 0;      // once and repeat durations together
  int64_t onceCount = 0;  // where the repeat part starts
  int32_t carrierHz = 0;

  // Counts below zero are empty parts; the durations are never read past 2 * pairs.
  static Signal FromPairs(const int32_t* bursts, int32_t frequency, int32_t oncePairs,
                          int32_t repeatPairs) {
    Signal s;
    int64_t once = oncePairs > 0 ? oncePairs : 0;
    int64_t repeat = repeatPairs > 0 ? repeatPairs : 0;
    if (bursts == nullptr) once = repeat = 0;
    s.durations = bursts;
    s.onceCount = 2 * once;
    s.count = 2 * (once + repeat);
    s.carrierHz = frequency > 0 ? frequency : 0;
    return s;
  }

  // A duration of zero or below is a level that never lasted.
  int64_t At(int64_t index) const {
    int32_t d = durations[index];
    return d > 0 ? d : 0;
  }
  static bool IsMark(int64_t index) { return index % 2 == 0; }
};

}  // namespace irproto

#endif  // IRPROTO_ENGINE_SIGNAL_H

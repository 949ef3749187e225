// Writes pulse distance frames out by hand, the way a remote sends them and a receiver
// records them, without the library's encoder, so that a fault shared by the encoder and the
// decoder still shows.
#ifndef TESTS_IRPROTO_AIR_H
#define TESTS_IRPROTO_AIR_H

#include <cmath>
#include <cstdint>
#include <vector>

namespace irproto_test {

class Air {
 public:
  // Marks come out `biasUs` longer and spaces as much shorter.
  explicit Air(double unitUs, int32_t biasUs = 0) : unitUs_(unitUs), biasUs_(biasUs) {}

  Air& Mark(double units) { return Level(units * unitUs_ + biasUs_); }
  Air& Space(double units) { return Level(units * unitUs_ - biasUs_); }
  // `width` bits of `value`, least significant first, as <1,-zero|1,-one>.
  Air& Bits(uint64_t value, int width, double zero, double one) {
    for (int i = 0; i < width; ++i) Mark(1).Space((value >> i) & 1 ? one : zero);
    return *this;
  }
  // Space until the frame, begun at the last FrameStart, has lasted `us`.
  Air& SpaceUntil(double us) { return Level(us - (time_ - frameStart_)); }
  Air& FrameStart() {
    frameStart_ = time_;
    return *this;
  }
  const std::vector<int32_t>& durations() const { return durations_; }

 private:
  Air& Level(double us) {
    durations_.push_back(static_cast<int32_t>(std::lround(us)));
    time_ += us;
    return *this;
  }

  double unitUs_;
  int32_t biasUs_;
  double time_ = 0;
  double frameStart_ = 0;
  std::vector<int32_t> durations_;
};

}  // namespace irproto_test

#endif  // TESTS_IRPROTO_AIR_H

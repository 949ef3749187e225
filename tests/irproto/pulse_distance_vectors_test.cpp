// Pulse distance rows of single makers, unmodulated rows, and the RECS80, RCA and JVC variants:
// frames written out by hand from their IRP strings, decoded, with the decodes expected.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "air.h"
#include "decode_all.h"
#include "expect_decodes.h"

namespace irproto_test {
namespace {

uint64_t Reversed(uint64_t value, int width) {
  uint64_t out = 0;
  for (int i = 0; i < width; ++i) out |= ((value >> i) & 1) << (width - 1 - i);
  return out;
}

// `width` bits of `value`, most significant first.
Air& MsbBits(Air& air, uint64_t value, int width, double zero, double one) {
  return air.Bits(Reversed(value, width), width, zero, one);
}

// Konka D=0x5A F=0x81, twice: 6,-6, D and F MSB first as <1,-3|1,-5>, then 1,-8,1,-46.
std::vector<int32_t> Konka() {
  Air air(500, 50);
  for (int frame = 0; frame < 2; ++frame) {
    air.Mark(6).Space(6);
    MsbBits(air, 0x5A, 8, 3, 5);
    MsbBits(air, 0x81, 8, 3, 5);
    air.Mark(1).Space(8).Mark(1).Space(46);
  }
  return air.durations();
}

// Thomson7 D=5 T=1 F=0x55, twice at an 80 ms period: D:4, T:1, F:7 LSB first as <1,-4|1,-9>.
std::vector<int32_t> Thomson7() {
  Air air(500, 50);
  for (int frame = 0; frame < 2; ++frame) {
    air.FrameStart();
    air.Bits(5, 4, 4, 9).Bits(1, 1, 4, 9).Bits(0x55, 7, 4, 9).Mark(1).SpaceUntil(80000);
  }
  return air.durations();
}

// Lumagen D=3 F=0x2A, whose three ones make C = 0: D:4, C:1, F:7 MSB first as <1,-6|1,-12>,
// then 1,-26. `parity` is the C sent.
std::vector<int32_t> Lumagen(int parity) {
  Air air(416, 50);
  for (int frame = 0; frame < 2; ++frame) {
    MsbBits(air, 3, 4, 6, 12);
    MsbBits(air, parity, 1, 6, 12);
    MsbBits(air, 0x2A, 7, 6, 12);
    air.Mark(1).Space(26);
  }
  return air.durations();
}

// Revox D=9 F=33, twice, unmodulated: 1,-29, 0:1, D:4, F:6 LSB first as <1,-9|1,-19> in 15 µs
// units, then 1,-29, 1 and 100285 µs.
std::vector<int32_t> Revox() {
  Air air(15);
  for (int frame = 0; frame < 2; ++frame) {
    air.Mark(1).Space(29).Bits(0, 1, 9, 19).Bits(9, 4, 9, 19).Bits(33, 6, 9, 19);
    air.Mark(1).Space(29).Mark(1).Space(100285.0 / 15);
  }
  return air.durations();
}

// pid-0001 F=22, unmodulated: 24 µs and 21148 µs once, then frames of F MSB first as
// <24,-9314|24,-13486> and the 1 µs stop pulse, 28 ms apart.
std::vector<int32_t> Pid0001() {
  Air air(1);
  air.Mark(24).Space(21148);
  for (int frame = 0; frame < 2; ++frame) {
    for (int bit = 4; bit >= 0; --bit) air.Mark(24).Space((22 >> bit) & 1 ? 13486 : 9314);
    air.Mark(1).Space(28000);
  }
  return air.durations();
}

// RECS80 D=5 F=45 T=1, twice: 1:1, T:1, D:3, F:6 MSB first as <1,-31|1,-47> in 158 µs units,
// then 1 and 45 ms.
std::vector<int32_t> Recs80() {
  Air air(158, 50);
  for (int frame = 0; frame < 2; ++frame) {
    MsbBits(air, 1, 1, 31, 47);
    MsbBits(air, 1, 1, 31, 47);
    MsbBits(air, 5, 3, 31, 47);
    MsbBits(air, 45, 6, 31, 47);
    air.Mark(1).Space(45000.0 / 158);
  }
  return air.durations();
}

// JVC D=3 F=23 with its first frame squashed: the lead-in, then frames at a 46.42 ms period.
std::vector<int32_t> JvcSquashed() {
  Air air(527, 50);
  air.Mark(16).Space(8);
  for (int frame = 0; frame < 3; ++frame) {
    air.FrameStart().Bits(3, 8, 1, 3).Bits(23, 8, 1, 3).Mark(1).SpaceUntil(46420);
  }
  return air.durations();
}

// RCA(Old) D=2 F=0x35 at 58 kHz: a 40-unit lead-in mark, then 8 on the repeat; -8, D:4, F:8,
// ~D:4, ~F:8 MSB first as <1,-2|1,-4>, then 2,-16.
std::vector<int32_t> RcaOld() {
  Air air(460, 50);
  for (int lead : {40, 8}) {
    air.Mark(lead).Space(8);
    MsbBits(air, 2, 4, 2, 4);
    MsbBits(air, 0x35, 8, 2, 4);
    MsbBits(air, ~2u & 0xF, 4, 2, 4);
    MsbBits(air, ~0x35u & 0xFF, 8, 2, 4);
    air.Mark(2).Space(16);
  }
  return air.durations();
}

// Canon F=0: the bit twice, 16 periods of 33 kHz and 240 periods of space, no stop mark.
std::vector<int32_t> Canon() {
  const double period = 1e6 / 33000;
  Air air(period, 50);
  air.Mark(16).Space(240).Mark(16).Space(240);
  return air.durations();
}

TEST(PulseDistanceVectors, FramesWrittenOutByHand) {
  const std::vector<Vector> cases = {
      {"Konka", {Konka(), {}, 38000}, {{"Konka", 0x5A, -1, 0x81, -1, ""}}},
      // The lengths of their bits tell Thomson7 and Lumagen apart; Thomson7 hides Thomson.
      {"Thomson7, not Lumagen", {Thomson7(), {}, 33000}, {{"Thomson7", 5, -1, 0x55, 0x55, "T=1"}}},
      {"Lumagen, not Thomson7", {Lumagen(0), {}, 38400}, {{"Lumagen", 3, -1, 0x2A, -1, ""}}},
      {"Lumagen with a wrong parity bit", {Lumagen(1), {}, 38400}, {}},
      {"Revox, no carrier", {Revox(), {}, 0}, {{"Revox", 9, -1, 33, -1, ""}}},
      {"Revox timing at a measured carrier", {Revox(), {}, 38000}, {}},
      // Past its lead-in, taken for a stray pulse, pid-0001 reads as Jerrold: every one of its
      // spaces is nearer Jerrold's 1.
      {"pid-0001 with spaces of 9 and 13 ms as bits",
       {Pid0001(), {}, 0},
       {{"pid-0001", -1, -1, 22, -1, ""}, {"Jerrold", -1, -1, 31, -1, ""}}},
      {"RECS80 at 38 kHz", {Recs80(), {}, 38000}, {{"RECS80", 5, -1, 45, 45, "T=1"}}},
      {"RECS80 timing at 33.3 kHz is RECS80-0068",
       {Recs80(), {}, 33300},
       {{"RECS80-0068", 5, -1, 45, 45, "T=1"}}},
      {"RECS80 timing with no carrier",
       {Recs80(), {}, 0},
       {{"RECS80", 5, -1, 45, 45, "T=1 carrier unknown"}, {"RECS80-0090", 5, -1, 45, 45, "T=1"}}},
      // The squashed first frame's period is JVC's less its lead-in, and JVC hides it.
      {"JVC_squashed is JVC", {JvcSquashed(), {}, 38000}, {{"JVC", 3, -1, 23, 0xE8, ""}}},
      {"RCA(Old)", {RcaOld(), {}, 58000}, {{"RCA(Old)", 2, -1, 0x35, 0x35, ""}}},
      {"Canon, F twice", {Canon(), {}, 33000}, {{"Canon", -1, -1, 0, -1, ""}}},
  };
  ExpectVectors(cases);
}

}  // namespace
}  // namespace irproto_test

// NEC-like and other pulse distance frames written out by hand from their IRP strings, with
// their decodes worked out by hand: the rows that only a fourth byte, a repeat, a carrier or a
// parity bit tells apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "air.h"
#include "decode_all.h"
#include "expect_decodes.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto_test {
namespace {

using irproto::BitReverse;
using irproto::LsbComp;

constexpr int32_t kBias = 50;

// 16,-8 and `width` bits LSB first, 1, then a space to `periodUs` from the frame's start.
void NecFrame(Air& air, uint64_t bits, int width, double periodUs) {
  air.FrameStart().Mark(16).Space(8).Bits(bits, width, 1, 3).Mark(1).SpaceUntil(periodUs);
}

uint64_t NecBytes(uint64_t d, uint64_t s, uint64_t f, uint64_t fourth) {
  return d | s << 8 | f << 16 | fourth << 24;
}

void Ditto(Air& air) { air.FrameStart().Mark(16).Space(4).Mark(1).SpaceUntil(108000); }

// F's nibbles swapped after inverting it: NEC1-rnc's fourth byte.
uint64_t Rnc(uint64_t f) { return ((~f >> 4) & 0xF) | ((~f & 0xF) << 4); }

// G.I.4DTV's frame: 5,-2, F:6 D:2 and four parity bits, 1,-60, at 992 µs.
std::vector<int32_t> Gi4dtv(uint64_t f, uint64_t d2, uint64_t parity) {
  Air air(992, kBias);
  for (int frame = 0; frame < 2; ++frame) {
    air.Mark(5).Space(2).Bits(f | d2 << 6 | parity << 8, 12, 1, 3).Mark(1).Space(60);
  }
  return air.durations();
}

// Emerson's frame, D:6 F:6 ~D:6 ~F:6 after a 4,-4 lead-in, at Emerson's 872 µs.
std::vector<int32_t> Emerson(uint64_t d, uint64_t f) {
  Air air(872, kBias);
  const uint64_t bits = d | f << 6 | (~d & 63) << 12 | (~f & 63) << 18;
  for (int frame = 0; frame < 2; ++frame)
    air.Mark(4).Space(4).Bits(bits, 24, 1, 3).Mark(1).Space(39);
  return air.durations();
}

const std::vector<Vector>& Vectors() {
  static const std::vector<Vector> cases = {
      // 48-NEC1 D=1 F=3 E=3, as fans send it: 01 FE 03 FC 03 FC, then a ditto. With the
      // default subdevice every frame has 24 ones, so the 108 ms period leaves a 12.7 ms gap.
      {"48-NEC1, a frame and a ditto",
       {[] {
          Air air(564, kBias);
          NecFrame(air, NecBytes(1, 0xFE, 3, 0xFC) | uint64_t{0xFC03} << 32, 48, 108000);
          Ditto(air);
          return air.durations();
        }(),
        {},
        38000},
       // A fan's three bytes each with its complement are also Midea24's state.
       {{"48-NEC1", 1, -1, 3, LsbComp(3), "E=3"}, {"Midea24", 1, 254, 3, -1, "state=80C0C0"}}},
      {"48-NEC2, the frame twice",
       {[] {
          Air air(564, kBias);
          for (int i = 0; i < 2; ++i) {
            NecFrame(air, NecBytes(1, 0xFE, 3, 0xFC) | uint64_t{0xFC03} << 32, 48, 108000);
          }
          return air.durations();
        }(),
        {},
        38000},
       {{"48-NEC2", 1, -1, 3, LsbComp(3), "E=3"}}},
      {"48-NEC, a lone frame",
       {[] {
          Air air(564, kBias);
          NecFrame(air, NecBytes(1, 0xFE, 3, 0xFC) | uint64_t{0xFC03} << 32, 48, 108000);
          return air.durations();
        }(),
        {},
        38000},
       {{"48-NEC", 1, -1, 3, LsbComp(3), "E=3"}, {"Midea24", 1, 254, 3, -1, "state=80C0C0"}}},
      // NEC1-rnc D=0x20 F=0x35: ~F = 0xCA, its nibbles swapped 0xAC. NEC1-f16 reads it too and
      // gives way; a lone frame is also NEC-f16's, with that byte as E.
      {"NEC1-rnc, a frame and a ditto",
       {[] {
          Air air(564, kBias);
          NecFrame(air, NecBytes(0x20, 0xDF, 0x35, Rnc(0x35)), 32, 108000);
          Ditto(air);
          return air.durations();
        }(),
        {},
        38000},
       {{"NEC1-rnc", 0x20, -1, 0x35, LsbComp(0x35), ""}}},
      {"NEC1-rnc, a lone frame",
       {[] {
          Air air(564, kBias);
          NecFrame(air, NecBytes(0x20, 0xDF, 0x35, Rnc(0x35)), 32, 108000);
          return air.durations();
        }(),
        {},
        38000},
       {{"NEC1-rnc", 0x20, -1, 0x35, LsbComp(0x35), "no repeat"},
        {"NEC-f16", 0x20, -1, 0x35, LsbComp(0x35), "E=172"}}},
      // F=0x33: its nibbles are equal, so the fourth byte is ~F either way, and NEC1 wins.
      {"NEC1-rnc with equal nibbles is NEC1",
       {[] {
          Air air(564, kBias);
          NecFrame(air, NecBytes(0x20, 0xDF, 0x33, Rnc(0x33)), 32, 108000);
          Ditto(air);
          return air.durations();
        }(),
        {},
        38000},
       {{"NEC1", 0x20, -1, 0x33, LsbComp(0x33), ""}}},
      // Roku-8bit D=234 F=0x9A: held, the frames carry F with its top bit inverted, 0x1A. Roku
      // cannot send a command of 128 or more; the two frames would also be Pioneer-2Part's.
      {"Roku-8bit, a frame and two repeats",
       {[] {
          Air air(564, kBias);
          NecFrame(air, NecBytes(234, 21, 0x9A, 0x65), 32, 108000);
          for (int i = 0; i < 2; ++i) NecFrame(air, NecBytes(234, 21, 0x1A, 0xE5), 32, 108000);
          return air.durations();
        }(),
        {},
        38000},
       {{"Roku-8bit", 234, -1, 0x9A, LsbComp(0x9A), ""}}},
      // Two different NEC frames of inverted devices, D0=163 F0=145 then D=175 F=96: only at
      // Pioneer's carrier, or a learner's 38 kHz, are they a Pioneer-2Part key.
      {"Pioneer-2Part at 40 kHz",
       {[] {
          Air air(564, kBias);
          NecFrame(air, NecBytes(163, 92, 145, 110), 32, 90000);
          NecFrame(air, NecBytes(175, 80, 96, 159), 32, 90000);
          return air.durations();
        }(),
        {},
        40000},
       {{"Pioneer-2Part", 175, -1, 96, LsbComp(96), "D0=163 F0=145 no repeat"}}},
      // Elsewhere they are two lone NEC frames.
      {"Pioneer-2Part's frames at a measured 38.4 kHz",
       {[] {
          Air air(564, kBias);
          NecFrame(air, NecBytes(163, 92, 145, 110), 32, 90000);
          NecFrame(air, NecBytes(175, 80, 96, 159), 32, 90000);
          return air.durations();
        }(),
        {},
        38400},
       {{"NEC", 163, -1, 145, LsbComp(145), ""}, {"NEC", 175, -1, 96, LsbComp(96), ""}}},
      // Anthem D=1 S=2 Unit=1 F=5: Unit:2 F:6 is 1 | 5<<2 = 21, C = ~(1+2+64+5+255) = 184.
      // Three frames a press: two 25 ms apart, then one followed by 100 units; sent once, the
      // three are not yet a repeat.
      {"Anthem, one press",
       {[] {
          Air air(605, kBias);
          for (int i = 0; i < 3; ++i) {
            air.Mark(8000.0 / 605).Space(4000.0 / 605).Bits(NecBytes(1, 2, 21, 184), 32, 1, 3);
            air.Mark(1).Space(i < 2 ? 25000.0 / 605 : 100);
          }
          return air.durations();
        }(),
        {},
        38000},
       {{"Anthem", 1, 2, 5, -1, "Unit=1 no repeat"}}},
      // IODATAn x=0 D=21 S=42 y=0 F=0x81 C=0: 7+7+7+7+8+4 bits at 550 µs, a 108 ms period.
      {"IODATAn, two frames",
       {[] {
          Air air(550, kBias);
          const uint64_t bits = uint64_t{21} << 7 | uint64_t{42} << 14 | uint64_t{0x81} << 28;
          for (int i = 0; i < 2; ++i) NecFrame(air, bits, 40, 108000);
          return air.durations();
        }(),
        {},
        38000},
       {{"IODATAn", 21, 42, 0x81, -1, "x=0 y=0 C=0"}}},
      // G.I.4DTV D=6 F=0x2B: only D's low bits, 2, are sent. The parities with D's third bit
      // set: C0 = 1+#(0x09)+0 = 3, C1 = 1+#(0x2B)+1 = 6, C2 = 1+#(0x02)+1 = 3,
      // C3 = 1+#(0x28)+1 = 4, sent as their low bits 1, 0, 1, 0.
      {"G.I.4DTV, a device bit known by its parity",
       {[] { return Gi4dtv(0x2B, 2, 0b0101); }(), {}, 37300},
       {{"G.I.4DTV", 6, -1, 0x2B, -1, ""}}},
      // C3 flipped: no device fits the parity, which only the relaxed form leaves free.
      {"G.I.4DTV with a wrong parity bit",
       {[] { return Gi4dtv(0x2B, 2, 0b1101); }(), {}, 37300},
       {{"G.I.4DTV_relaxed", 2, -1, 0x2B, -1, "C=13"}}},
      // Emerson D=5 F=33; ScAtl-6 sends the same at 57.6 kHz, where Sampo reads it with S=58.
      {"Emerson at its carrier",
       {[] { return Emerson(5, 33); }(), {}, 36700},
       {{"Emerson", 5, -1, 33, -1, ""}}},
      {"Emerson's frames at 57.6 kHz",
       {[] { return Emerson(5, 33); }(), {}, 57600},
       {{"ScAtl-6", 5, -1, 33, -1, ""}, {"Sampo", 5, 58, 33, -1, ""}}},
      {"Emerson's frames with no carrier",
       {[] { return Emerson(5, 33); }(), {}, 0},
       {{"Emerson", 5, -1, 33, -1, "carrier unknown"}}},
      // Bose F=0x12 MSB first: 2,-3, then 00010010 and 11101101, at 500 µs.
      // Fujitsu_Aircon wOn=1 A=2 B=3 C=4 D=5 E=6, both timers off: 14 63 00 10 10 FE 09 30,
      // then 21 43 65, three zero bytes, 20 and the checksum 256 - (33 + 67 + 101 + 80) % 256
      // = 231, each byte LSB first.
      {"Fujitsu_Aircon",
       {[] {
          Air air(413, kBias);
          air.Mark(8).Space(4);
          for (const uint64_t byte : {0x14, 0x63, 0x00, 0x10, 0x10, 0xFE, 0x09, 0x30, 0x21, 0x43,
                                      0x65, 0x00, 0x00, 0x00, 0x20, 231}) {
            air.Bits(byte, 8, 1, 3);
          }
          air.Mark(1).Space(104300.0 / 413);
          return air.durations();
        }(),
        {},
        38400},
       // The air conditioners' own row reads the same bytes, after it.
       {{"Fujitsu_Aircon", -1, -1, -1, -1,
         "wOn=1 A=2 B=3 C=4 D=5 E=6 tOff=0 fOff=0 tOn=0 fOn=0 no repeat"},
        {"Fujitsu_AC", -1, -1, -1, -1,
         "state=1463001010FE093021436500000020E7 on fan 18C fan=5 swing=h"}}},
      {"Bose, two frames",
       {[] {
          Air air(500, kBias);
          for (int i = 0; i < 2; ++i) {
            air.Mark(2).Space(3).Bits(BitReverse(0x12, 8) | BitReverse(0xED, 8) << 8, 16, 1, 3);
            air.Mark(1).Space(100);
          }
          return air.durations();
        }(),
        {},
        38000},
       {{"Bose", -1, -1, 0x12, -1, ""}}},
      // Whynter F=0x12345678: a 0 bit, the 4,-4 lead-in, 32 bits MSB first, at 750 µs.
      {"Whynter",
       {[] {
          Air air(750, kBias);
          air.Mark(1).Space(1).Mark(4).Space(4).Bits(BitReverse(0x12345678, 32), 32, 1, 3);
          air.Mark(1).Space(50000.0 / 750);
          return air.durations();
        }(),
        {},
        38000},
       {{"Whynter", -1, -1, 0x12345678, -1, ""}}},
  };
  return cases;
}

TEST(NecLikeVectors, Table) { ExpectVectors(Vectors()); }

}  // namespace
}  // namespace irproto_test

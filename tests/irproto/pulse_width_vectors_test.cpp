// Pulse width rows (the F12 family, F32, Sunfire, GXB, Elunevision, pid-0003, Bryston, Somfy,
// Rs200), X10, the codes of one duration a bit (GwtS, Lutron, PCTV) and SonyDSP: frames laid
// out bit by bit from their IRP strings, as a receiver records them, and their decodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "decode_all.h"
#include "expect_decodes.h"

namespace irproto_test {
namespace {

// One symbol's durations in µs, marks positive.
struct Sym {
  double first, second;
};

// Levels in µs as sent, merged where neighbours share a level, then recorded with marks
// `biasUs` longer and spaces as much shorter.
class Wire {
 public:
  Wire& Mark(double us) { return Level(us); }
  Wire& Space(double us) { return Level(-us); }
  // `width` bits of `value`, the most significant first where `msbFirst`.
  Wire& Bits(uint64_t value, int width, bool msbFirst, Sym zero, Sym one) {
    for (int i = 0; i < width; ++i) {
      const bool bit = (value >> (msbFirst ? width - 1 - i : i)) & 1;
      const Sym& s = bit ? one : zero;
      Level(s.first);
      if (s.second != 0) Level(s.second);
    }
    return *this;
  }
  Wire& FrameStart() {
    frameStart_ = time_;
    return *this;
  }
  // Space until the frame, begun at the last FrameStart, has lasted `us`.
  Wire& SpaceUntil(double us) { return Space(us - (time_ - frameStart_)); }
  std::vector<int32_t> Recorded(int32_t biasUs, int32_t finalGapUs = 100000) const {
    std::vector<int32_t> out;
    for (size_t i = 0; i < levels_.size(); ++i) {
      const double us = levels_[i] < 0 ? -levels_[i] - biasUs : levels_[i] + biasUs;
      out.push_back(static_cast<int32_t>(us + 0.5));
    }
    if (out.size() % 2 == 1) out.push_back(0);
    out.back() = finalGapUs;
    return out;
  }

 private:
  Wire& Level(double signedUs) {
    time_ += signedUs < 0 ? -signedUs : signedUs;
    if (!levels_.empty() && (levels_.back() < 0) == (signedUs < 0)) {
      levels_.back() += signedUs;
    } else {
      levels_.push_back(signedUs);
    }
    return *this;
  }

  std::vector<double> levels_;
  double time_ = 0;
  double frameStart_ = 0;
};

// F12: D:3, S (or H):1, F:8, LSB first, 422 µs: 0 = 422/1266, 1 = 1266/422; no lead-in.
constexpr Sym kF12Zero{422, -1266}, kF12One{1266, -422};
void F12Frame(Wire& w, uint32_t d, uint32_t s, uint32_t f, double gapUs) {
  w.Bits(d, 3, false, kF12Zero, kF12One).Bits(s, 1, false, kF12Zero, kF12One);
  w.Bits(f, 8, false, kF12Zero, kF12One).Space(gapUs);
}
std::vector<int32_t> F12Frames(uint32_t d, uint32_t s, uint32_t f,
                               std::initializer_list<double> gapsUs, int32_t biasUs = 60) {
  Wire w;
  for (double gap : gapsUs) F12Frame(w, d, s, f, gap);
  return w.Recorded(biasUs);
}

// X10: 570 µs, LSB first, 0 = 1140/6840, 1 = 3990/3990; frames end on an 11 970 µs mark.
constexpr Sym kX10Zero{1140, -6840}, kX10One{3990, -3990};
// A lead-in and `bits` bits of `value`, twice.
std::vector<int32_t> X10Frames(uint32_t value, int bits) {
  Wire w;
  for (int frame = 0; frame < 2; ++frame) {
    w.Mark(3990).Space(3990).Bits(value, bits, false, kX10Zero, kX10One).Mark(11970).Space(3990);
  }
  return w.Recorded(50);
}
// X10.n F=21 N=5: F:5 and N:-4 (5 most significant bit first), then `repeats` + 1 frames of
// F:5 and ~F:5.
std::vector<int32_t> X10nFrames(int repeats) {
  constexpr Sym zero{1130, -6780}, one{3955, -3955};  // 565 µs
  Wire w;
  w.Bits(21, 5, false, zero, one).Bits(5, 4, true, zero, one).Mark(11865).Space(3955);
  for (int frame = 0; frame <= repeats; ++frame) {
    w.Mark(3955).Space(3955).Bits(21, 5, false, zero, one).Bits(~21u, 5, false, zero, one);
    w.Mark(11865).Space(3955);
  }
  return w.Recorded(50);
}

// Sony frames at 600 µs: 2400/600, then 0 = 600/600, 1 = 1200/600, LSB first, a 45 ms period.
constexpr Sym kSonyZero{600, -600}, kSonyOne{1200, -600};
// SonyDSP F=0x2A: 96:8 18:7 three times, then 195:8, 81:8, F:8, (F^145):8 11:7.
Wire SonyDsp() {
  Wire w;
  const auto frame = [&w](std::initializer_list<std::pair<uint32_t, int>> fields) {
    w.FrameStart().Mark(2400).Space(600);
    for (const auto& [value, width] : fields) w.Bits(value, width, false, kSonyZero, kSonyOne);
    w.SpaceUntil(45000);
  };
  for (int i = 0; i < 3; ++i) frame({{96, 8}, {18, 7}});
  frame({{195, 8}});
  frame({{81, 8}});
  frame({{0x2A, 8}});
  frame({{0x2A ^ 145, 8}, {11, 7}});
  return w;
}

const std::vector<Vector>& Vectors() {
  // One F12 frame and the final gap.
  static const std::vector<int32_t> kF12Lone = F12Frames(5, 0, 0x3C, {33760});
  // GwtS D=144 F=0x60 CRC=166, 417 µs cells, a 0 a mark, LSB first: start 0, D 00001001, then
  // 1:2 (10: a stop bit and the next start bit), F 00000110, 10, CRC 01100101, stop 1.
  static const std::vector<int32_t> kGwts = [] {
    Wire w;
    for (int cells : {5, -1, 2, -2, 6, -2, 1, -1, 2, -2, 2, -1, 1, -2}) {
      if (cells > 0) w.Mark(417.0 * cells);
      if (cells < 0) w.Space(-417.0 * cells);
    }
    return w.Recorded(40);
  }();
  // Lutron X=0x5A0F3C, 2300 µs cells, a 1 a mark, MSB first: 255:8, then 0101 1010 0000 1111
  // 0011 1100 and 0:4, twice.
  static const std::vector<int32_t> kLutron = [] {
    Wire w;
    for (int frame = 0; frame < 2; ++frame) {
      for (int cells : {8, -1, 1, -1, 2, -1, 1, -5, 4, -2, 4, -6}) {
        if (cells > 0) w.Mark(2300.0 * cells);
        if (cells < 0) w.Space(-2300.0 * cells);
      }
    }
    return w.Recorded(60);
  }();
  // PCTV D=0x12 F=0xF0, 832 µs cells, a 1 a mark, LSB first: 2, -8, 1, D 01001000, F 00001111,
  // 2, then 100 ms.
  static const std::vector<int32_t> kPctv = [] {
    Wire w;
    w.Mark(1664).Space(6656).Mark(832);
    w.Bits(0x12, 8, false, {-832, 0}, {832, 0}).Bits(0xF0, 8, false, {-832, 0}, {832, 0});
    w.Mark(1664).Space(100000);
    return w.Recorded(50);
  }();
  // Rs200 H1=2 H2=3 H3=1 H4=4 D=5 F=1 at 35.7 kHz, MSB first, 0 = 50p/-120p, 1 = 21p/-120p:
  // 25:6, H4-1 = 11, H3-1 = 00, H2-1 = 10, H1-1 = 01, P = ~(#4 + #1) = 1, D-1 = 100, F = 01,
  // 0:2, sum = 9 + 12 + 9 + 12 + 4 = 46, of which 4 bits 1110; then 1160p.
  static const std::vector<int32_t> kRs200 = [] {
    const double p = 1e6 / 35700;
    const Sym zero{50 * p, -120 * p}, one{21 * p, -120 * p};
    Wire w;
    for (int frame = 0; frame < 2; ++frame) {
      w.Bits(0b011001'11'00'10'01'1'100'01'00'1110, 26, true, zero, one).Space(1160 * p);
    }
    return w.Recorded(50);
  }();
  // The same with the checksum's low bit set in both frames.
  static const std::vector<int32_t> kRs200BadSum = [] {
    std::vector<int32_t> v = kRs200;
    v[50] = v[48];
    v[102] = v[100];
    return v;
  }();
  // Somfy F=2 D=1, C = 4 F + D + 3 = 12: 2072/484, F 01, D 100, C 0011, LSB first, 0 =
  // 308/881, 1 = 669/520; 2.3 ms.
  static const std::vector<int32_t> kSomfy = [] {
    Wire w;
    for (int frame = 0; frame < 2; ++frame) {
      w.Mark(2072).Space(484).Bits(2 | 1 << 2 | 12 << 5, 9, false, {308, -881}, {669, -520});
      w.Space(2300);
    }
    return w.Recorded(40);
  }();
  // Sunfire D=9 F=0x35: 8928/4464, D 1001, F 00110101, ~D 0110, ~F 11001010, MSB first, 0 =
  // 558/558, 1 = 1674/558; 18.4 ms.
  static const std::vector<int32_t> kSunfire = [] {
    Wire w;
    for (int frame = 0; frame < 2; ++frame) {
      w.Mark(8928).Space(4464).Bits(0x9'35'6'CA, 24, true, {558, -558}, {1674, -558});
      w.Space(18414);
    }
    return w.Recorded(50);
  }();
  // GXB D=6 F=0x81, parity P = 1 - #F % 2 = 1: 520/520, D 0110, F 10000001, P 1, MSB first,
  // 0 = 520/1560, 1 = 1560/520; a 520 µs mark, then a 100 ms period.
  const auto gxb = [](uint32_t p) {
    Wire w;
    for (int frame = 0; frame < 2; ++frame) {
      w.FrameStart().Mark(520).Space(520);
      w.Bits(6 << 9 | 0x81 << 1 | p, 13, true, {520, -1560}, {1560, -520});
      w.Mark(520).SpaceUntil(100000);
    }
    return w.Recorded(50);
  };
  static const std::vector<int32_t> kGxb = gxb(1), kGxbBadParity = gxb(0);
  // Elunevision F=0x42, unmodulated: 3580/1074, D 0xF48080 and F 01000010, MSB first, 0 =
  // 358/1074, 1 = 1074/358; 2.5 ms.
  static const std::vector<int32_t> kElunevision = [] {
    Wire w;
    for (int frame = 0; frame < 2; ++frame) {
      w.Mark(3580).Space(1074).Bits(0xF48080'42, 32, true, {358, -1074}, {1074, -358});
      w.Space(2506);
    }
    return w.Recorded(30);
  }();
  // pid-0003 F=0x0F: F 11110000, ~F 00001111, LSB first, 0 = 778/778, 1 = 1167/389; 102 ms.
  static const std::vector<int32_t> kPid0003 = [] {
    Wire w;
    for (int frame = 0; frame < 2; ++frame) {
      w.FrameStart().Bits(0xF00F, 16, false, {778, -778}, {1167, -389}).SpaceUntil(102000);
    }
    return w.Recorded(50);
  }();
  // Bryston D=0x155 F=0x0A: D:10, F:8, LSB first, 0 = 315/1890, 1 = 1890/315; 18 ms.
  static const std::vector<int32_t> kBryston = [] {
    Wire w;
    for (int frame = 0; frame < 2; ++frame) {
      w.Bits(0x155 | 0x0A << 10, 18, false, {315, -1890}, {1890, -315}).Space(18000);
    }
    return w.Recorded(50);
  }();
  // F32 D=1 S=2 F=0xC3 E=4, MSB first; 100 ms.
  static const std::vector<int32_t> kF32 = [] {
    Wire w;
    for (int frame = 0; frame < 2; ++frame) {
      w.Bits(0x01'02'C3'04, 32, true, kF12Zero, kF12One).Space(100000);
    }
    return w.Recorded(60);
  }();
  static const std::vector<int32_t> kSonyDsp = SonyDsp().Recorded(50);
  // The last frame without its last mark, a 0: the bit before it runs into the final gap.
  static const std::vector<int32_t> kSonyDspCut = [] {
    std::vector<int32_t> v = kSonyDsp;
    v.resize(v.size() - 2);
    v.back() = 100000;
    return v;
  }();

  static const std::vector<Vector> cases = {
      // F12: the spacing of the frames names the row.
      {"F12, two pairs 33.8 ms apart",
       {F12Frames(5, 0, 0x3C, {33760, 33760, 33760, 33760}), {}, 37900},
       {{"F12", 5, 0, 60, -1, ""}}},
      {"F12, a pair and half a pair",
       {F12Frames(5, 1, 0x3C, {33760, 33760, 33760}), {}, 37900},
       {{"F12", 5, 1, 60, -1, ""}}},
      {"F12x, frames 6.75 ms apart, the last read as the ending",
       {F12Frames(2, 1, 0x81, {6752, 6752, 6752, 6752, 6752}), {}, 38000},
       {{"F12x", 2, 1, 129, -1, "E=129"}}},
      {"F12x, a release frame of its own",
       {[] {
          Wire w;
          F12Frame(w, 2, 1, 0x81, 6752);
          F12Frame(w, 2, 1, 0x81, 6752);
          F12Frame(w, 2, 1, 0x7E, 6752);
          return w.Recorded(60);
        }(),
        {},
        38000},
       {{"F12x", 2, 1, 129, -1, "E=126"}}},
      {"F12 frame alone", {kF12Lone, {}, 37900}, {{"F12_relaxed", 5, 0, 60, -1, "no repeat"}}},
      {"F12-0, a pair 14.3 ms apart",
       {F12Frames(2, 0, 0xA5, {14348, 100000}), {}, 37900},
       {{"F12-0", 2, -1, 165, -1, ""}}},
      {"a pair 14.3 ms apart with the fourth bit set is no F12-0",
       {F12Frames(2, 1, 0xA5, {14348, 100000}), {}, 37900},
       {{"F12x", 2, 1, 165, -1, "E=165 no repeat"}}},
      {"F12-1, two pairs",
       {F12Frames(7, 1, 0x01, {14348, 37136, 14348, 100000}), {}, 37900},
       {{"F12-1", 7, -1, 1, -1, "no repeat"}}},
      {"F12-1, its four frames twice, 50 ms apart",
       {F12Frames(7, 1, 0x01, {14348, 37136, 14348, 50000, 14348, 37136, 14348, 100000}),
        {},
        37900},
       {{"F12-1", 7, -1, 1, -1, ""}}},
      // As learned from a fan: long marks short and the short space of a 1 long.
      {"F12x with a learner's skewed pulses",
       {F12Frames(3, 1, 0x81, {7085, 7085, 7085}, -70), {}, 38000},
       {{"F12x", 3, 1, 129, -1, "E=129"}}},
      {"F32", {kF32, {}, 37900}, {{"F32", 1, 2, 0xC3, 0xC3, "E=4"}}},
      {"Sunfire", {kSunfire, {}, 38000}, {{"Sunfire", 9, -1, 0x35, 0x35, ""}}},
      {"GXB", {kGxb, {}, 38300}, {{"GXB", 6, -1, 0x81, 0x81, ""}}},
      {"GXB with the wrong parity", {kGxbBadParity, {}, 38300}, {}},
      {"Elunevision, unmodulated",
       {kElunevision, {}, 0},
       {{"Elunevision", -1, -1, 0x42, 0x42, ""}}},
      {"pid-0003", {kPid0003, {}, 40200}, {{"pid-0003", -1, -1, 15, -1, ""}}},
      {"Bryston", {kBryston, {}, 38000}, {{"Bryston", 0x155, -1, 10, -1, ""}}},
      {"Somfy", {kSomfy, {}, 35700}, {{"Somfy", 1, -1, 2, -1, ""}}},
      {"Rs200, each house digit from its own field",
       {kRs200, {}, 35700},
       {{"Rs200", 5, -1, 1, -1, "H4=4 H3=1 H2=3 H1=2"}}},
      {"Rs200 with a wrong checksum", {kRs200BadSum, {}, 35700}, {}},
      // X10
      {"X10-device D=9: 1001, 0, 0110, 1",
       {X10Frames(9 | 0 << 4 | 6 << 5 | 1 << 9, 10), {}, 38400},
       {{"X10-device", 9, -1, -1, -1, ""}}},
      {"X10-command C=12: 0011, 1, 1100, 0",
       {X10Frames(12 | 1 << 4 | 3 << 5, 10), {}, 38400},
       {{"X10-command", -1, -1, -1, -1, "C=12"}}},
      {"X10-house H=3: 1100, 0011",
       {X10Frames(3 | 12 << 4, 8), {}, 38400},
       {{"X10-house", -1, -1, -1, -1, "H=3"}}},
      {"X10.n, a first frame and two repeats",
       {X10nFrames(2), {}, 40800},
       {{"X10.n", -1, -1, 21, -1, "N=5"}}},
      {"X10.n without a repeat is no decode", {X10nFrames(0), {}, 40800}, {}},
      // One duration a bit
      {"GwtS", {kGwts, {}, 38000}, {{"GwtS", 144, -1, 0x60, -1, "CRC=166"}}},
      {"Lutron, two frames, the second run on from the first",
       {kLutron, {}, 40000},
       {{"Lutron", -1, -1, -1, -1, "X=5902140"}}},
      {"PCTV", {kPctv, {}, 38400}, {{"PCTV", 0x12, -1, 0xF0, -1, ""}}},
      // SonyDSP: F=0x2A, code value 0x54 as Sony's 8-bit executors take it.
      {"SonyDSP", {kSonyDsp, {}, 40000}, {{"SonyDSP", -1, -1, 0x2A, 0x54, ""}}},
      {"SonyDSP losing its last mark",
       {kSonyDspCut, {}, 40000},
       {{"SonyDSP_relaxed", -1, -1, 0x2A, 0x54, ""}}},
  };
  return cases;
}

TEST(PulseWidthVectors, FramesLaidOutByHand) { ExpectVectors(Vectors()); }

}  // namespace
}  // namespace irproto_test

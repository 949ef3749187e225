// Codings of four and sixteen symbols: DirecTV, Nokia's RC-MM forms, Xiaomi, Epson, XMP and
// Velodyne, as captures written out from their IRP strings, with the decode each must give.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "decode_all.h"
#include "decodeir.h"
#include "expect_decodes.h"

namespace irproto_test {
namespace {

// A mark and a space per symbol, in µs, as a bitspec gives them.
struct Pair {
  int32_t mark, space;
};

// The symbols' durations, appended to `out`.
void Add(std::vector<int32_t>& out, const Pair* coding, std::initializer_list<int> symbols) {
  for (int s : symbols) out.insert(out.end(), {coding[s].mark, coding[s].space});
}
void Add(std::vector<int32_t>& out, std::initializer_list<int32_t> durations) {
  out.insert(out.end(), durations);
}

// As a receiver hands it over: marks longer by `bias` µs, spaces shorter by as much.
std::vector<int32_t> Received(std::vector<int32_t> v, int32_t bias) {
  for (size_t i = 0; i < v.size(); ++i) v[i] += i % 2 == 0 ? bias : -bias;
  return v;
}

std::vector<int32_t> Concat(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// <1,-1|1,-2|2,-1|2,-2> at 600 µs.
constexpr Pair kDirecTvSymbols[] = {{600, 600}, {600, 1200}, {1200, 600}, {1200, 1200}};
// <6,-10|6,-16|6,-22|6,-28> in periods of 36 kHz.
constexpr Pair kRcMmSymbols[] = {{167, 278}, {167, 444}, {167, 611}, {167, 778}};
// <2,-2|2,-3|2,-4|2,-5> at 290 µs.
constexpr Pair kXiaomiSymbols[] = {{580, 580}, {580, 870}, {580, 1160}, {580, 1450}};
// <2,-1|1,-2|1,-1|2,-2> at 577 µs.
constexpr Pair kEpsonSymbols[] = {{1154, 577}, {577, 1154}, {577, 577}, {1154, 1154}};
// A 210 µs mark and 760 + 136 n µs, but 1449 for 5, as the bitspec writes them.
constexpr Pair kNibbleSymbols[] = {{210, 760},  {210, 896},  {210, 1032}, {210, 1168},
                                   {210, 1304}, {210, 1449}, {210, 1576}, {210, 1712},
                                   {210, 1848}, {210, 1984}, {210, 2120}, {210, 2256},
                                   {210, 2392}, {210, 2528}, {210, 2664}, {210, 2800}};

// DirecTV D=5 F=0x9C, checksum C = 7*2 + 5*1 + 3*3 + 0 = 28 -> 12: two bits a symbol, MSB first.
// D 01 01, F 10 01 11 00, C 11 00; the first frame's lead-in mark is 6000, a repeat's 3000;
// frames end with a 600 µs mark and the gap.
std::vector<int32_t> DirecTv(int32_t gap) {
  std::vector<int32_t> v;
  for (int32_t leadIn : {6000, 3000}) {
    Add(v, {leadIn, 1200});
    Add(v, kDirecTvSymbols, {1, 1, 2, 1, 3, 0, 3, 0});
    Add(v, {600, gap});
  }
  return Received(v, 60);
}

const std::vector<Vector>& Vectors() {
  static const std::vector<int32_t> kDirecTv30 = DirecTv(30000);
  static const std::vector<int32_t> kDirecTv9 = DirecTv(9000);
  // A 6 ms gap is no 9 ms form's lead-out: at least 7 ms.
  static const std::vector<int32_t> kDirecTv6 = DirecTv(6000);
  // The same with C = 13: the last symbol reads 01.
  static const std::vector<int32_t> kDirecTvBadSum = [] {
    std::vector<int32_t> v = kDirecTv30;
    v[17] = 1140;
    v[37] = 1140;
    return v;
  }();
  // Nokia32 D=0x5A S=0x0F T=1 X=0x23 F=0xC6: a 15,-10 lead-in, then D 01 01 10 10, S 00 00 11
  // 11, T and X 1 0100011 as 10 10 00 11, F 11 00 01 10, MSB first, a 6-period stop mark and
  // frames 100 ms apart. T stays 1 while the key is held.
  static const std::vector<int32_t> kNokia32 = [] {
    std::vector<int32_t> frame = {417, 278};
    Add(frame, kRcMmSymbols, {1, 1, 2, 2, 0, 0, 3, 3, 2, 2, 0, 3, 3, 0, 1, 2});
    int32_t length = 0;
    for (int32_t d : frame) length += d;
    Add(frame, {167, 100000 - length - 167});
    return Received(Concat(frame, frame), 30);
  }();
  // Nokia12 D=0xA F=0x3C: D 10 10, F 00 11 11 00.
  static const std::vector<int32_t> kNokia12 = [] {
    std::vector<int32_t> v = {417, 278};
    Add(v, kRcMmSymbols, {2, 2, 0, 3, 3, 0});
    Add(v, {167, 95000});
    return Received(v, 30);
  }();
  // Nokia D=1 S=2 F=3: 00 00 00 01, 00 00 00 10, 00 00 00 11.
  static const std::vector<int32_t> kNokia = [] {
    std::vector<int32_t> v = {417, 278};
    Add(v, kRcMmSymbols, {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3});
    Add(v, {167, 93000});
    return Received(v, 30);
  }();
  // Xiaomi D=0x12 F=0x34, C = 1^2^3^4 = 4: a 1000 µs mark and 580 space, D 00 01 00 10, F 00 11
  // 01 00, C 01 00, a 580 mark: 16080 µs, sent every 30 ms.
  static const std::vector<int32_t> kXiaomi = [] {
    std::vector<int32_t> frame = {1000, 580};
    Add(frame, kXiaomiSymbols, {0, 1, 0, 2, 0, 3, 1, 0, 1, 0});
    Add(frame, {580, 30000 - 16080});
    return Received(Concat(frame, frame), 50);
  }();
  // The same with C = 5 in both frames: their last symbols read 01.
  static const std::vector<int32_t> kXiaomiBadSum = [] {
    std::vector<int32_t> v = kXiaomi;
    v[21] = 820;
    v[45] = 820;
    return v;
  }();
  // Epson D=0x2C T1=1 OBC=0x15 T2=2 S=0x83, LSB first, the first bit of a pair a symbol's low
  // bit: D 0 3 2 0, T1 1, OBC 1 1 1, T2 2, S 3 0 0 2, after a 4,-1 lead-in; a stop mark and 75 ms.
  // The closing frame has ~F1 and ~F2 in their place: F1=3 as 0, F2=0 as 3, and 250 ms.
  const auto epson = [](int t1, int t2, int32_t gap) {
    std::vector<int32_t> v = {2308, 577};
    Add(v, kEpsonSymbols, {0, 3, 2, 0, t1, 1, 1, 1, t2, 3, 0, 0, 2});
    Add(v, {577, gap});
    return Received(v, 40);
  };
  static const std::vector<int32_t> kEpsonHeld = epson(1, 2, 75000);
  static const std::vector<int32_t> kEpsonClosing = epson(0, 3, 250000);
  // XMP S=0x21 OEM=0x44 D=0x1B F=0x3A5C. C1 = -(2+1 + 15 + 4+4 + 1+11) = -38 -> 10, so the first
  // half is 2 A 1 F 4 4 1 B; C2 = -(2+1 + T + 3+10+5+12): 15 with T = 0, 7 with T = 8, so the
  // second half is 2 F 0 1 3 A 5 C, and 2 7 8 1 3 A 5 C on repeats. A 210 µs mark ends each
  // half, then 13.8 ms, or the frame's 80.4 ms.
  const auto xmp = [](std::initializer_list<int> second) {
    std::vector<int32_t> v;
    Add(v, kNibbleSymbols, {2, 0xA, 1, 0xF, 4, 4, 1, 0xB});
    Add(v, {210, 13800});
    Add(v, kNibbleSymbols, second);
    Add(v, {210, 80400});
    return v;
  };
  static const std::vector<int32_t> kXmp =
      Received(Concat(xmp({2, 0xF, 0, 1, 3, 0xA, 5, 0xC}), xmp({2, 7, 8, 1, 3, 0xA, 5, 0xC})), 40);
  // F=0x3A00, an 8-bit 0x3A in the high byte: C2 = -(3 + T + 3+10) is 0 with T = 0, 8 with 8.
  static const std::vector<int32_t> kXmp1 =
      Received(Concat(xmp({2, 0, 0, 1, 3, 0xA, 0, 0}), xmp({2, 8, 8, 1, 3, 0xA, 0, 0})), 40);
  // The first frame with the repeat's C2: right for T = 8, wrong for its own T = 0.
  static const std::vector<int32_t> kXmpBadFirst =
      Received(Concat(xmp({2, 7, 0, 1, 3, 0xA, 5, 0xC}), xmp({2, 7, 8, 1, 3, 0xA, 5, 0xC})), 40);
  // Velodyne S=0x21 D=7 F=0x3C: C = (8 + 1+2 + 15 + 7 + T + 12+3) & 15 is 0 with T = 0, 8 with
  // T = 8, sent complemented: 2 F 1 F 7 0 3 C, then 2 7 1 F 7 8 3 C; a 210 mark and 79 ms.
  static const std::vector<int32_t> kVelodyne = [] {
    std::vector<int32_t> v;
    Add(v, kNibbleSymbols, {2, 0xF, 1, 0xF, 7, 0, 3, 0xC});
    Add(v, {210, 79000});
    Add(v, kNibbleSymbols, {2, 7, 1, 0xF, 7, 8, 3, 0xC});
    Add(v, {210, 79000});
    return Received(v, 40);
  }();
  static const std::vector<Vector> cases = {
      // DirecTV: the carrier within 1 kHz and the gap name the form.
      {"DirecTV, 30 ms gaps, a measured 38.4 kHz",
       {kDirecTv30, {}, 38400},
       {{"DirecTV_P3", 5, -1, 0x9C, 0x9C, ""}}},
      {"DirecTV, 30 ms gaps, 40 kHz",
       {kDirecTv30, {}, 40000},
       {{"DirecTV_P1", 5, -1, 0x9C, 0x9C, ""}}},
      {"DirecTV, 30 ms gaps, 57 kHz",
       {kDirecTv30, {}, 57000},
       {{"DirecTV_P5", 5, -1, 0x9C, 0x9C, ""}}},
      {"DirecTV, 9 ms gaps, a measured 37.6 kHz",
       {kDirecTv9, {}, 37600},
       {{"DirecTV_P2", 5, -1, 0x9C, 0x9C, ""}}},
      {"DirecTV, 9 ms gaps, 40 kHz",
       {kDirecTv9, {}, 40000},
       {{"DirecTV_P0", 5, -1, 0x9C, 0x9C, ""}}},
      {"DirecTV, 9 ms gaps, 57 kHz",
       {kDirecTv9, {}, 57000},
       {{"DirecTV_P4", 5, -1, 0x9C, 0x9C, ""}}},
      {"DirecTV, 9 ms gaps, 58.5 kHz: no form's carrier", {kDirecTv9, {}, 58500}, {}},
      {"DirecTV, 6 ms gaps: too short for a lead-out", {kDirecTv6, {}, 38400}, {}},
      {"DirecTV with no carrier given",
       {kDirecTv30, {}, 0},
       {{"DirecTV_P3", 5, -1, 0x9C, 0x9C, "carrier unknown"}}},
      {"DirecTV at a learner's 38 kHz, the default forms' own",
       {kDirecTv30, {}, 38000},
       {{"DirecTV_P3", 5, -1, 0x9C, 0x9C, ""}}},
      {"DirecTV, 9 ms gaps, with no carrier given",
       {kDirecTv9, {}, 0},
       {{"DirecTV_P2", 5, -1, 0x9C, 0x9C, "carrier unknown"}}},
      {"DirecTV with a wrong checksum", {kDirecTvBadSum, {}, 38400}, {}},
      // Two bits a symbol, fields across symbols.
      {"Nokia32, T and X sharing symbols",
       {kNokia32, {}, 36000},
       {{"Nokia32", 0x5A, 0x0F, 0xC6, -1, "T=1 X=35"}}},
      {"Nokia32 first frame only",
       {std::vector<int32_t>(kNokia32.begin(), kNokia32.begin() + 36), {}, 36000},
       {{"Nokia32", 0x5A, 0x0F, 0xC6, -1, "T=1 X=35 no repeat"}}},
      {"Nokia12", {kNokia12, {}, 36000}, {{"Nokia12", 0xA, -1, 0x3C, -1, "no repeat"}}},
      {"Nokia", {kNokia, {}, 36000}, {{"Nokia", 1, 2, 3, -1, "no repeat"}}},
      {"Xiaomi", {kXiaomi, {}, 36000}, {{"Xiaomi", 0x12, -1, 0x34, -1, ""}}},
      {"Xiaomi with a wrong checksum", {kXiaomiBadSum, {}, 36000}, {}},
      // Epson sends its closing frame as the key is let go.
      {"Epson, two frames held",
       {Concat(kEpsonHeld, kEpsonHeld), {}, 38400},
       {{"Epson", 0x2C, 0x83, 0x15, -1, "T1=1 T2=2"}}},
      {"Epson, held and closing frames",
       {Concat(Concat(kEpsonHeld, kEpsonHeld), kEpsonClosing), {}, 38400},
       {{"Epson", 0x2C, 0x83, 0x15, -1, "T1=1 T2=2"}}},
      {"Epson, one frame",
       {kEpsonHeld, {}, 38400},
       {{"Epson", 0x2C, 0x83, 0x15, -1, "T1=1 T2=2 no repeat"}}},
      // Sixteen symbols: nibbles with their checksums, a T nibble that changes them on repeats.
      {"XMP, first frame and a repeat",
       {kXmp, {}, 38000},
       {{"XMP", 0x1B, 0x21, 0x3A5C, -1, "OEM=68"}}},
      {"XMP-1: F in the high byte",
       {kXmp1, {}, 38000},
       {{"XMP-1", 0x1B, 0x21, 0x3A, 0x3A, "OEM=68"}}},
      {"XMP whose first frame has its repeat's checksum", {kXmpBadFirst, {}, 38000}, {}},
      {"Velodyne, first frame and a repeat",
       {kVelodyne, {}, 38000},
       {{"Velodyne", 7, 0x21, 0x3C, -1, ""}}},
  };
  return cases;
}

TEST(MultiSymbolVectors, CapturesAsNumbers) { ExpectVectors(Vectors()); }

// The field's names for the default DirecTV form and for Nokia32 answer for them.
TEST(MultiSymbolVectors, OtherNames) {
  EXPECT_EQ(ProtocolSupportLevel("DirecTV"), DECODEIR_DECODES_AND_RENDERS);
  EXPECT_EQ(ProtocolSupportLevel("RCMM32"), DECODEIR_DECODES_AND_RENDERS);
  EXPECT_EQ(ProtocolSupportLevel("DirecTV_P3"), DECODEIR_DECODES_AND_RENDERS);
  EXPECT_EQ(ProtocolSupportLevel("DirecTV_P9"), DECODEIR_UNSUPPORTED);
}

}  // namespace
}  // namespace irproto_test

// The makers' biphase codes, the four-phase and pulse-position codes and the RC6 modes, as
// half-cells written out by hand from their IRP strings: checksums over values that change
// from frame to frame, start and stop frames, carriers that name the row, and the names each
// row answers to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_all.h"
#include "decodeir.h"
#include "expect_decodes.h"
#include "irproto/encoder.h"

namespace irproto_test {
namespace {

// Levels as a remote sends them: neighbours of one level reach the receiver as one duration.
class Cells {
 public:
  explicit Cells(double unitUs) : unitUs_(unitUs) {}

  Cells& Mark(double units) { return MarkUs(units * unitUs_); }
  Cells& Space(double units) { return SpaceUs(units * unitUs_); }
  Cells& MarkUs(double us) { return Level(true, us); }
  Cells& SpaceUs(double us) { return Level(false, us); }
  // Bits in the order sent, '0' and '1' (blanks ignored), each two half-cells of one unit: a 1
  // mark then space where `oneMarkFirst`, else space then mark.
  Cells& Bits(const char* bits, bool oneMarkFirst) {
    for (const char* c = bits; *c != '\0'; ++c) {
      if (*c != '0' && *c != '1') continue;
      const bool markFirst = (*c == '1') == oneMarkFirst;
      Level(markFirst, unitUs_).Level(!markFirst, unitUs_);
    }
    return *this;
  }
  // The space that ends a frame begun at the last Gap, so that it lasts `us` in all.
  Cells& SpaceUntil(double us) { return SpaceUs(us - (time_ - frameStart_)).Gap(); }
  Cells& Gap() {
    frameStart_ = time_;
    return *this;
  }
  std::vector<int32_t> durations() const {
    std::vector<int32_t> out;
    for (double d : levels_) out.push_back(static_cast<int32_t>(d + 0.5));
    return out;
  }

 private:
  Cells& Level(bool mark, double us) {
    time_ += us;
    if (!levels_.empty() && (levels_.size() % 2 == 1) == mark) {
      levels_.back() += us;
    } else {
      levels_.push_back(us);
    }
    return *this;
  }

  double unitUs_;
  double time_ = 0;
  double frameStart_ = 0;
  std::vector<double> levels_;  // the first a mark
};

// RC6 polarity (a 1 is mark then space) and RC5's.
constexpr bool kOneMarkFirst = true;
constexpr bool kZeroMarkFirst = false;

std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// AdNotam D=5 F=9: the cells 1,-2,1, then 000101 and 001001 with RC5's polarity, 114 ms on.
std::vector<int32_t> AdNotam() {
  return Cells(895)
      .Mark(1)
      .Space(2)
      .Mark(1)
      .Bits("000101 001001", kZeroMarkFirst)
      .SpaceUntil(114000)
      .durations();
}

// Amino D=3 F=5: D 0011, 1:1, T, 1:2 as 01, 0:8, F, 15:4, C. C = (3 + 4T + 9 + 5 + 0 + 15) & 15 is
// 4 in the first frame (T=1) and 0 in the repeats (T=0).
std::vector<int32_t> Amino(bool first, const char* checksum) {
  Cells c(268);
  c.Mark(7).Space(6).Mark(3).Bits("0011 1", kOneMarkFirst).Bits(first ? "1" : "0", kOneMarkFirst);
  c.Bits("01 00000000 00000101 1111", kOneMarkFirst).Bits(checksum, kOneMarkFirst);
  return c.Space(79000 / 268.0).Gap().durations();
}

// Blaupunkt D=5 F=33: the start and stop frame 1023:10, and data frames 1:1, F 100001 and
// D 101, LSB first.
std::vector<int32_t> BlaupunktStartStop() {
  return Cells(512).Mark(1).Space(5).Bits("1111111111", kOneMarkFirst).Space(44).durations();
}
std::vector<int32_t> BlaupunktData() {
  return Cells(512).Mark(1).Space(5).Bits("1 100001 101", kOneMarkFirst).Space(236).durations();
}

// CanalSat D=3 S=4 F=5: T is 0 in the first frame, 1 in the repeats.
std::vector<int32_t> CanalSat(bool first) {
  Cells c(250);
  c.Mark(1).Space(1).Bits("0000011 000100", kOneMarkFirst).Bits(first ? "0" : "1", kOneMarkFirst);
  return c.Bits("0 0000101", kOneMarkFirst).SpaceUs(89000).durations();
}

// Humax 4Phase D=3 S=5 F=9, two bits a symbol: 00 = -2,2, 01 = -3,1, 10 = 1,-3, 11 = 2,-2.
// D 000011, S 000101, T (0 first, 1 after), F 0001001, ~F:1 0 make the symbols
// 00 00 11 00 01 01 0T 00 01 00 10.
std::vector<int32_t> Humax(bool first) {
  Cells c(105);
  auto symbols = [&c](std::string pairs) {
    std::erase(pairs, ' ');
    const double units[4][2] = {{-2, 2}, {-3, 1}, {1, -3}, {2, -2}};
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
      for (double u : units[(pairs[i] - '0') * 2 + (pairs[i + 1] - '0')]) {
        if (u > 0) c.Mark(u);
        if (u < 0) c.Space(-u);
      }
    }
  };
  c.Mark(2).Space(2);
  symbols("00 00 11 00 01 01");
  symbols(first ? "00" : "01");
  symbols("00 01 00 10");
  return c.SpaceUntil(95000).durations();
}

// Grundig16 D=3 F=5 T=1, two bits a symbol by where the mark falls: 00 = -4,2,
// 01 = -3,1,-1,1, 10 = -2,1,-2,1, 11 = -1,1,-3,1. T 1, F 00000101, D 0000011 make
// 10 00 00 10 10 00 00 11.
std::vector<int32_t> Grundig16() {
  Cells c(578);
  c.MarkUs(806).SpaceUs(2960).MarkUs(1346);
  c.Space(2).Mark(1).Space(2).Mark(1);             // 10
  c.Space(4).Mark(2).Space(4).Mark(2);             // 00 00
  c.Space(2).Mark(1).Space(2).Mark(1);             // 10
  c.Space(2).Mark(1).Space(2).Mark(1);             // 10
  c.Space(4).Mark(2).Space(4).Mark(2);             // 00 00
  c.Space(1).Mark(1).Space(3).Mark(1).Space(100);  // 11
  return c.durations();
}

// Solidtek16 D=3 F=100, LSB first, 0 = 624 space then 468 mark, 1 = 468 mark then 624 space:
// 0:1, D 1100, F 0010011, S, C:4, 1:1, where C = 4 + 6 + 8S is 10 (sent 0101) in the first
// frame, S=0, and 18 (sent 0100, its low bits) in the two after it, S=1.
std::vector<int32_t> Solidtek16(bool first, const char* checksum) {
  Cells c(1);
  auto bits = [&c](const char* b) {
    for (const char* p = b; *p != '\0'; ++p) {
      if (*p == '1') c.MarkUs(468).SpaceUs(624);
      if (*p == '0') c.SpaceUs(624).MarkUs(468);
    }
  };
  c.MarkUs(1820).SpaceUs(590);
  bits("0 1100 0010011");
  bits(first ? "0" : "1");
  bits(checksum);
  bits("1");
  return c.SpaceUs(143000).durations();
}

// OrtekMCE D=3 F=5 with RC5's polarity, LSB first: P is 0 in the first frame and 1 in the
// held ones, and C = 3 + #D + #P + #F is 7 and 8: D 11000, P, F 101000, C.
std::vector<int32_t> Ortek(bool first) {
  Cells c(480);
  c.Mark(4).Space(1).Bits("11000", kZeroMarkFirst).Bits(first ? "00" : "10", kZeroMarkFirst);
  c.Bits("101000", kZeroMarkFirst).Bits(first ? "1110" : "0001", kZeroMarkFirst);
  return c.SpaceUs(48000).durations();
}

// Zaptor D=3 S=4 F=5 E=2, held: T=0, and C = (3 + 0 + 4 + 0 + 8T + 5 + 0 + 2) & 15 is 14.
std::vector<int32_t> Zaptor() {
  Cells c(330);
  c.Mark(8).Space(6).Mark(2).Bits("00000011 0 0000100 00000101 0010 1110", kOneMarkFirst);
  return c.SpaceUs(74000).durations();
}

// NRC16 D=3 F=5, LSB first: start and stop frames 1:1, 254:8, 127:7; data 1:1, F, D.
std::vector<int32_t> Nrc16StartStop() {
  return Cells(500)
      .Mark(1)
      .Space(5)
      .Bits("1 01111111 1111111", kOneMarkFirst)
      .SpaceUs(15000)
      .durations();
}
std::vector<int32_t> Nrc16Data() {
  return Cells(500)
      .Mark(1)
      .Space(5)
      .Bits("1 10100000 1100000", kOneMarkFirst)
      .SpaceUs(110000)
      .durations();
}

// RC6 of mode M=3, D=4, F=12, T=1: the leader, the start bit, 011, the double-width trailer.
std::vector<int32_t> Rc6Mode3() {
  Cells c(444);
  c.Mark(6).Space(2).Bits("1 011", kOneMarkFirst).Mark(2).Space(2);
  return c.Bits("00000100 00001100", kOneMarkFirst).SpaceUntil(107000).durations();
}

TEST(BiphaseMakersVectors, Table) {
  const std::vector<int32_t> amino = Join({Amino(true, "0100"), Amino(false, "0000")});
  const std::vector<int32_t> blaupunkt =
      Join({BlaupunktStartStop(), BlaupunktData(), BlaupunktData(), BlaupunktStartStop()});
  const std::vector<Vector> cases = {
      {"AdNotam", {AdNotam(), AdNotam(), 35700}, {{"AdNotam", 5, -1, 9, -1, ""}}},
      {"AdNotam alone", {AdNotam(), {}, 35700}, {{"AdNotam", 5, -1, 9, -1, "no repeat"}}},
      // The checksum of each frame over that frame's T.
      {"Amino", {amino, {}, 37300}, {{"Amino", 3, -1, 5, -1, ""}}},
      {"Amino-56 by its carrier", {amino, {}, 56000}, {{"Amino-56", 3, -1, 5, -1, ""}}},
      {"Amino carrier unknown", {amino, {}, 0}, {{"Amino", 3, -1, 5, -1, "carrier unknown"}}},
      // The first frame holds on its own; the second is not the repeat it claims to be.
      {"Amino repeat with the first frame's checksum",
       {Join({Amino(true, "0100"), Amino(false, "0100")}), {}, 37300},
       {{"Amino", 3, -1, 5, -1, "odd repeat"}}},
      {"Amino first frame with the repeats' checksum",
       {Join({Amino(true, "0000"), Amino(false, "0000")}), {}, 37300},
       {}},
      {"Blaupunkt start, two data frames, stop",
       {blaupunkt, {}, 30300},
       {{"Blaupunkt", 5, -1, 33, -1, ""}}},
      {"Blaupunkt without its stop frame",
       {Join({BlaupunktStartStop(), BlaupunktData()}), {}, 30300},
       {{"Blaupunkt", 5, -1, 33, -1, "no repeat"}}},
      {"CanalSat",
       {Join({CanalSat(true), CanalSat(false)}), {}, 55500},
       {{"CanalSat", 3, 4, 5, -1, ""}}},
      {"CanalSat repeats alone are no first frame",
       {Join({CanalSat(false), CanalSat(false)}), {}, 55500},
       {}},
      {"Humax 4Phase", {Humax(true), Humax(false), 56000}, {{"Humax 4Phase", 3, 5, 9, -1, ""}}},
      {"Grundig16", {Grundig16(), {}, 35700}, {{"Grundig16", 3, -1, 5, -1, "T=1 no repeat"}}},
      {"Grundig16-30 by its carrier",
       {Grundig16(), {}, 30300},
       {{"Grundig16-30", 3, -1, 5, -1, "T=1 no repeat"}}},
      {"Solidtek16 three frames",
       {Join({Solidtek16(true, "0101"), Solidtek16(false, "0100"), Solidtek16(false, "0100")}),
        {},
        38000},
       {{"Solidtek16", 3, -1, 100, -1, ""}}},
      {"Solidtek16 with the first frame's checksum throughout",
       {Join({Solidtek16(true, "0101"), Solidtek16(false, "0101"), Solidtek16(false, "0101")}),
        {},
        38000},
       {}},
      {"OrtekMCE",
       {Join({Ortek(true), Ortek(false)}), Ortek(false), 38600},
       {{"OrtekMCE", 3, -1, 5, -1, ""}}},
      {"OrtekMCE_relaxed without a first frame",
       {Join({Ortek(false), Ortek(false)}), {}, 38600},
       {{"OrtekMCE_relaxed", 3, -1, 5, -1, ""}}},
      {"Zaptor-36", {Zaptor(), Zaptor(), 36000}, {{"Zaptor-36", 3, 4, 5, -1, "E=2"}}},
      {"Zaptor-56 by its carrier",
       {Zaptor(), {}, 56000},
       {{"Zaptor-56", 3, 4, 5, -1, "E=2 no repeat"}}},
      {"NRC16",
       {Join({Nrc16StartStop(), Nrc16Data(), Nrc16StartStop()}), {}, 38000},
       {{"NRC16", 3, -1, 5, -1, "no repeat"}}},
      {"NRC16-32 by its carrier",
       {Join({Nrc16StartStop(), Nrc16Data(), Nrc16Data()}), {}, 32000},
       {{"NRC16-32", 3, -1, 5, -1, ""}}},
      {"RC6 of mode 3", {Rc6Mode3(), Rc6Mode3(), 36000}, {{"RC6-M-16", 4, -1, 12, 12, "M=3 T=1"}}},
  };
  ExpectVectors(cases);
}

// The generic RC6-M-N rows give way to the named form of their mode, length and fixed bits.
TEST(BiphaseMakersVectors, NamedRc6FormsHideTheGenericOnes) {
  struct Case {
    const char* protocol;
    std::vector<irproto::NamedValue> params;
    std::vector<Want> want;
  };
  const uint64_t entone = (uint64_t{0xE60396FFFFF} << 12) | (0x5A << 4);
  const Case cases[] = {
      {"RC6-M-16", {{"M", 0}, {"D", 4}, {"F", 12}}, {{"RC6", 4, -1, 12, 12, "T=0"}}},
      {"RC6-M-16", {{"M", 1}, {"D", 4}, {"F", 12}}, {{"RC6-M-16", 4, -1, 12, 12, "M=1 T=0"}}},
      {"RC6-M-24", {{"M", 6}, {"D", 1}, {"S", 2}, {"F", 3}}, {{"Replay", 1, 2, 3, 3, "T=0"}}},
      {"RC6-M-24", {{"M", 5}, {"D", 1}, {"S", 2}, {"F", 3}}, {{"RC6-M-24", 1, 2, 3, 3, "M=5 T=0"}}},
      {"RC6-M-32",
       {{"M", 6}, {"OEM1", 128}, {"OEM2", 15}, {"D", 4}, {"F", 12}},
       {{"MCE", 4, 15, 12, 12, "T=0"}}},
      {"RC6-M-32",
       {{"M", 6}, {"OEM1", 127}, {"OEM2", 15}, {"D", 4}, {"F", 12}},
       {{"RC6-M-32", 4, -1, 12, 12, "M=6 T=0 OEM1=127 OEM2=15"}}},
      {"RC6-M-56",
       {{"M", 6}, {"C", static_cast<int64_t>(entone)}},
       {{"entone", -1, -1, 0x5A, 0x5A, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    irproto::Rendering r;
    std::string error;
    ASSERT_TRUE(irproto::Render(c.protocol, c.params, r, error)) << error;
    ExpectDecodes({r.once, r.repeat, r.carrierHz}, c.want);
  }
}

TEST(BiphaseMakersVectors, EveryNameAndAltNameIsSupported) {
  const char* const names[] = {
      "AdNotam",    "Amino",      "Amino-56",     "Blaupunkt",        "CanalSat",
      "CanalSatLD", "entone",     "Humax 4Phase", "MCIR-2-kbd",       "MCIR-2-mouse",
      "NRC16",      "NRC16-32",   "OrtekMCE",     "OrtekMCE_relaxed", "RC6-M-16",
      "RC6-M-24",   "RC6-M-28",   "RC6-M-32",     "RC6-M-56",         "Replay",
      "RTI_Relay",  "Solidtek16", "TDC-38",       "TDC-56",           "Zaptor-36",
      "Zaptor-56",  "Grundig16",  "Grundig16-30", "RC6-6-24",         "RC6A",
      "RC6-6-32",   "Motorola",   "ruwido r-step"};
  for (const char* name : names) {
    EXPECT_EQ(ProtocolSupportLevel(name), DECODEIR_DECODES_AND_RENDERS) << name;
  }
  EXPECT_EQ(ProtocolSupportLevel("RC6-M-20"), DECODEIR_UNSUPPORTED);
}

}  // namespace
}  // namespace irproto_test

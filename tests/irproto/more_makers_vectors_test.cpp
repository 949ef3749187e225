// Zenith, arctech and Bang & Olufsen: captures written out as numbers from their frames' layout,
// each read by its own row alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_all.h"
#include "expect_decodes.h"

namespace irproto_test {
namespace {

// Marks 60 µs long, spaces as much short, as a receiver gives them.
std::vector<int32_t> Received(std::vector<int32_t> v) {
  for (size_t i = 0; i < v.size(); ++i) v[i] += i % 2 == 0 ? 60 : -60;
  return v;
}

std::vector<int32_t> Twice(std::vector<int32_t> v) {
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) v.push_back(v[i]);
  return v;
}

const std::vector<Vector>& Vectors() {
  // Zenith6 S=1 F=44: S's 1 is the double pulse 520/520/520/4160; F 101100 MSB first, each bit
  // two of those symbols, a 1 as 1 then 0, a 0 as 0 then 1 (0 = 520/5200). The last space runs
  // into the 90 ms gap.
  static const std::vector<int32_t> kZenith6 =
      Received({520, 520,  520, 4160,                       // S = 1
                520, 520,  520, 4160, 520, 5200,            // 1
                520, 5200, 520, 520,  520, 4160,            // 0
                520, 520,  520, 4160, 520, 5200,            // 1
                520, 520,  520, 4160, 520, 5200,            // 1
                520, 5200, 520, 520,  520, 4160,            // 0
                520, 5200, 520, 520,  520, 4160 + 90000});  // 0
  // arctech D=3 S=5 F=1, 388 µs unit: D-1 = 2 and S-1 = 4 LSB first, each bit two outer bits
  // (0 -> 0,0 and 1 -> 0,1; 0 = 388/1164, 1 = 1164/388), then 40 in 7 bits, F, a 0 and 10.2 ms.
  static const std::vector<int32_t> kArctech =
      Received({388,  1164,        388,  1164, 388, 1164, 1164, 388,   // D-1: 0, 1
                388,  1164,        388,  1164, 388, 1164, 388,  1164,  //      0, 0
                388,  1164,        388,  1164, 388, 1164, 388,  1164,  // S-1: 0, 0
                388,  1164,        1164, 388,  388, 1164, 388,  1164,  //      1, 0
                388,  1164,        388,  1164, 388, 1164, 1164, 388,   // 40: 0001010
                388,  1164,        1164, 388,  388, 1164,              //
                1164, 388,                                             // F = 1
                388,  1164 + 10200});                                  // 0
  // B&O D=421 F=60: three lead-in pulses, then D 110100101 and F 00111100 MSB first, each bit a
  // 200 µs mark and a space of 1, 2 or 3 units of 3125 µs: a 1 after a 0 (or first) 3, a 0
  // after a 1 (or first) 1, a bit equal to the one before 2. Then 200/12500 and 200/100 ms.
  static const std::vector<int32_t> kBangOlufsenRepeat = {
      200, 3125, 200, 3125, 200, 15625,                        // lead-in
      200, 9375, 200, 6250, 200, 3125,  200, 9375, 200, 3125,  // D: 1 1 0 1 0
      200, 6250, 200, 9375, 200, 3125,  200, 9375,             //    0 1 0 1
      200, 3125, 200, 6250, 200, 9375,  200, 6250,             // F: 0 0 1 1
      200, 6250, 200, 6250, 200, 3125,  200, 6250,             //    1 1 0 0
      200, 12500};
  static const std::vector<int32_t> kBangOlufsen = [] {
    std::vector<int32_t> v = kBangOlufsenRepeat;
    v.push_back(200);
    v.push_back(100000);
    return v;
  }();
  // The same with F's third bit, a 1 after a 0, given one unit of space: after a 0 neither bit
  // has one, though a first bit or a 0 after a 1 does.
  static const std::vector<int32_t> kBangOlufsenWrongState = [] {
    std::vector<int32_t> v = kBangOlufsen;
    v[29] = 3125;
    return v;
  }();
  // Sejin-1-38 D=0x12 F=0x34 S=0x56 E=0, C = 2+1+4+3+6+5+0 = 21, so 5 in four bits. Cells of
  // 310 µs: a mark of 3, then 3:2 and every two bits MSB first as four cells, 00 as MSSS, 01
  // SMSS, 10 SSMS, 11 SSSM: 3 (11), D 00 01 00 10, F 00 11 01 00, S 01 01 01 10, E 00 00,
  // C 01 01, then 77 cells of gap. Cells of one level in a row are one duration.
  static const std::vector<int32_t> kSejin =
      Received({930, 930, 620, 1240, 310, 620,  310, 1550, 310, 310,  310, 1860,
                310, 310, 310, 620,  310, 1240, 310, 930,  310, 930,  310, 1240,
                310, 310, 310, 930,  310, 1240, 310, 930,  310, 24490});
  // The same with C one more: its last symbol 10, SSMS, for 01, the mark a cell later.
  static const std::vector<int32_t> kSejinBadSum = [] {
    std::vector<int32_t> v = kSejin;
    v[31] += 310;
    v[33] -= 310;
    return v;
  }();
  static const std::vector<Vector> kVectors = {
      {"Zenith6, two frames", {Twice(kZenith6), {}, 40000}, {{"Zenith6", -1, 1, 44, -1, ""}}},
      {"arctech, unmodulated", {Twice(kArctech), {}, 0}, {{"arctech", 3, 5, 1, -1, ""}}},
      {"arctech at 38 kHz", {Twice(kArctech), {}, 38000}, {{"arctech-38", 3, 5, 1, -1, ""}}},
      {"B&O", {kBangOlufsen, {}, 455000}, {{"B&O", 421, -1, 60, -1, ""}}},
      {"B&O measured far off its carrier",
       {kBangOlufsen, {}, 38000},
       {{"B&O", 421, -1, 60, -1, ""}}},
      {"B&O repeat", {kBangOlufsenRepeat, {}, 455000}, {{"B&O repeat", 421, -1, 60, -1, ""}}},
      {"B&O with a space its state does not allow", {kBangOlufsenWrongState, {}, 455000}, {}},
      {"Sejin-1-38", {Twice(kSejin), {}, 38800}, {{"Sejin-1-38", 0x12, 0x56, 0x34, -1, "E=0"}}},
      {"Sejin-1-56 by its carrier",
       {Twice(kSejin), {}, 56300},
       {{"Sejin-1-56", 0x12, 0x56, 0x34, -1, "E=0"}}},
      {"Sejin with its checksum one more", {Twice(kSejinBadSum), {}, 38800}, {}},
  };
  return kVectors;
}

TEST(MoreMakersVectors, CapturesAsNumbers) { ExpectVectors(Vectors()); }

}  // namespace
}  // namespace irproto_test

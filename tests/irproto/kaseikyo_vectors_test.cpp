// Kaseikyo frames written out byte by byte, with their decodes worked out by hand: the vendor
// bytes and checks that name each row, the code values, Teac-K's dittos, and the frame timing
// that tells the family from its near neighbours.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "air.h"
#include "decode_all.h"
#include "expect_decodes.h"

namespace irproto_test {
namespace {

struct Case {
  const char* label;
  std::vector<uint8_t> bytes;  // as sent, each least significant bit first
  int frames = 2;              // whole frames, all in the once part
  double unitUs = 432;
  int32_t biasUs = 60;
  int dittos = 0;  // 8,-8,1 repeats after the frames
  std::vector<Want> want;
};

Capture Render(const Case& c) {
  Air air(c.unitUs, c.biasUs);
  for (int f = 0; f < c.frames; ++f) {
    air.Mark(8).Space(4);
    for (uint8_t b : c.bytes) air.Bits(b, 8, 1, 3);
    air.Mark(1).Space(173);
  }
  for (int i = 0; i < c.dittos; ++i) air.Mark(8).Space(8).Mark(1).Space(100);
  return {air.durations(), {}, 37000};
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // Vendor 2, 32: D=128 S=0 F=61, check 128^0^61 = 0xBD. Code value: 61 = 00111101,
      // reversed 10111100, complemented 01000011.
      {"Panasonic",
       {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD},
       2,
       432,
       60,
       0,
       {{"Panasonic", 128, 0, 61, 0x43, ""}}},
      {"Panasonic lone frame",
       {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD},
       1,
       432,
       60,
       0,
       {{"Panasonic", 128, 0, 61, 0x43, "no repeat"}}},
      {"Panasonic with a wrong check byte",
       {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBC},
       2,
       432,
       60,
       0,
       {}},
      // D=1 S=2 X=3 F=4, check 1^2^3^4 = 4; 4 reversed is 0x20, complemented 0xDF.
      {"Panasonic2",
       {0x02, 0x20, 0x01, 0x02, 0x03, 0x04, 0x04},
       2,
       432,
       60,
       0,
       {{"Panasonic2", 1, 2, 4, 0xDF, "X=3"}}},
      // Vendor 3, 1: D=0x26 S=0 F=5, check 0x23; 5 reversed is 0xA0, complemented 0x5F.
      {"JVC-48",
       {0x03, 0x01, 0x26, 0x00, 0x05, 0x23},
       2,
       432,
       60,
       0,
       {{"JVC-48", 0x26, 0, 5, 0x5F, ""}}},
      // Vendor 84, 50, then 0:4 D:4 = 0x10, S:4 with F's low nibble = 0x32, F's high byte 0x12:
      // D=1 S=2 F=0x123, check (0x10^0x02^0x30^0x12) = 0x30. Code value from F's low byte
      // 0x23: reversed 0xC4, complemented 0x3B.
      {"Denon-K",
       {0x54, 0x32, 0x10, 0x32, 0x12, 0x30},
       2,
       432,
       60,
       0,
       {{"Denon-K", 1, 2, 0x123, 0x3B, ""}}},
      {"Denon-K with a wrong check byte", {0x54, 0x32, 0x10, 0x32, 0x12, 0x31}, 2, 432, 60, 0, {}},
      // Vendor 35, 203, then X=6 and D=0x5A, S=0x12, F=0x34 a nibble late; T = 15-2-1-4-3 = 5.
      // 0x34 reversed is 0x2C, complemented 0xD3.
      {"Mitsubishi-K",
       {0x23, 0xCB, 0xA6, 0x25, 0x41, 0x53},
       2,
       432,
       60,
       0,
       {{"Mitsubishi-K", 0x5A, 0x12, 0x34, 0xD3, ""}}},
      {"Mitsubishi-K with a wrong check nibble",
       {0x23, 0xCB, 0xA6, 0x25, 0x41, 0x43},
       2,
       432,
       60,
       0,
       {}},
      // Vendor 20, 99, then 0:4 E:4 = 0x30, D=1 S=2 F=0x80; 0x80 reversed 0x01, complemented.
      {"Fujitsu",
       {0x14, 0x63, 0x30, 0x01, 0x02, 0x80},
       2,
       432,
       60,
       0,
       {{"Fujitsu", 1, 2, 0x80, 0xFE, "E=3"}}},
      // Vendor 67, 83, then X=1 D=2 = 0x21, S=3, F=4, T=9.
      {"Teac-K with dittos",
       {0x43, 0x53, 0x21, 0x03, 0x04, 0x09},
       1,
       432,
       60,
       2,
       {{"Teac-K", 2, 3, 4, 0xDF, "X=1"}}},
      {"Teac-K lone frame",
       {0x43, 0x53, 0x21, 0x03, 0x04, 0x09},
       1,
       432,
       60,
       0,
       {{"Teac-K", 2, 3, 4, 0xDF, "X=1 no repeat"}}},
      // Vendor 170, 90 at a 400 µs unit: 15:4 D:4 = 0x1F, S=2, F=3, E=1; the check nibble folds
      // 1^2^3^0x10 = 0x10 to 1, so the last byte is 0x11. 3 reversed 0xC0, complemented 0x3F.
      {"SharpDVD",
       {0xAA, 0x5A, 0x1F, 0x02, 0x03, 0x11},
       2,
       400,
       60,
       0,
       {{"SharpDVD", 1, 2, 3, 0x3F, "E=1"}}},
      {"SharpDVD's bytes at 432 µs are the generic form",
       {0xAA, 0x5A, 0x1F, 0x02, 0x03, 0x11},
       2,
       432,
       60,
       0,
       {{"Kaseikyo", 1, 2, 3, 0x3F, "M=170 N=90 E=1"}}},
      // Vendor 17, 34: M^N = 0x33 folds to X=0; D=5 S=0x40 F=0x10 E=2: 5^0x40^0x10^0x20 = 0x75
      // folds to C=2. 0x10 reversed 0x08, complemented 0xF7.
      {"generic Kaseikyo",
       {0x11, 0x22, 0x50, 0x40, 0x10, 0x22},
       2,
       432,
       60,
       0,
       {{"Kaseikyo", 5, 0x40, 0x10, 0xF7, "M=17 N=34 E=2"}}},
      {"generic Kaseikyo with a wrong vendor nibble",
       {0x11, 0x22, 0x51, 0x40, 0x10, 0x22},
       2,
       432,
       60,
       0,
       {}},
      {"generic Kaseikyo with a wrong check nibble",
       {0x11, 0x22, 0x50, 0x40, 0x10, 0x32},
       2,
       432,
       60,
       0,
       {}},
      // 56 bits. Vendor 67, 83: M^N = 0x10 folds to H=1; D=5 gives 0x51, then S=0x21, E=7,
      // F=0x3C and G=0x99, which no check covers. 0x3C reversed 0x3C, complemented 0xC3.
      {"generic Kaseikyo56",
       {0x43, 0x53, 0x51, 0x21, 0x07, 0x3C, 0x99},
       2,
       432,
       60,
       0,
       {{"Kaseikyo56", 5, 0x21, 0x3C, 0xC3, "M=67 N=83 E=7 G=153"}}},
      {"generic Kaseikyo56 with a wrong vendor nibble",
       {0x43, 0x53, 0x52, 0x21, 0x07, 0x3C, 0x99},
       2,
       432,
       60,
       0,
       {}},
      // Vendor 3, 1: D=0x12 S=0x34 X=0x56 F=0x78, check 0x08. Vendor 3, 1 folds to 2, D's low
      // nibble, so the generic form reads it too, as D=1. 0x78 reversed 0x1E, complemented 0xE1.
      {"JVC-56, also the generic form",
       {0x03, 0x01, 0x12, 0x34, 0x56, 0x78, 0x08},
       2,
       432,
       60,
       0,
       {{"JVC-56", 0x12, 0x34, 0x78, 0xE1, "X=86"},
        {"Kaseikyo56", 1, 0x34, 0x78, 0xE1, "M=3 N=1 E=86 G=8"}}},
      // Vendor 2, 32 folds to 0, D's low nibble: Panasonic2 hides the generic form. D=0x20 S=1
      // X=2 F=3, check 0x20. 3 reversed 0xC0, complemented 0x3F.
      {"Panasonic2, not the generic form",
       {0x02, 0x20, 0x20, 0x01, 0x02, 0x03, 0x20},
       2,
       432,
       60,
       0,
       {{"Panasonic2", 0x20, 1, 3, 0x3F, "X=2"}}},
      // Vendor 20, 99: 0:4 E:4 with E=0, D=0x40, S=D, X=0, F=0x2F; no check. 0x2F reversed 0xF4,
      // complemented 0x0B.
      {"Fujitsu-56",
       {0x14, 0x63, 0x00, 0x40, 0x40, 0x00, 0x2F},
       2,
       432,
       60,
       0,
       {{"Fujitsu-56", 0x40, -1, 0x2F, 0x0B, "E=0 X=0"},
        {"Kaseikyo56", 0, 0x40, 0x00, 0xFF, "M=20 N=99 E=64 G=47"}}},

      // Timing. Receivers stretch marks at the expense of spaces; the frame as a whole keeps
      // its length, which must be within 3.5 % of the family's.
      {"Panasonic, marks 100 µs long",
       {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD},
       2,
       432,
       100,
       0,
       {{"Panasonic", 128, 0, 61, 0x43, ""}}},
      {"Panasonic, spaces 40 µs long",
       {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD},
       2,
       432,
       -40,
       0,
       {{"Panasonic", 128, 0, 61, 0x43, ""}}},
      {"Panasonic 2.5 % slow",
       {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD},
       2,
       442.8,
       60,
       0,
       {{"Panasonic", 128, 0, 61, 0x43, ""}}},
      {"Panasonic 2.5 % fast",
       {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD},
       2,
       421.2,
       60,
       0,
       {{"Panasonic", 128, 0, 61, 0x43, ""}}},
      {"Panasonic bytes at a 413 µs unit", {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD}, 2, 413, 60, 0, {}},
      {"Panasonic bytes at a 450 µs unit", {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD}, 2, 450, 60, 0, {}},
      {"SharpDVD's bytes at a 416 µs unit",
       {0xAA, 0x5A, 0x1F, 0x02, 0x03, 0x11},
       2,
       416,
       60,
       0,
       {}},
  };
  return cases;
}

TEST(KaseikyoVectors, Table) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    ExpectDecodes(Render(c), c.want);
  }
}

// Air conditioners send longer frames of this timing, some with vendor bytes 2, 32: none of
// them is a frame of this family.
TEST(KaseikyoVectors, AirConditionerCapturesAreNotClaimed) {
  const std::string family[] = {"Panasonic",    "Panasonic2", "Kaseikyo", "Denon-K", "JVC-48",
                                "Mitsubishi-K", "Fujitsu",    "SharpDVD", "Teac-K"};
  std::ifstream in(IRPROTO_CORPUS_PATH);
  std::string line;
  int seen = 0;
  while (std::getline(in, line)) {
    nlohmann::json j = nlohmann::json::parse(line);
    std::string file = j["file"];
    std::vector<int32_t> d = j["durations"];
    if (file.rfind("ACs/", 0) != 0 || d.size() < 2 || d[0] < 3000 || d[0] > 4000) continue;
    ++seen;
    if (d.size() % 2 == 1) d.push_back(100000);
    for (const Decoded& got : DecodeAll({d, {}, j["frequency"]})) {
      for (const std::string& name : family) {
        EXPECT_NE(got.protocol, name) << file << " " << j["name"].get<std::string>();
      }
    }
  }
  EXPECT_GE(seen, 10);
}

}  // namespace
}  // namespace irproto_test

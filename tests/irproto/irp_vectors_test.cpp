// Table rows against frames written out by hand from their IRP strings, for what the strings
// say beyond plain fields: checksums as expressions and definitions, a style no field carries,
// computed fields of several parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "air.h"
#include "decode_all.h"

namespace irproto_test {
namespace {

struct IrpVector {
  const char* label;
  Capture capture;
  const char* protocol;  // the first decode; nullptr: `absent` must not decode
  int device, subdevice, command;
  const char* misc;
  const char* absent = nullptr;
};

// {37k,432}/{38k,400} 8,-4, `bits` LSB first as <1,-1|1,-3>, 1, a gap, three times.
std::vector<int32_t> FortyEight(double unit, uint64_t bits, double gapUnits) {
  Air air(unit);
  for (int i = 0; i < 3; ++i) air.Mark(8).Space(4).Bits(bits, 48, 1, 3).Mark(1).Space(gapUnits);
  return air.durations();
}

// Bytes as sent, first byte first; nibbles within a byte low first.
uint64_t Bytes(std::initializer_list<uint64_t> bytes) {
  uint64_t v = 0;
  int at = 0;
  for (uint64_t b : bytes) {
    v |= b << at;
    at += 8;
  }
  return v;
}

TEST(IrpVectors, Table) {
  // SharpDVD: 170:8,90:8,15:4,D:4,S:8,F:8,E:4,C:4 with C = D^S:4^S:4:4^F:4^F:4:4^E:4.
  // D=1 S=0x23 F=0x45 E=1: C = 1^3^2^5^4^1 = 0.
  const uint64_t sharpDvd = Bytes({170, 90, 0x1F, 0x23, 0x45, 0x01});
  const uint64_t sharpDvdBadCheck = Bytes({170, 90, 0x1F, 0x23, 0x45, 0x21});
  // Panasonic: 2:8,32:8,D:8,S:8,F:8,(D^S^F):8; D=0x10 S=0x20 F=0x41, check 0x71.
  const uint64_t panasonic = Bytes({2, 32, 0x10, 0x20, 0x41, 0x71});
  const uint64_t panasonicBadCheck = Bytes({2, 32, 0x10, 0x20, 0x41, 0x70});
  // Mitsubishi-K: 35:8,203:8,X:4,D:8,S:8,F:8,T:4 with X=6 and T=-S:4-S:4:4-F:4-F:4:4+15.
  // D=0x12 S=0x34 F=0x56: T = 15-4-3-6-5 = -3, so 13 in four bits.
  const uint64_t mitsubishiK = 35 | 203 << 8 | uint64_t{6} << 16 | uint64_t{0x12} << 20 |
                               uint64_t{0x34} << 28 | uint64_t{0x56} << 36 | uint64_t{13} << 44;
  const IrpVector cases[] = {
      {"SharpDVD, its check as written",
       {FortyEight(400, sharpDvd, 48), {}, 38000},
       "SharpDVD",
       1,
       0x23,
       0x45,
       "E=1"},
      {"SharpDVD, its check broken",
       {FortyEight(400, sharpDvdBadCheck, 48), {}, 38000},
       nullptr,
       0,
       0,
       0,
       "",
       "SharpDVD"},
      {"Panasonic, an expression field",
       {FortyEight(432, panasonic, 173), {}, 37000},
       "Panasonic",
       0x10,
       0x20,
       0x41,
       ""},
      {"Panasonic, the expression field broken",
       {FortyEight(432, panasonicBadCheck, 173), {}, 37000},
       nullptr,
       0,
       0,
       0,
       "",
       "Panasonic"},
      {"Mitsubishi-K, definitions of a constant and a negative sum",
       {FortyEight(432, mitsubishiK, 100), {}, 37000},
       "Mitsubishi-K",
       0x12,
       0x34,
       0x56,
       ""},
  };
  for (const IrpVector& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<Decoded> got = DecodeAll(c.capture);
    if (c.protocol == nullptr) {
      for (const Decoded& d : got) EXPECT_NE(d.protocol, c.absent);
      continue;
    }
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].protocol, c.protocol);
    EXPECT_EQ(got[0].device, c.device);
    EXPECT_EQ(got[0].subdevice, c.subdevice);
    EXPECT_EQ(got[0].command, c.command);
    EXPECT_EQ(got[0].misc, c.misc);
  }
}

// NEC1-Yamaha: {E0=(~Y:1:1)^(F:1),E7=(~Y:1)^(F:1:7)} sent as E0:1,~F:6:1,E7:1. No field
// carries Y; the bits of E0 and E7 say it.
TEST(IrpVectors, StyleCarriedByNoField) {
  // F = 0x35 (bits 0 and 7: 1, 0). Style 2 (Y:1:1 = 1, Y:1 = 0): E0 = 0^1 = 1, E7 = 1^0 = 1.
  const uint64_t f = 0x35;
  const uint64_t fourth = 1 | ((~f >> 1) & 0x3F) << 1 | uint64_t{1} << 7;
  Air air(564);
  air.FrameStart().Mark(16).Space(8).Bits(122 | (255 - 122) << 8 | f << 16 | fourth << 24, 32, 1,
                                          3);
  air.Mark(1).SpaceUntil(108000);
  air.FrameStart().Mark(16).Space(4).Mark(1).SpaceUntil(108000);
  const std::vector<Decoded> got = DecodeAll({air.durations(), {}, 38000});
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].protocol, "NEC1-Yamaha");
  EXPECT_EQ(got[0].command, 0x35);
  EXPECT_EQ(got[0].misc, "Y=2");
}

}  // namespace
}  // namespace irproto_test

// Fixed inputs with the outputs worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_all.h"
#include "irproto/encoder.h"
#include "irproto/protocols/hex_rules.h"

namespace irproto_test {
namespace {

using irproto::LsbComp;

// The code value is the eight command bits mirrored, then inverted. For 22, 00010110 mirrors to
// 01101000 (0x68), whose complement is 0x97.
TEST(HexRules, NecCommandIsReversedAndComplemented) {
  struct Case {
    uint32_t obc;
    int32_t hex;
  };
  // The row for 1 tells the two steps apart: mirroring alone would give 0x80 and complementing
  // alone 0xFE, while both give 0x7F. 0x0F maps to itself because the steps cancel out.
  const Case cases[] = {{0, 0xFF}, {1, 0x7F}, {8, 0xEF}, {22, 0x97}, {255, 0x00}, {0x0F, 0x0F}};
  for (const Case& c : cases) EXPECT_EQ(irproto::LsbComp(c.obc), c.hex) << c.obc;
}

// The command is mirrored within its own width, then shifted up to fill a byte from the top, with
// no complement. For 21 in seven bits, 0010101 mirrors to 1010100 and, one place left, becomes
// 10101000, 0xA8.
TEST(HexRules, SonyCommandIsReversedAndLeftAligned) {
  struct Case {
    uint64_t f;
    int32_t hex7, hex8;
  };
  // A value that fits in seven bits gives the same code at either width. Only 0x81 differs: at
  // width 7 its top bit is dropped, leaving 1 and so 0x80, while at width 8 it mirrors to itself.
  const Case cases[] = {{0, 0x00, 0x00},   {1, 0x80, 0x80},    {21, 0xA8, 0xA8},
                        {127, 0xFE, 0xFE}, {0x40, 0x02, 0x02}, {0x81, 0x80, 0x81}};
  for (const Case& c : cases) {
    // Both calls write into this one array, so slot 0 has to be checked before the second call
    // replaces it.
    int32_t codes[irproto::kHexSlots] = {-1, -1, -1, -1};
    irproto::HexLsbAligned(c.f, 7, codes);
    EXPECT_EQ(codes[0], c.hex7) << c.f;
    irproto::HexLsbAligned(c.f, 8, codes);
    EXPECT_EQ(codes[0], c.hex8) << c.f;
  }
}

// Renders by name, then builds the capture the way the case says.
struct Convention {
  const char* label;
  const char* protocol;
  // Fields may be left out: the Tivo row gives no D, yet expects device 133.
  std::vector<irproto::NamedValue> params;
  // Says which of the rendered once and repeat parts reach the decoder, and in which part of the
  // capture.
  enum Layout { kSplit, kOnceOnly, kRepeatOnly, kFirstFrameOnly } layout;
  // Put into the capture as given, whatever protocol was rendered, so the same frames can be tried
  // under several carriers; 0 is used for a capture without one.
  int32_t carrierHz;
  // The decodes expected, in order: protocol, device, subdevice, command, hex0, hex1, misc.
  struct Want {
    const char* protocol;
    // -1 means the decode shows no such value. For NEC1 with D=4 the default subdevice is 251, the
    // complement of 4, so it is expected as -1, whereas S=4 is expected as 4.
    int32_t device, subdevice, command, hex0, hex1;
    const char* misc;
  };
  // Must match in number as well as order: an extra decode fails the row just as a missing one
  // does.
  std::vector<Want> want;
};

// A failed render is reported with the encoder's message but does not stop the test, since gtest's
// fatal assertions cannot be used in a function that returns a value.
Capture Build(const Convention& c) {
  irproto::Rendering r;
  std::string error;
  EXPECT_TRUE(irproto::Render(c.protocol, c.params, r, error)) << error;
  Capture capture{r.once, r.repeat, c.carrierHz};
  switch (c.layout) {
  case Convention::kSplit:
    break;
  case Convention::kOnceOnly:
    // The repeat is appended after the once part, keeping the order of sending, and must be copied
    // before it is cleared.
    capture.once.insert(capture.once.end(), r.repeat.begin(), r.repeat.end());
    capture.repeat.clear();
    break;
  case Convention::kRepeatOnly:
    capture.once.clear();
    break;
  case Convention::kFirstFrameOnly:
    // A protocol with nothing in its once part has its first frame in the repeat, so that is moved
    // over; otherwise the capture would end up empty.
    if (capture.once.empty()) capture.once = r.repeat;
    capture.repeat.clear();
    break;
  }
  return capture;
}

// Built on the first call and kept for the whole run, so the returned reference stays valid. Rows
// that write a code value as LsbComp(...) lean on the HexRules test for that function. The fourth
// bytes of the Yamaha rows come from F=0x35, whose complement is 0xCA: taking bit 0 from F gives
// 0xCB, taking bit 7 from F gives 0x4A.
const std::vector<Convention>& Conventions() {
  static const std::vector<Convention> cases = {
      // Subdevice shown only where it is not the protocol's default.
      {"NEC1 standard",
       "NEC1",
       {{"D", 4}, {"F", 22}},
       Convention::kSplit,
       38000,
       {{"NEC1", 4, -1, 22, 0x97, -1, ""}}},
      {"NEC1 extended",
       "NEC1",
       {{"D", 4}, {"S", 4}, {"F", 8}},
       Convention::kSplit,
       38000,
       {{"NEC1", 4, 4, 8, 0xEF, -1, ""}}},
      {"NECx2 shows S = D",
       "NECx2",
       {{"D", 7}, {"S", 7}, {"F", 2}},
       Convention::kSplit,
       38000,
       {{"NECx2", 7, 7, 2, 0xBF, -1, ""}}},
      // Its default subdevice is ~D, as NEC1's.
      {"NECx2 leaves out S = ~D",
       "NECx2",
       {{"D", 7}, {"S", 248}, {"F", 2}},
       Convention::kSplit,
       38000,
       {{"NECx2", 7, -1, 2, 0xBF, -1, ""}}},
      // f16: a free fourth byte E, shown beside the command.
      {"NEC1-f16",
       "NEC1-f16",
       {{"D", 1}, {"F", 0x01}, {"E", 0x02}},
       Convention::kSplit,
       38000,
       {{"NEC1-f16", 1, -1, 0x01, 0x7F, -1, "E=2"}}},
      // Lone frames and repeat parts.
      {"NEC lone frame",
       "NEC1",
       {{"D", 4}, {"F", 1}},
       Convention::kFirstFrameOnly,
       38000,
       {{"NEC", 4, -1, 1, 0x7F, -1, ""}}},
      {"NEC frame alone in the repeat part",
       "NEC2",
       {{"D", 4}, {"F", 1}},
       Convention::kRepeatOnly,
       38000,
       {{"NEC2", 4, -1, 1, 0x7F, -1, ""}}},
      {"NECx lone frame",
       "NECx2",
       {{"D", 4}, {"S", 4}, {"F", 1}},
       Convention::kFirstFrameOnly,
       38000,
       {{"NECx", 4, 4, 1, 0x7F, -1, ""}}},
      {"NEC-f16 lone frame",
       "NEC2-f16",
       {{"D", 4}, {"F", 0x34}, {"E", 0x12}},
       Convention::kFirstFrameOnly,
       38000,
       {{"NEC-f16", 4, -1, 0x34, LsbComp(0x34), -1, "E=18"}}},
      {"NEC1 all in the once part",
       "NEC1",
       {{"D", 0}, {"F", 0}},
       Convention::kOnceOnly,
       38000,
       {{"NEC1", 0, -1, 0, 0xFF, -1, ""}}},
      // Pioneer by carrier and device.
      {"Pioneer device at 40 kHz",
       "Pioneer",
       {{"D", 165}, {"F", 3}},
       Convention::kSplit,
       40000,
       {{"Pioneer", 165, -1, 3, LsbComp(3), -1, ""}}},
      {"other device at 40 kHz",
       "Pioneer",
       {{"D", 4}, {"F", 3}},
       Convention::kSplit,
       40000,
       {{"NEC2", 4, -1, 3, LsbComp(3), -1, ""}, {"Pioneer", 4, -1, 3, LsbComp(3), -1, ""}}},
      {"Pioneer device at 38 kHz",
       "Pioneer",
       {{"D", 165}, {"F", 3}},
       Convention::kSplit,
       38000,
       {{"NEC2", 165, -1, 3, LsbComp(3), -1, ""}}},
      // A fourth byte of ~F with bit 0 (style 2) or bit 7 (style 1) left as in F.
      {"Yamaha style 2",
       "NEC1-f16",
       {{"D", 122}, {"F", 0x35}, {"E", 0xCB}},
       Convention::kSplit,
       38000,
       {{"NEC1-Yamaha", 122, -1, 0x35, LsbComp(0x35), -1, "Y=2"}}},
      {"Yamaha style 1, lone frame",
       "NEC1-f16",
       {{"D", 122}, {"F", 0x35}, {"E", 0x4A}},
       Convention::kFirstFrameOnly,
       38000,
       {{"NEC-Yamaha", 122, -1, 0x35, LsbComp(0x35), -1, "Y=1"}}},
      // Proton's 40 kHz forms by carrier alone.
      {"Proton frames at 40 kHz",
       "Proton",
       {{"D", 7}, {"F", 9}},
       Convention::kSplit,
       40000,
       {{"Audiovox", 7, -1, 9, -1, -1, ""}}},
      {"Proton frames at 40.5 kHz",
       "Proton",
       {{"D", 7}, {"F", 9}},
       Convention::kSplit,
       40500,
       {{"Proton-40", 7, -1, 9, -1, -1, ""}}},
      {"Proton-40 frames without a carrier",
       "Proton-40",
       {{"D", 7}, {"F", 9}},
       Convention::kSplit,
       0,
       {{"Proton", 7, -1, 9, -1, -1, ""}}},
      // Fixed devices, extras and notes.
      {"Apple",
       "Apple",
       {{"D", 238}, {"F", 5}, {"PairID", 9}},
       Convention::kSplit,
       38000,
       {{"Apple", 238, -1, 5, LsbComp(5), -1, "PairID=9"}}},
      // Its subdevice is fixed at 48, which is also its default.
      {"Tivo",
       "Tivo",
       {{"F", 5}, {"U", 3}},
       Convention::kSplit,
       38000,
       {{"Tivo", 133, -1, 5, LsbComp(5), -1, "U=3"}}},
      {"Samsung36 extra",
       "Samsung36",
       {{"D", 1}, {"S", 2}, {"F", 3}, {"E", 4}},
       Convention::kSplit,
       38000,
       {{"Samsung36", 1, 2, 3, -1, -1, "E=4"}}},
      {"Sony12 lone frame",
       "Sony12",
       {{"D", 1}, {"F", 21}},
       Convention::kFirstFrameOnly,
       40000,
       {{"Sony12", 1, -1, 21, 0xA8, -1, "no repeat"}}},
      {"Sony20 repeated",
       "Sony20",
       {{"D", 26}, {"S", 73}, {"F", 127}},
       Convention::kRepeatOnly,
       40000,
       {{"Sony20", 26, 73, 127, 0xFE, -1, ""}}},
  };
  return cases;
}

TEST(OutputConventions, Table) {
  for (const Convention& c : Conventions()) {
    SCOPED_TRACE(c.label);
    std::vector<Decoded> got = DecodeAll(Build(c));
    // Fatal because the loop below indexes c.want by the position in got. A mismatch therefore
    // ends the whole test, leaving later rows unchecked.
    ASSERT_EQ(got.size(), c.want.size()) << (got.empty() ? "" : got[0].protocol);
    for (size_t i = 0; i < got.size(); ++i) {
      const Convention::Want& w = c.want[i];
      EXPECT_EQ(got[i].protocol, w.protocol);
      EXPECT_EQ(got[i].device, w.device);
      EXPECT_EQ(got[i].subdevice, w.subdevice);
      EXPECT_EQ(got[i].command, w.command);
      // Only the first two code slots are compared; the rows here expect nothing in the second.
      EXPECT_EQ(got[i].hex[0], w.hex0);
      EXPECT_EQ(got[i].hex[1], w.hex1);
      EXPECT_EQ(got[i].misc, w.misc);
    }
  }
}

TEST(Encoder, RejectsWhatItCannotRender) {
  struct Case {
    const char* protocol;
    std::vector<irproto::NamedValue> params;
  };
  // In turn: an unknown protocol, a parameter NEC1 does not have, a command one above the
  // eight-bit maximum of 255, a negative device, and a device given to Tivo, where it is fixed.
  const Case cases[] = {
      {"NEC9", {}},          {"NEC1", {{"Q", 1}}}, {"NEC1", {{"F", 256}}},
      {"NEC1", {{"D", -1}}}, {"Tivo", {{"D", 1}}},
  };
  for (const Case& c : cases) {
    irproto::Rendering r;
    // Fresh for each row, so a message left by an earlier row cannot satisfy the check that a
    // refusal explains itself.
    std::string error;
    EXPECT_FALSE(irproto::Render(c.protocol, c.params, r, error)) << c.protocol;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace irproto_test

// Denon and Sharp frames written out bit by bit, with their decodes worked out by hand: which
// halves a capture holds names it, the inverted half must carry ~F, and the code value is F
// reversed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "air.h"
#include "decode_all.h"
#include "expect_decodes.h"

namespace irproto_test {
namespace {

// One frame: D, F, the extension bits, a stop mark, padded to the frame period.
struct Frame {
  uint32_t d, f, ext;
};

struct Case {
  const char* label;
  bool old;  // Sharp_Old: D:3 and one extension bit, a 49 ms period
  std::vector<Frame> frames;
  int32_t biasUs;
  std::vector<Want> want;
  int cutAfter = -1;  // durations kept, when the capture stops inside a frame
};

Capture Render(const Case& c) {
  Air air(264, c.biasUs);
  for (const Frame& f : c.frames) {
    air.FrameStart();
    air.Bits(f.d, c.old ? 3 : 5, 3, 7).Bits(f.f, 8, 3, 7).Bits(f.ext, c.old ? 1 : 2, 3, 7);
    air.Mark(1).SpaceUntil(c.old ? 49000 : 67000);
  }
  std::vector<int32_t> d = air.durations();
  if (c.cutAfter >= 0) d.resize(c.cutAfter);
  return {d, {}, 38000};
}

// F=22 = 00010110: complemented 233, reversed 01101000 = 0x68.
constexpr Frame kDenon{2, 22, 0}, kDenonInv{2, 233, 3};
constexpr Frame kSharp{1, 1, 1}, kSharpInv{1, 254, 2};
constexpr Frame kOld{5, 200, 0}, kOldInv{5, 55, 1};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"Denon: normal, inverted", false, {kDenon, kDenonInv}, 40, {{"Denon", 2, -1, 22, 0x68, ""}}},
      {"Denon: let go between two frames of a repeat",
       false,
       {kDenon, kDenonInv, kDenon, kDenonInv},
       40,
       {{"Denon", 2, -1, 22, 0x68, ""}}},
      // The cut leaves the normal frame's device bits and two of its command bits.
      {"Denon: cut inside the third frame",
       false,
       {kDenon, kDenonInv, kDenon},
       40,
       {{"Denon", 2, -1, 22, 0x68, "partial frame"}},
       64 + 14},
      {"Denon{1}: the normal frame alone",
       false,
       {kDenon},
       40,
       {{"Denon{1}", 2, -1, 22, 0x68, "no repeat"}}},
      {"Denon{1}: repeated", false, {kDenon, kDenon}, 40, {{"Denon{1}", 2, -1, 22, 0x68, ""}}},
      {"Denon{2}: the inverted frame alone, F shown as sent in the normal one",
       false,
       {kDenonInv},
       40,
       {{"Denon{2}", 2, -1, 22, 0x68, "no repeat"}}},
      // Frames that disagree are no pair: each is the lone frame it reads as.
      {"Denon: the inverted frame carries another command",
       false,
       {kDenon, {2, 232, 3}},
       40,
       {{"Denon{1}", 2, -1, 22, 0x68, "no repeat"}, {"Denon{2}", 2, -1, 23, 232, "no repeat"}}},
      // A key caught part way: the capture opens with the inverted half.
      {"Denon: inverted, normal", false, {kDenonInv, kDenon}, 40, {{"Denon", 2, -1, 22, 0x68, ""}}},
      {"Denon: inverted, normal with another command",
       false,
       {kDenonInv, {2, 21, 0}},
       40,
       {{"Denon{2}", 2, -1, 22, 0x68, "no repeat"}, {"Denon{1}", 2, -1, 21, 168, "no repeat"}}},
      {"Denon: the inverted frame carries another device",
       false,
       {kDenon, {3, 233, 3}},
       40,
       {{"Denon{1}", 2, -1, 22, 0x68, "no repeat"}, {"Denon{2}", 3, -1, 22, 0x68, "no repeat"}}},
      {"Denon: marks 60 µs short",
       false,
       {kDenon, kDenonInv},
       -60,
       {{"Denon", 2, -1, 22, 0x68, ""}}},
      {"Denon: marks 90 µs long", false, {kDenon, kDenonInv}, 90, {{"Denon", 2, -1, 22, 0x68, ""}}},
      // Sharp's extension bits are 1,0 and then 0,1. F=1: reversed 0x80.
      {"Sharp: normal, inverted", false, {kSharp, kSharpInv}, 40, {{"Sharp", 1, -1, 1, 0x80, ""}}},
      {"Sharp: inverted, normal", false, {kSharpInv, kSharp}, 40, {{"Sharp", 1, -1, 1, 0x80, ""}}},
      {"Sharp{1}", false, {kSharp}, 40, {{"Sharp{1}", 1, -1, 1, 0x80, "no repeat"}}},
      {"Sharp{2}", false, {kSharpInv}, 40, {{"Sharp{2}", 1, -1, 1, 0x80, "no repeat"}}},
      {"Denon frame, Sharp's inverted frame",
       false,
       {kDenon, {2, 233, 2}},
       40,
       {{"Denon{1}", 2, -1, 22, 0x68, "no repeat"}, {"Sharp{2}", 2, -1, 22, 0x68, "no repeat"}}},
      // Sharp_Old: F=200 = 11001000, reversed 00010011.
      {"Sharp_Old: normal, inverted",
       true,
       {kOld, kOldInv},
       40,
       {{"Sharp_Old", 5, -1, 200, 0x13, ""}}},
      {"Sharp_Old: inverted, normal",
       true,
       {kOldInv, kOld},
       40,
       {{"Sharp_Old", 5, -1, 200, 0x13, ""}}},
      {"Sharp_Old lone frame", true, {kOld}, 40, {{"Sharp_Old{1}", 5, -1, 200, 0x13, "no repeat"}}},
      {"Sharp_Old inverted frame alone",
       true,
       {kOldInv},
       40,
       {{"Sharp_Old{2}", 5, -1, 200, 0x13, "no repeat"}}},
      {"Sharp_Old inverted frame twice",
       true,
       {kOldInv, kOldInv},
       40,
       {{"Sharp_Old{2}", 5, -1, 200, 0x13, ""}}},
  };
  return cases;
}

TEST(DenonSharpVectors, Table) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    ExpectDecodes(Render(c), c.want);
  }
}

}  // namespace
}  // namespace irproto_test

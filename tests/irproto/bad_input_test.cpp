// Inputs no receiver should produce still get a defined, terminated, repeatable answer.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "decode_all.h"
#include "irproto/encoder.h"

namespace irproto_test {
namespace {

// Feeds the decoder malformed, extreme or oddly split bursts and checks that each run ends and
// gives the same answer twice. The table cases go through DecodeAll, which collects a whole run of
// decodes, while the later tests call DecodeIR directly. There the two context words carry the
// position from one call to the next, and an empty protocol string marks the end. Nec1Repeated
// supplies the well-formed NEC1 signal that most cases distort and the direct tests decode.
struct BadInput {
  const char* label;
  std::vector<int32_t> bursts;
  int32_t oncePairs;
  int32_t repeatPairs;
  int32_t carrierHz;
};

// The once part followed by `dittos` copies of the repeat part, in one flat list. A failed render
// is recorded without stopping, so the caller still gets whatever the rendering holds.
std::vector<int32_t> Nec1Repeated(int dittos) {
  irproto::Rendering r;
  std::string error;
  irproto::NamedValue params[] = {{"D", 4}, {"F", 9}};
  EXPECT_TRUE(irproto::Render("NEC1", params, r, error)) << error;
  std::vector<int32_t> out = r.once;
  for (int i = 0; i < dittos; ++i) out.insert(out.end(), r.repeat.begin(), r.repeat.end());
  return out;
}

std::vector<BadInput> Cases() {
  const std::vector<int32_t> nec = Nec1Repeated(2);
  std::vector<int32_t> negative = nec, zeros(nec.size(), 0), huge(nec.size(), 1 << 30);
  for (int32_t& d : negative) d = -d;
  std::vector<int32_t> extremes = {INT32_MAX, INT32_MIN, 0, -1, 1, INT32_MAX, INT32_MIN, 5};
  const std::vector<int32_t> longSignal = Nec1Repeated(5000);
  // Counts are in pairs of mark and space, half the number of durations; an odd last duration
  // would not be counted.
  const auto pairs = [](const std::vector<int32_t>& v) {
    return static_cast<int32_t>(v.size() / 2);
  };
  // An NEC1 frame is 34 pairs: lead-in, 32 bits, and the stop mark with its gap. A once count of
  // 34 therefore leaves just the dittos to the repeat part, while 17 cuts the frame in half.
  return {
      {"no pairs", {}, 0, 0, 38000},
      {"no pairs but a carrier of 0", {}, 0, 0, 0},
      {"one pair", {9000, 4500}, 1, 0, 38000},
      {"one pair in the repeat part", {9000, 4500}, 0, 1, 38000},
      {"negative counts", nec, -3, -1, 38000},
      {"negative durations", negative, pairs(negative), 0, 38000},
      {"all zero", zeros, pairs(zeros), 0, 38000},
      {"all 2^30", huge, pairs(huge), 0, 38000},
      {"int32 extremes", extremes, 2, 2, -5},
      {"a frame split inside a pair", nec, 17, pairs(nec) - 17, 38000},
      {"thousands of dittos", longSignal, 34, pairs(longSignal) - 34, 38000},
  };
}

TEST(BadInput, TerminatedAndRepeatable) {
  for (const BadInput& c : Cases()) {
    SCOPED_TRACE(c.label);
    Capture capture;
    // A negative count becomes 0, so with -3 the whole signal lands in the repeat part. The clamp
    // below keeps the iterators inside the vector. For the eight extremes, 2 pairs put four
    // durations in each part.
    size_t onceCount = c.oncePairs > 0 ? 2 * static_cast<size_t>(c.oncePairs) : 0;
    onceCount = std::min(onceCount, c.bursts.size());
    capture.once.assign(c.bursts.begin(), c.bursts.begin() + onceCount);
    capture.repeat.assign(c.bursts.begin() + onceCount, c.bursts.end());
    capture.carrierHz = c.carrierHz;
    bool terminated = true;
    std::vector<Decoded> first = DecodeAll(capture, &terminated);
    std::vector<Decoded> second = DecodeAll(capture);
    EXPECT_TRUE(terminated);
    EXPECT_LT(first.size(), static_cast<size_t>(kDecodeCap));
    // Must stop the test on a mismatch, because the loop below indexes `second` by the size of
    // `first`.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].protocol, second[i].protocol);
  }
}

// Counts that disagree with the data are the caller's: we only check the call is honoured
// with negative counts and a null pointer, which must not be read at all.
TEST(BadInput, NullBurstsAndNullOutputs) {
  uint32_t context[2] = {0, 0};
  char protocol[DECODEIR_TEXT_SIZE];
  // Filled without a terminator, and the numbers set to 7, so that the checks pass only if the
  // call overwrote them.
  std::memset(protocol, 'x', sizeof protocol);
  int32_t device = 7, subdevice = 7, command = 7, hex[DECODEIR_HEX_CODES] = {7, 7, 7, 7};
  char misc[DECODEIR_TEXT_SIZE], error[DECODEIR_TEXT_SIZE];
  DecodeIR(context, nullptr, 38000, 40, 40, protocol, &device, &subdevice, &command, hex, misc,
           error);
  EXPECT_STREQ(protocol, "");
  EXPECT_EQ(device, -1);
  EXPECT_EQ(hex[0], -1);
  const std::vector<int32_t> nec = Nec1Repeated(1);
  // A new zeroed context starts this decode from the beginning, whatever the call above left in
  // the other one. With every output null, the context is the one place a decode can show.
  uint32_t fresh[2] = {0, 0};
  DecodeIR(fresh, nec.data(), 38000, static_cast<int32_t>(nec.size() / 2), 0, nullptr, nullptr,
           nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(fresh[0], 0u) << "the decode was found even with nowhere to write it";
}

// After the last decode the iteration stays finished.
TEST(BadInput, EndIsSticky) {
  const std::vector<int32_t> nec = Nec1Repeated(1);
  uint32_t context[2] = {0, 0};
  char protocol[DECODEIR_TEXT_SIZE], misc[DECODEIR_TEXT_SIZE], error[DECODEIR_TEXT_SIZE];
  int32_t device, subdevice, command, hex[DECODEIR_HEX_CODES];
  int found = 0;
  for (int i = 0; i < 10; ++i) {
    DecodeIR(context, nec.data(), 38000, static_cast<int32_t>(nec.size() / 2), 0, protocol, &device,
             &subdevice, &command, hex, misc, error);
    if (protocol[0] != '\0') {
      // Holds only while decodes run unbroken from the first call. With decodes at calls 0 and 1,
      // nothing at 2 and another at 3, `found` is 2 and `i` is 3, so it fails.
      EXPECT_EQ(found, i) << "a decode after the empty one";
      ++found;
    }
  }
  EXPECT_GE(found, 1);
}

// Context words the library never wrote (a caller that forgot to zero them) still give
// decodes of this signal or nothing, and the iteration still ends.
TEST(BadInput, ForeignContextWords) {
  const std::vector<int32_t> nec = Nec1Repeated(2);
  const uint32_t contexts[][2] = {{0, 0xFFFFFFFF},          {1, 0x80000000 | 0xFFFF},
                                  {0x7FFFFFFF, 0x80000000}, {0xFFFFFFFF, 0xFFFFFFFF},
                                  {3, 0x80000000 | 4},      {200, 0x80000000 | 7}};
  for (const auto& start : contexts) {
    uint32_t context[2] = {start[0], start[1]};
    char protocol[DECODEIR_TEXT_SIZE], misc[DECODEIR_TEXT_SIZE], error[DECODEIR_TEXT_SIZE];
    int32_t device, subdevice, command, hex[DECODEIR_HEX_CODES];
    int calls = 0;
    do {
      DecodeIR(context, nec.data(), 38000, static_cast<int32_t>(nec.size() / 2), 0, protocol,
               &device, &subdevice, &command, hex, misc, error);
      // Checked before the buffer is read as a string, which would otherwise run past its end.
      ASSERT_NE(std::memchr(protocol, 0, sizeof protocol), nullptr);
      if (protocol[0] != '\0') {
        EXPECT_TRUE(std::string(protocol).rfind("NEC", 0) == 0) << protocol;
      }
    } while (protocol[0] != '\0' && ++calls < 100);
    EXPECT_LT(calls, 100) << start[0] << " " << start[1];
  }
}

}  // namespace
}  // namespace irproto_test

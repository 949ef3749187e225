/*
 * Checks the listing's formatting without any capture file. Each writer runs on a scratch stream
 * through Written, and its exact text is compared. The Converter methods need state, so Timing
 * fills in the counts and durations by hand, while DecodeLines passes several results through one
 * converter to exercise what carries over between lines.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/converter.h"
#include "listing/efc.h"
#include "listing/listing_writer.h"
#include "memory_file.h"

namespace {

TEST(EfcFromHex, MapsCodeValuesToKeypadNumbers) {
  // Worked for 32: 32 * 8 + (32 >> 5) is 257, XOR 0x51 gives 336, and 99 - 336 is -237, whose low
  // byte is 19.
  const struct {
    int32_t hex;
    int efc;
  } kCases[] = {
      {0, 18},
      {1, 10},
      {2, 34},
      {16, 146},
      {32, 19},
      {128, 14},
      {255, 181},
      {0x46, 0},
      {0x66, 1},
      {0xD5, 100},
      // Values outside a byte still give a number from 0 to 255.
      {-1, 189},
      {256, 10},
      {INT32_MAX, 189},
      {INT32_MIN, 18},
  };
  for (const auto& c : kCases) EXPECT_EQ(EfcFromHex(c.hex), c.efc) << c.hex;
}

// For a byte, the shift-and-add keeps in its low eight bits the value rotated left by three.
// Rotation, XOR and subtraction modulo 256 can each be undone, so no two bytes share a number.
TEST(EfcFromHex, IsOneToOneOverAByte) {
  std::vector<bool> seen(256, false);
  for (int h = 0; h < 256; ++h) {
    const int efc = EfcFromHex(h);
    // These two must stop the test on failure, because efc is used as an index next.
    ASSERT_GE(efc, 0);
    ASSERT_LT(efc, 256);
    EXPECT_FALSE(seen[efc]) << h;
    seen[efc] = true;
  }
}

// Runs one writer operation on a scratch stream and returns what it wrote.
template <typename Write>
std::string Written(Write write) {
  std::FILE* out = OpenScratchOutput();
  write(out);
  std::string text = ReadAllOutput(out);
  std::fclose(out);
  return text;
}

TEST(NameColumn, TabsReachColumn24) {
  // The lengths sit on both sides of 8 and 16, where one tab fewer is enough: seven characters
  // need three tabs, eight need two.
  const struct {
    const char* name;
    const char* column;
  } kCases[] = {
      {"", "\t\t\t"},
      {"Power", "Power\t\t\t"},
      {"1234567", "1234567\t\t\t"},
      {"12345678", "12345678\t\t"},
      {"123456789012345", "123456789012345\t\t"},
      {"1234567890123456", "1234567890123456\t"},
      {"123456789012345678901", "123456789012345678901\t"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Written([&](std::FILE* out) { WriteNameColumn(out, c.name); }), c.column);
  }
}

TEST(SectionHeader, JoinsTheThreeTexts) {
  EXPECT_EQ(Written([](std::FILE* out) { WriteSectionHeader(out, "X", "Y", "Z"); }), "X <Y> Z\n");
  EXPECT_EQ(Written([](std::FILE* out) { WriteSectionHeader(out, "", "", ""); }), " <> \n");
}

// `durations` holds the once part followed by the repeat part, and may have at most kMaxDurations
// values, since the copy into bursts checks no bound.
std::string Timing(int32_t frequency, int32_t onceCount, const std::vector<int32_t>& durations) {
  auto converter = std::make_unique<Converter>();
  converter->frequency = frequency;
  converter->onceCount = onceCount;
  converter->repeatCount = static_cast<int32_t>(durations.size()) - onceCount;
  std::copy(durations.begin(), durations.end(), converter->bursts);
  return Written([&](std::FILE* out) {
    converter->listing = out;
    converter->PrintTiming();
  });
}

// The value at index i is i + 1, so a printed number shows its own position.
std::vector<int32_t> Counting(int count) {
  std::vector<int32_t> values;
  for (int i = 1; i <= count; ++i) values.push_back(i);
  return values;
}

TEST(TimingBlock, SeparatesPairsPartsAndLines) {
  EXPECT_EQ(Timing(380, 4, {900, 450, 56, 56}), "[380]900-450 56-56\n");
  EXPECT_EQ(Timing(0, 0, {}), "[0]\n");
  // With no once part the semicolon comes before the first duration; with no repeat part, as in
  // the first case, there is none.
  EXPECT_EQ(Timing(38000, 0, {10, 20}), "[38000];10-20\n");
  // Pairing runs on across the two parts, so the fourth duration gets a dash although it opens the
  // repeat part.
  EXPECT_EQ(Timing(1, 3, {1, 2, 3, 4, 5}), "[1]1-2 3;-4 5\n");
  EXPECT_EQ(Timing(1, 2, {1, 2, 3, 4}), "[1]1-2; 3-4\n");
}

TEST(TimingBlock, StartsANewLineEvery32Durations) {
  std::string expected = "[5]";
  for (int i = 1; i <= 32; ++i) {
    if (i > 1) expected += i % 2 == 0 ? '-' : ' ';
    expected += std::to_string(i);
  }
  expected += "\n33\n";
  EXPECT_EQ(Timing(5, 33, Counting(33)), expected);
  // The repeat part may begin on the first duration of a line.
  EXPECT_NE(Timing(5, 32, Counting(34)).find("32;\n33-34\n"), std::string::npos);
}

TEST(TimingBlock, PrintsAFullSequenceOfLargestDurations) {
  std::vector<int32_t> durations(kMaxDurations, 8388608);
  const std::string block = Timing(INT32_MAX, 1, durations);
  EXPECT_EQ(block.rfind("[2147483647]8388608;-8388608 ", 0), 0u);
  // Line breaks number one fewer than the lines, and the closing newline makes up the difference.
  EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), kMaxDurations / 32);
}

DecodeResult Result(const char* protocol) {
  DecodeResult result;
  std::memset(&result, 0, sizeof result);
  std::strcpy(result.protocol, protocol);
  // Zero is a printable value, so the cleared numbers must be set to -1 to count as absent.
  result.device = result.subdevice = result.command = -1;
  for (auto& hex : result.hexCodes) hex = -1;
  return result;
}

std::string DecodeLines(const std::vector<DecodeResult>& results) {
  // One converter takes all the results, so decodedAny carries from line to line; a new one per
  // call starts again without tabs.
  auto converter = std::make_unique<Converter>();
  return Written([&](std::FILE* out) {
    converter->listing = out;
    for (const auto& result : results) converter->WriteDecodeLine(result);
  });
}

TEST(DecodeLine, WritesOnlyTheGivenPieces) {
  DecodeResult bare = Result("X");
  DecodeResult full = Result("NEC1");
  full.device = 4;
  full.subdevice = 0;
  full.command = 8;
  full.hexCodes[0] = 0;
  full.hexCodes[1] = 255;
  // Slot 2 is still -1 and ends the list, so this 7 must not appear.
  full.hexCodes[3] = 7;
  std::strcpy(full.misc, "T=1");
  DecodeResult negative = Result("P");
  // Only -1 means absent; other negative numbers are printed.
  negative.device = -5;
  negative.command = -2;
  DecodeResult misc = Result("Q");
  std::strcpy(misc.misc, "no repeat");
  // Later hex codes count only after a first one.
  DecodeResult noFirstHex = Result("R");
  noFirstHex.hexCodes[1] = 3;
  std::strcpy(noFirstHex.error, "never shown");

  EXPECT_EQ(DecodeLines({bare}), "(X):\n");
  EXPECT_EQ(DecodeLines({full}), "(NEC1):4.0:8 EFC=018 or 181 {T=1}\n");
  EXPECT_EQ(DecodeLines({negative}), "(P):-5:-2\n");
  EXPECT_EQ(DecodeLines({misc}), "(Q): {no repeat}\n");
  EXPECT_EQ(DecodeLines({noFirstHex}), "(R):\n");
}

TEST(DecodeLine, ContinuationsStartWithThreeTabs) {
  EXPECT_EQ(DecodeLines({Result("A"), Result("B"), Result("C")}), "(A):\n\t\t\t(B):\n\t\t\t(C):\n");
}

}  // namespace

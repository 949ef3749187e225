/*
 * Checks how a capture's bytes become listing text. Most tests assemble a file in memory with
 * CaptureBuilder, run it through ConvertBytes and compare the whole listing, so marker search,
 * record reading and formatting are tested together. The first two check the three-byte timing
 * entries alone, because the later expectations depend on the builder encoding durations
 * correctly. The rest go from well-formed files to overlapping markers, bad indices, too many
 * durations and truncated records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "capture/timing_entry.h"
#include "capture_builder.h"
#include "conversion.h"

namespace {

// The cases fit ((b2 + 1) * 65536 - (b0 + 256 * b1)) / 2, rounded up. For 0xA0, 0xFB, 0x00 the low
// part is 64416, which leaves 1120 and so 560; for 1, 0, 0 the half in 32767.5 rounds up to 32768.
TEST(TimingEntry, GivesDurationsFromOneTo8388608) {
  const struct {
    uint8_t b0, b1, b2;
    int32_t duration;
  } kCases[] = {
      {0, 0, 0, 32768}, {1, 0, 0, 32768},     {2, 0, 0, 32767},        {0, 0, 1, 65536},
      {255, 255, 0, 1}, {0, 0, 255, 8388608}, {0xA0, 0xFB, 0x00, 560},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TimingEntryDuration(c.b0, c.b1, c.b2), c.duration) << c.duration;
  }
}

TEST(TimingEntry, BuilderEntriesRoundTrip) {
  // The values lie around the points where a byte of the entry carries over, and at both ends of
  // the range.
  for (int32_t d : {1, 2, 127, 128, 129, 560, 9000, 32767, 32768, 65536, 999999, 8388608}) {
    const TimingEntry e = EntryFor(d);
    EXPECT_EQ(TimingEntryDuration(e[0], e[1], e[2]), d);
  }
}

// The 379939 in the listing is the whole part of 1000000000 / 2632. The block ends with the
// signal's blank line but not with the listing's own last newline, which each test adds.
SignalRecord Power() { return SignalFromDurations("Power", 2632, {900, 450, 56, 56}, {}); }
constexpr char kPowerBlock[] = "Power\t\t\t[379939]900-450 56-56\n\n";

// Drops the four marker bytes, so that a test can put its own run of marker bytes before an
// otherwise normal body.
Bytes SectionBody(const std::string& t1, const std::string& t2, const std::string& t3) {
  Bytes section = CaptureBuilder().Section(t1, t2, t3).bytes();
  return Bytes(section.begin() + 4, section.end());
}

Bytes SignalBody(const SignalRecord& signal) {
  Bytes bytes = CaptureBuilder().Signal(signal).bytes();
  return Bytes(bytes.begin() + 4, bytes.end());
}

TEST(ScanRecords, WritesHeadersAndSignalsInFileOrder) {
  // The stray bytes before and after the records must leave no trace. The second signal has a
  // stored frequency field of 0, which is listed as 0, and its single repeat duration follows the
  // semicolon.
  const Bytes file = CaptureBuilder()
                         .Raw({0x00, 0x12})
                         .Section("TV", "Acme", "RC-1")
                         .Signal(Power())
                         .Signal(SignalFromDurations("12345678", 0, {1, 2}, {3}))
                         .Raw({0x01, 0x02})
                         .bytes();
  EXPECT_EQ(ConvertBytes(file),
            std::string("TV <Acme> RC-1\n") + kPowerBlock + "12345678\t\t[0]1-2; 3\n\n" + "\n");
}

// A marker is four equal bytes in a row. A shorter run, or one broken by another byte, must not
// count, yet the byte that breaks it may itself begin the other kind of marker, so the search may
// not skip it.
TEST(ScanRecords, FindsMarkersWhereRunsOverlap) {
  const std::string header = "X <Y> Z\n";
  const std::string end = "\n";
  const struct {
    const char* what;
    Bytes file;
    std::string listing;
  } kCases[] = {
      {"empty file", {}, end},
      {"no markers", {1, 2, 3, 0xBA, 0xCB}, end},
      {"lone runs of one to three marker bytes",
       {0xBB, 0, 0xCC, 0xCC, 0, 0xBB, 0xBB, 0xBB, 1, 0xCC, 0xCC, 0xCC, 2},
       end},
      {"section marker cut by signal marker",
       CaptureBuilder()
           .Raw({0xBB, 0xBB})
           .Raw({0xCC, 0xCC, 0xCC, 0xCC})
           .Raw(SignalBody(Power()))
           .bytes(),
       kPowerBlock + end},
      {"signal marker cut by section marker",
       CaptureBuilder()
           .Raw({0xCC, 0xCC, 0xBB, 0xBB, 0xBB, 0xBB})
           .Raw(SectionBody("X", "Y", "Z"))
           .bytes(),
       header + end},
      {"three signal bytes then a section marker",
       CaptureBuilder().Raw({0xCC, 0xCC, 0xCC}).Section("X", "Y", "Z").bytes(), header + end},
  };
  for (const auto& c : kCases) EXPECT_EQ(ConvertBytes(c.file), c.listing) << c.what;
}

// A longer run must not move the start of the body. If the last four of five equal bytes were
// taken as the marker, every text would be read one byte late.
TEST(ScanRecords, AFifthMarkerByteBelongsToTheBody) {
  // The fifth 0xBB is the first of the 12 bytes that are skipped.
  Bytes section = CaptureBuilder().Section("X", "Y", "Z").bytes();
  section[4] = 0xBB;
  EXPECT_EQ(ConvertBytes(section), "X <Y> Z\n\n");
  // The fifth 0xCC is the record header's first byte, which is not interpreted.
  Bytes signal = CaptureBuilder().Signal(Power()).bytes();
  signal[4] = 0xCC;
  EXPECT_EQ(ConvertBytes(signal), std::string(kPowerBlock) + "\n");
}

TEST(ScanRecords, TakesFullWidthTextsWhole) {
  // These 21 characters are the most the name column takes, which leaves room for a single tab
  // before the timing block.
  const std::string full = "ABCDEFGHIJKLMNOPQRSTU";
  const Bytes file = CaptureBuilder()
                         .Section(full, full, full)
                         .Signal(SignalFromDurations(full, 0, {}, {}))
                         .bytes();
  EXPECT_EQ(ConvertBytes(file), full + " <" + full + "> " + full + "\n" + full + "\t[0]\n\n\n");
}

// The name is ten bytes long and gets two tabs: the column counts bytes, not the width they take
// on a screen, so the tab and line feed inside it make no difference.
TEST(ScanRecords, CopiesTextsByteForByte) {
  // Control characters, DEL and bytes above 127 go through unescaped.
  const std::string odd = "a\tb\rc\n\x1b\x7f\xff\x01";
  const Bytes file =
      CaptureBuilder().Section(odd, odd, odd).Signal(SignalFromDurations(odd, 0, {}, {})).bytes();
  EXPECT_EQ(ConvertBytes(file), odd + " <" + odd + "> " + odd + "\n" + odd + "\t\t[0]\n\n\n");
}

TEST(ReadSignal, HandlesEmptyTablesAndOddIndices) {
  // With no table and no indices the block still prints its frequency and line end.
  SignalRecord empty{"Empty", 0, {}, 0, 0, {}};
  // Index 0 and an index past the table name no duration.
  SignalRecord badIndices{"Bad", 1000, {EntryFor(500)}, 4, 0, {1, 0, 2, 255}};
  const Bytes file = CaptureBuilder().Signal(empty).Signal(badIndices).bytes();
  EXPECT_EQ(ConvertBytes(file), "Empty\t\t\t[0]\n\nBad\t\t\t[1000000]500-0 0-0\n\n\n");
}

TEST(ReadSignal, ReadsAtMost1024Durations) {
  // The two parts add up to exactly 1024 durations, the last accepted count; the record further
  // down asks for 1000 + 25, one more.
  std::vector<int32_t> once(1000, 100);
  std::vector<int32_t> repeat(24, 200);
  const std::string listing =
      ConvertBytes(CaptureBuilder().Signal(SignalFromDurations("Max", 0, once, repeat)).bytes());
  EXPECT_EQ(std::count(listing.begin(), listing.end(), ';'), 1);
  // 32 full lines of durations, the block's end and the listing's.
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 32 + 2);
  EXPECT_TRUE(listing.ends_with(" 200-200\n\n\n"));

  // Too many: the index bytes stay unread, the scan resumes after the table
  // and the block shows no durations.
  SignalRecord tooLong{"TooLong", 0, {EntryFor(100)}, 1000, 25, {}};
  const Bytes file = CaptureBuilder().Signal(tooLong).Signal(Power()).bytes();
  EXPECT_EQ(ConvertBytes(file), std::string("TooLong\t\t\t[0]\n\n") + kPowerBlock + "\n");
}

TEST(ReadSignal, TruncatedRecordsReadMissingBytesAsZero) {
  // The second record ends inside its name: the first record's longer name
  // must not show through.
  Bytes file = CaptureBuilder()
                   .Signal(SignalFromDurations("LongerName", 0, {}, {}))
                   .Signal(SignalFromDurations("XYZ", 0, {}, {}))
                   .bytes();
  file.resize(file.size() - 18);
  EXPECT_EQ(ConvertBytes(file), "LongerName\t\t[0]\n\nXYZ\t\t\t[0]\n\n\n");

  Bytes section = CaptureBuilder().Section("Header", "Maker", "Model").bytes();
  // Keeps the marker, the 12 skipped bytes, the whole first text and three bytes of the second, so
  // "Maker" shrinks to "Mak" and the third text is empty.
  section.resize(4 + 12 + 21 + 3);
  EXPECT_EQ(ConvertBytes(section), "Header <Mak> \n\n");
}

TEST(ReadSignal, EveryTruncatedPrefixIsHandled) {
  const Bytes file =
      CaptureBuilder()
          .Section("TV", "Acme", "RC-1")
          .Signal(Power())
          .Signal(SignalFromDurations("Vol+", 26316, {9000, 4500, 560, 1690}, {560, 560}))
          .bytes();
  const std::string whole = ConvertBytes(file);
  const auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  // Cuts the file at every length, from nothing to the whole. A cut may shorten or remove records
  // but must never add lines: the whole file gives six, one for the header, two for each signal
  // and one at the end.
  for (size_t length = 0; length <= file.size(); ++length) {
    const std::string listing = ConvertBytes(Bytes(file.begin(), file.begin() + length));
    ASSERT_LE(lines(listing), lines(whole)) << length;
    // Even an empty file yields the final newline, so there is a last character to look at.
    ASSERT_EQ(listing.back(), '\n') << length;
  }
}

}  // namespace

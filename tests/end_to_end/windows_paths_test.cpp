// The converter with names and line ends as Windows has them. The cases run on
// every platform: elsewhere a backslash is part of a file name, and each case
// still holds there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "program_folder.h"

namespace end_to_end {
namespace {

using WindowsPaths = ProgramFolder;

TEST_F(WindowsPaths, ListingIsTheLinuxListingWithNativeLineEnds) {
  std::vector<int32_t> once;
  for (int32_t i = 0; i < 34; ++i) once.push_back(100 + 10 * i);
  WriteFile(root_ / "codes.cml",
            CaptureBuilder()
                .Section("TV", "Acme", "RC-1")
                .Signal(SignalFromDurations("Power", 2632, {900, 450, 56, 56}, {}))
                .Signal(SignalFromDurations("Volume+", 0, once, {9000, 2250, 560, 96000}))
                .Section("VCR", "Brand", "X")
                .Signal(SignalFromDurations("A_Very_Long_Name1", 2632, {900, 450}, {56, 56}))
                .bytes());
  // A decoder beside the program, so that decode lines end in the same way.
  InstallDecoder(FakeDecoder("always"));

  const ProcessResult result = Run({"codes"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.standardError, "");
  const std::string linuxListing =
      "TV <Acme> RC-1\n"
      "Power\t\t\t(Planted):\n"
      "[379939]900-450 56-56\n"
      "\n"
      "Volume+\t\t\t(Planted):\n"
      "[0]100-110 120-130 140-150 160-170 180-190 200-210 220-230 240-250 260-270 280-290 "
      "300-310 320-330 340-350 360-370 380-390 400-410\n"
      "420-430; 9000-2250 560-96000\n"
      "\n"
      "VCR <Brand> X\n"
      "A_Very_Long_Name1\t(Planted):\n"
      "[379939]900-450; 56-56\n"
      "\n"
      "\n";
  EXPECT_EQ(ReadFile(root_ / "codes.txt"), NativeLineEnds(linuxListing));
}

TEST_F(WindowsPaths, DerivesBothNamesAcrossBackslashes) {
  const struct {
    const char* argument;
    const char* capture;
    const char* listing;
  } kCases[] = {
      // The dot of the folder's name counts, as it does before a slash.
      {"my.dir\\codes", "my.dir\\codes", "my.txt"},
      {"my.dir\\codes.cml", "my.dir\\codes.cml", "my.dir\\codes.txt"},
      {"sub\\codes", "sub\\codes.cml", "sub\\codes.txt"},
      {"my.dir/sub\\codes", "my.dir/sub\\codes", "my.txt"},
  };
  const std::string listing =
      NativeLineEnds("TV <Acme> RC-1\nPower\t\t\t[379939]900-450 56-56\n\n\n");
  for (const auto& c : kCases) {
    for (const bool absolute : {false, true}) {
      // As a file dropped on the program arrives. Only with a dot of its own:
      // else the last dot could be one in the temporary folder's path.
      if (absolute && std::strchr(c.argument, '.') == nullptr) continue;
      const std::string argument = absolute ? (root_ / c.argument).string() : c.argument;
      SCOPED_TRACE(argument);
      WriteFile(root_ / c.capture, PowerCapture());
      const ProcessResult result = Run({argument});
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.standardError, "");
      EXPECT_EQ(ReadFile(root_ / c.listing), listing);
      fs::remove(root_ / c.listing);
    }
  }
}

// Whatever name reaches the capture file, its listing must never be it.
TEST_F(WindowsPaths, RefusesEveryNameThatWouldOverwriteTheCaptureFile) {
  const struct {
    const char* capture;
    const char* hardLink;  // a second name of the capture file, or null
    const char* argument;
  } kCases[] = {
      // Letter case: on Windows these name the file on disk.
      {"codes.txt", nullptr, "CODES.TXT"},
      {"codes.txt", nullptr, "codes.tXt"},
      // Windows drops a trailing space, so the capture file is codes.txt and
      // so is its listing.
      {"codes.txt", nullptr, "codes.txt "},
      {"codes.txt", nullptr, ".\\Codes.txt "},
      {"codes.cml", "codes.txt", "codes"},
      {"sub\\codes.cml", "sub\\codes.txt", "sub\\codes"},
  };
  const Bytes capture = PowerCapture();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.argument);
    WriteFile(root_ / c.capture, capture);
    if (c.hardLink != nullptr) fs::create_hard_link(root_ / c.capture, root_ / c.hardLink);
    const size_t before = EntriesIn(root_);
    const ProcessResult result = Run({c.argument});
    EXPECT_EQ(result.status, FailureStatus());
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(ReadFile(root_ / c.capture), std::string(capture.begin(), capture.end()));
    EXPECT_EQ(EntriesIn(root_), before);
    fs::remove(root_ / c.capture);
    if (c.hardLink != nullptr) fs::remove(root_ / c.hardLink);
  }
}

}  // namespace
}  // namespace end_to_end

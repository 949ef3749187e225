// The converter as a user runs it: a real process in a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "capture_builder.h"
#include "process.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBinFolder = SIGCONV_BIN_DIR;
const fs::path kFakesFolder = SIGCONV_FAKES_DIR;
const std::string kLibrarySuffix = SIGCONV_LIBRARY_SUFFIX;
const std::string kProgram = std::string("sigconv") + SIGCONV_EXECUTABLE_SUFFIX;
const std::string kLibrary = "DecodeIR" + kLibrarySuffix;

Bytes PowerCapture() {
  return CaptureBuilder()
      .Section("TV", "Acme", "RC-1")
      .Signal(SignalFromDurations("Power", 2632, {900, 450, 56, 56}, {}))
      .bytes();
}
// Written in text mode, so with the platform's line ends.
const std::string kPowerListing =
    NativeLineEnds("TV <Acme> RC-1\nPower\t\t\t[379939]900-450 56-56\n\n\n");

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder holding a copy of the converter in bin/, and optionally a
// decoder library beside it; the program runs with the folder as current.
class ConverterRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            (std::string("sigconv-e2e-") + info->test_suite_name() + "-" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    fs::copy_file(kBinFolder / kProgram, root_ / "bin" / kProgram);
  }
  void TearDown() override { fs::remove_all(root_); }

  void InstallDecoder(const fs::path& library) { fs::copy_file(library, root_ / "bin" / kLibrary); }
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunProcess(root_ / "bin" / kProgram, arguments, root_);
  }
  size_t EntriesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  fs::path root_;
};

TEST_F(ConverterRun, DerivesBothNamesFromTheArgument) {
  const struct {
    const char* argument;
    const char* capture;
    const char* listing;
  } kCases[] = {
      {"codes", "codes.cml", "codes.txt"},
      {"codes.bin", "codes.bin", "codes.txt"},
      {"a.b.cml", "a.b.cml", "a.b.txt"},
      {"codes.", "codes.", "codes.txt"},
      // The dot of the folder's name counts.
      {"my.dir/codes", "my.dir/codes", "my.txt"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.argument);
    WriteFile(root_ / c.capture, PowerCapture());
    const ProcessResult result = Run({c.argument});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(ReadFile(root_ / c.listing), kPowerListing);
    fs::remove(root_ / c.listing);
  }
}

TEST_F(ConverterRun, WrongArgumentCountShowsUsage) {
  WriteFile(root_ / "codes.cml", PowerCapture());
  for (const auto& arguments : {std::vector<std::string>{}, {"codes", "more"}}) {
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.standardError, NativeLineEnds("use: sigconv filename\n"));
    EXPECT_FALSE(fs::exists(root_ / "codes.txt"));
  }
}

TEST_F(ConverterRun, MissingCaptureFileCreatesNoListing) {
  const ProcessResult result = Run({"codes"});
  EXPECT_EQ(result.status, FailureStatus());
  EXPECT_EQ(result.standardError, "");
  EXPECT_FALSE(fs::exists(root_ / "codes.txt"));
}

TEST_F(ConverterRun, RefusesToWriteTheListingOverTheCaptureFile) {
  const Bytes capture = PowerCapture();
  for (const char* name : {"codes.txt", "CODES.TXT", "Codes.Txt"}) {
    SCOPED_TRACE(name);
    WriteFile(root_ / name, capture);
    EXPECT_EQ(Run({name}).status, FailureStatus());
    EXPECT_EQ(ReadFile(root_ / name), std::string(capture.begin(), capture.end()));
    fs::remove(root_ / name);
  }
}

TEST_F(ConverterRun, RefusesAListingThatIsTheCaptureFileByLink) {
  if (!HasLinksAndFullDevice()) GTEST_SKIP() << "needs symbolic links";
  const Bytes capture = PowerCapture();
  WriteFile(root_ / "codes.cml", capture);
  fs::create_symlink("codes.cml", root_ / "codes.txt");
  EXPECT_EQ(Run({"codes"}).status, FailureStatus());
  EXPECT_EQ(ReadFile(root_ / "codes.cml"), std::string(capture.begin(), capture.end()));
}

TEST_F(ConverterRun, RefusesNamesThatDoNotFitTheirBuffers) {
  const size_t before = EntriesIn(root_);
  // 252 characters fit with ".cml" appended; 253 would not.
  EXPECT_EQ(Run({std::string(252, 'a')}).status, FailureStatus());
  EXPECT_EQ(Run({std::string(253, 'a')}).status, FailureStatus());
  EXPECT_EQ(EntriesIn(root_), before);

  WriteFile(root_ / (std::string(251, 'a') + ".cml"), PowerCapture());
  EXPECT_EQ(Run({std::string(251, 'a')}).status, 0);
  EXPECT_EQ(ReadFile(root_ / (std::string(251, 'a') + ".txt")), kPowerListing);
}

TEST_F(ConverterRun, ReportsAListingThatCannotBeWritten) {
  if (!HasLinksAndFullDevice()) GTEST_SKIP() << "needs symbolic links and /dev/full";
  WriteFile(root_ / "codes.cml", PowerCapture());
  fs::create_symlink("/dev/full", root_ / "codes.txt");
  EXPECT_EQ(Run({"codes"}).status, FailureStatus());
}

TEST_F(ConverterRun, ReportsACaptureFileThatCannotBeRead) {
  // A folder opens as a stream on some systems, and every read of it fails.
  fs::create_directories(root_ / "codes.cml");
  EXPECT_EQ(Run({"codes"}).status, FailureStatus());
}

TEST_F(ConverterRun, LoadsTheDecoderOnlyFromItsOwnFolder) {
  WriteFile(root_ / "codes.cml", PowerCapture());
  fs::copy_file(kFakesFolder / ("fake_always" + kLibrarySuffix), root_ / kLibrary);
  EXPECT_EQ(Run({"codes"}).status, 0);
  EXPECT_EQ(ReadFile(root_ / "codes.txt"), kPowerListing);

  InstallDecoder(kFakesFolder / ("fake_always" + kLibrarySuffix));
  EXPECT_EQ(Run({"codes"}).status, 0);
  EXPECT_EQ(ReadFile(root_ / "codes.txt"),
            NativeLineEnds("TV <Acme> RC-1\nPower\t\t\t(Planted):\n[379939]900-450 56-56\n\n\n"));
}

TEST_F(ConverterRun, IgnoresALibraryWithoutBothEntryPoints) {
  WriteFile(root_ / "codes.cml", PowerCapture());
  InstallDecoder(kFakesFolder / ("fake_missing_support_level" + kLibrarySuffix));
  EXPECT_EQ(Run({"codes"}).status, 0);
  EXPECT_EQ(ReadFile(root_ / "codes.txt"), kPowerListing);
}

TEST_F(ConverterRun, SurvivesADecoderThatNeverStops) {
  WriteFile(root_ / "codes.cml", PowerCapture());
  InstallDecoder(kFakesFolder / ("fake_endless" + kLibrarySuffix));
  EXPECT_EQ(Run({"codes"}).status, 0);
  std::string expected = "TV <Acme> RC-1\nPower\t\t\t(Endless):\n";
  for (int i = 1; i < 256; ++i) expected += "\t\t\t(Endless):\n";
  EXPECT_EQ(ReadFile(root_ / "codes.txt"),
            NativeLineEnds(expected + "[379939]900-450 56-56\n\n\n"));
}

TEST_F(ConverterRun, CutsTextsThatADecoderLeftUnterminated) {
  WriteFile(root_ / "codes.cml", PowerCapture());
  InstallDecoder(kFakesFolder / ("fake_unterminated" + kLibrarySuffix));
  EXPECT_EQ(Run({"codes"}).status, 0);
  EXPECT_EQ(ReadFile(root_ / "codes.txt"),
            NativeLineEnds("TV <Acme> RC-1\nPower\t\t\t(" + std::string(255, 'P') + "): {" +
                           std::string(255, 'M') + "}\n[379939]900-450 56-56\n\n\n"));
}

}  // namespace

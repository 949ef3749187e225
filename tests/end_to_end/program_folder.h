// What the end-to-end tests share: a fresh folder holding a copy of the
// converter in bin/, the current folder of every run.
#ifndef SIGCONV_TESTS_END_TO_END_PROGRAM_FOLDER_H_
#define SIGCONV_TESTS_END_TO_END_PROGRAM_FOLDER_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capture_builder.h"
#include "process.h"

namespace end_to_end {

namespace fs = std::filesystem;

inline const fs::path kBinFolder = SIGCONV_BIN_DIR;
inline const fs::path kFakesFolder = SIGCONV_FAKES_DIR;
inline const fs::path kSourceFolder = SIGCONV_SOURCE_DIR;
inline const std::string kLibrarySuffix = SIGCONV_LIBRARY_SUFFIX;
inline const std::string kProgram = std::string("sigconv") + SIGCONV_EXECUTABLE_SUFFIX;
// Must stay below kLibrarySuffix, since these strings are initialized in the order they are
// defined.
inline const std::string kLibrary = "DecodeIR" + kLibrarySuffix;

// FakeDecoder("always") names the file "fake_always" plus the library suffix.
inline fs::path FakeDecoder(const std::string& flavour) {
  return kFakesFolder / ("fake_" + flavour + kLibrarySuffix);
}

// kPowerListing is the undecoded listing of exactly this capture, so the two must change together.
// The 2632 appears there as 379939, which is 1,000,000,000 / 2632 without its fraction.
inline Bytes PowerCapture() {
  return CaptureBuilder()
      .Section("TV", "Acme", "RC-1")
      .Signal(SignalFromDurations("Power", 2632, {900, 450, 56, 56}, {}))
      .bytes();
}
// Written in text mode, so with the platform's line ends.
inline const std::string kPowerListing =
    NativeLineEnds("TV <Acme> RC-1\nPower\t\t\t[379939]900-450 56-56\n\n\n");

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string, not as an error.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const Bytes& bytes) {
  // Lets a test name a capture in a folder that does not exist yet, such as "my.dir/codes".
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the folder unique, so tests running side by side do not disturb
    // each other.
    root_ = fs::temp_directory_path() /
            (std::string("sigconv-e2e-") + info->test_suite_name() + "-" + info->name());
    // An aborted earlier run may have left the folder behind, and copy_file fails on an existing
    // target.
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    fs::copy_file(kBinFolder / kProgram, root_ / "bin" / kProgram);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A decoder library beside the program, under the name it loads.
  void InstallDecoder(const fs::path& library) { fs::copy_file(library, root_ / "bin" / kLibrary); }
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunProcess(root_ / "bin" / kProgram, arguments, root_);
  }
  // Counts at every depth, so bin and the program are included; compare two counts instead of
  // expecting a fixed number.
  size_t EntriesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::recursive_directory_iterator(folder), {}));
  }

  fs::path root_;
};

}  // namespace end_to_end

#endif  // SIGCONV_TESTS_END_TO_END_PROGRAM_FOLDER_H_

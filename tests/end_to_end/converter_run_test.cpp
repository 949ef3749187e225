// The converter as a user runs it: a real process in a folder of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_folder.h"

namespace end_to_end {
namespace {

using ConverterRun = ProgramFolder;

// The argument's last dot decides both names. Without a dot, ".cml" is added for the capture; with
// one, the argument is used as it stands. The listing takes the text before that dot plus ".txt",
// so "a.b.cml" gives "a.b.txt".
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
    // Several cases share codes.txt; one left behind would let a run that wrote nothing pass.
    fs::remove(root_ / c.listing);
  }
}

TEST_F(ConverterRun, WrongArgumentCountShowsUsage) {
  // With a capture in place, a missing listing can only come from the argument count.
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

// CODES.TXT would give the listing CODES.txt, a separate file where letter case counts, yet the
// run must refuse on those systems too.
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
  // The two names differ here, so comparing names cannot reveal that they lead to the same file.
  // The relative target is resolved from the link's own folder.
  fs::create_symlink("codes.cml", root_ / "codes.txt");
  EXPECT_EQ(Run({"codes"}).status, FailureStatus());
  EXPECT_EQ(ReadFile(root_ / "codes.cml"), std::string(capture.begin(), capture.end()));
}

TEST_F(ConverterRun, RefusesNamesThatDoNotFitTheirBuffers) {
  const size_t before = EntriesIn(root_);
  // 252 characters fit with ".cml" appended; 253 would not.
  EXPECT_EQ(Run({std::string(252, 'a')}).status, FailureStatus());
  EXPECT_EQ(Run({std::string(253, 'a')}).status, FailureStatus());
  // Both runs return the same failure status, so the count is what shows that neither left a file
  // behind.
  EXPECT_EQ(EntriesIn(root_), before);

  // 251 + 4 = 255 characters, the usual limit for one file name, so this capture can exist on
  // disk.
  WriteFile(root_ / (std::string(251, 'a') + ".cml"), PowerCapture());
  EXPECT_EQ(Run({std::string(251, 'a')}).status, 0);
  EXPECT_EQ(ReadFile(root_ / (std::string(251, 'a') + ".txt")), kPowerListing);
}

TEST_F(ConverterRun, ReportsAListingThatCannotBeWritten) {
  if (!HasLinksAndFullDevice()) GTEST_SKIP() << "needs symbolic links and /dev/full";
  WriteFile(root_ / "codes.cml", PowerCapture());
  // /dev/full opens normally and fails on writing. A listing this short may sit in the stream's
  // buffer until it is flushed or closed, so an error at that point has to reach the exit status
  // too.
  fs::create_symlink("/dev/full", root_ / "codes.txt");
  EXPECT_EQ(Run({"codes"}).status, FailureStatus());
}

TEST_F(ConverterRun, ReportsACaptureFileThatCannotBeRead) {
  // A folder opens as a stream on some systems, and every read of it fails.
  fs::create_directories(root_ / "codes.cml");
  EXPECT_EQ(Run({"codes"}).status, FailureStatus());
}

TEST_F(ConverterRun, RefusesAFolderAsCaptureWithoutTouchingTheListing) {
  // "." and ".." contain a dot, so they are taken as capture names unchanged. Cutting at the last
  // dot leaves "" and ".", hence the listings ".txt" and "..txt".
  const struct {
    const char* argument;
    const char* folder;  // made as the capture; "." and ".." exist already
    const char* listing;
  } kCases[] = {
      {"codes", "codes.cml", "codes.txt"},
      {".", nullptr, ".txt"},
      {"..", nullptr, "..txt"},
  };
  const std::string old = "an earlier listing\n";
  for (const auto& c : kCases) {
    if (c.folder != nullptr) fs::create_directories(root_ / c.folder);
    for (const bool listingExists : {true, false}) {
      SCOPED_TRACE(std::string(c.argument) + (listingExists ? " beside a listing" : " alone"));
      if (listingExists) WriteFile(root_ / c.listing, Bytes(old.begin(), old.end()));
      // Counted after the old listing is written, so an equal count afterwards means that no
      // listing was added or lost.
      const size_t before = EntriesIn(root_);
      EXPECT_EQ(Run({c.argument}).status, FailureStatus());
      EXPECT_EQ(EntriesIn(root_), before);
      if (listingExists) {
        EXPECT_EQ(ReadFile(root_ / c.listing), old);
      }
      // Clears the way for the "alone" round; removing a file that is not there is no error.
      fs::remove(root_ / c.listing);
    }
  }
}

TEST_F(ConverterRun, ReadsOnlyARegularFileAsTheCapture) {
  if (!HasLinksAndFullDevice()) GTEST_SKIP() << "needs symbolic links, pipes and devices";
  const fs::path capture = root_ / "codes.cml";
  const struct {
    const char* what;
    // Only lambdas without captures convert to this pointer, so the path comes in as a parameter.
    void (*make)(const fs::path& capture);
    bool read;
  } kCases[] = {
      {"a link to a regular file",
       [](const fs::path& at) {
         WriteFile(at.parent_path() / "real.bin", PowerCapture());
         fs::create_symlink("real.bin", at);
       },
       true},
      // Opening it must not wait for a writer that never comes.
      {"a named pipe", [](const fs::path& at) { ASSERT_TRUE(MakeNamedPipe(at)); }, false},
      // Would never end.
      {"a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    c.make(capture);
    EXPECT_EQ(Run({"codes"}).status, c.read ? 0 : FailureStatus());
    if (c.read) {
      EXPECT_EQ(ReadFile(root_ / "codes.txt"), kPowerListing);
    } else {
      EXPECT_FALSE(fs::exists(root_ / "codes.txt"));
    }
    // Removes a link itself and not its target, which frees the name for the next case.
    fs::remove(capture);
    fs::remove(root_ / "codes.txt");
  }
}

TEST_F(ConverterRun, LoadsTheDecoderOnlyFromItsOwnFolder) {
  WriteFile(root_ / "codes.cml", PowerCapture());
  // This copy lies in the run's current folder, not beside the program, so the listing must stay
  // undecoded.
  fs::copy_file(FakeDecoder("always"), root_ / kLibrary);
  EXPECT_EQ(Run({"codes"}).status, 0);
  EXPECT_EQ(ReadFile(root_ / "codes.txt"), kPowerListing);

  // The same library beside the program does decode, which proves that the first copy was ignored
  // for its place and not because it could not be loaded.
  InstallDecoder(FakeDecoder("always"));
  EXPECT_EQ(Run({"codes"}).status, 0);
  EXPECT_EQ(ReadFile(root_ / "codes.txt"),
            NativeLineEnds("TV <Acme> RC-1\nPower\t\t\t(Planted):\n[379939]900-450 56-56\n\n\n"));
}

TEST_F(ConverterRun, IgnoresALibraryWithoutBothEntryPoints) {
  WriteFile(root_ / "codes.cml", PowerCapture());
  // This fake exports DecodeIR without ProtocolSupportLevel. Its DecodeIR would answer
  // "MissingEntry", so a plain listing shows that it was not used.
  InstallDecoder(FakeDecoder("missing_support_level"));
  EXPECT_EQ(Run({"codes"}).status, 0);
  EXPECT_EQ(ReadFile(root_ / "codes.txt"), kPowerListing);
}

TEST_F(ConverterRun, SurvivesADecoderThatNeverStops) {
  WriteFile(root_ / "codes.cml", PowerCapture());
  InstallDecoder(FakeDecoder("endless"));
  EXPECT_EQ(Run({"codes"}).status, 0);
  std::string expected = "TV <Acme> RC-1\nPower\t\t\t(Endless):\n";
  // The first decode shares its line with the signal's name and the loop adds 255 more: 256
  // decodes are listed before the converter gives up on the signal and writes its durations.
  for (int i = 1; i < 256; ++i) expected += "\t\t\t(Endless):\n";
  EXPECT_EQ(ReadFile(root_ / "codes.txt"),
            NativeLineEnds(expected + "[379939]900-450 56-56\n\n\n"));
}

TEST_F(ConverterRun, CutsTextsThatADecoderLeftUnterminated) {
  WriteFile(root_ / "codes.cml", PowerCapture());
  // The fake fills both buffers to their last byte. The listing must keep 255 characters of each,
  // with nothing read from beyond the buffers.
  InstallDecoder(FakeDecoder("unterminated"));
  EXPECT_EQ(Run({"codes"}).status, 0);
  EXPECT_EQ(ReadFile(root_ / "codes.txt"),
            NativeLineEnds("TV <Acme> RC-1\nPower\t\t\t(" + std::string(255, 'P') + "): {" +
                           std::string(255, 'M') + "}\n[379939]900-450 56-56\n\n\n"));
}

}  // namespace
}  // namespace end_to_end

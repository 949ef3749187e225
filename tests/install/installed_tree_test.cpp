// The converter as `cmake --install` lays it out: reached through its link in
// bin/, from any folder, it loads the decoder beside its real executable and
// no other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "process.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPrefix = SIGCONV_INSTALL_PREFIX;
const fs::path kPrivate = kPrefix / SIGCONV_PRIVATE_DIR;
const fs::path kBuildBin = SIGCONV_BIN_DIR;
const fs::path kSource = SIGCONV_SOURCE_DIR;
const fs::path kPlanted = SIGCONV_PLANTED_DECODER;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class InstalledTree : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / (std::string("sigconv-installed-") + info->name());
    work_ = root_ / "work";
    fs::remove_all(root_);
    fs::create_directories(work_);
    fs::copy_file(kSource / "examples" / "remotes.cml", work_ / "remotes.cml");
    // A decoder in the current folder that would show in every listing.
    fs::copy_file(kPlanted, work_ / "DecodeIR.so");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The listing `program` writes of the example, run in the work folder.
  std::string Convert(const fs::path& program) {
    const ProcessResult result = RunProcess(program, {"remotes"}, work_);
    EXPECT_EQ(result.status, 0) << program;
    EXPECT_EQ(result.standardError, "") << program;
    const std::string listing = ReadFile(work_ / "remotes.txt");
    fs::remove(work_ / "remotes.txt");
    return listing;
  }

  fs::path root_;
  fs::path work_;
};

TEST_F(InstalledTree, BinHoldsARelativeLinkToTheProgramBesideItsDecoder) {
  const fs::path link = kPrefix / "bin" / "sigconv";
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::read_symlink(link).is_relative()) << fs::read_symlink(link);
  EXPECT_TRUE(fs::equivalent(link, kPrivate / "sigconv"));
  EXPECT_TRUE(fs::is_regular_file(kPrivate / "DecodeIR.so"));
  EXPECT_FALSE(fs::exists(kPrefix / "bin" / "DecodeIR.so"));
}

TEST_F(InstalledTree, RunsThroughLinksFromAnotherFolderAsTheBuildTreeDoes) {
  const std::string built = Convert(kBuildBin / "sigconv");
  EXPECT_EQ(built, ReadFile(kSource / "tests" / "golden" / "remotes.txt"));
  EXPECT_EQ(Convert(kPrefix / "bin" / "sigconv"), built);
  // A link to the link, by an absolute path, from a folder of its own.
  fs::create_directories(root_ / "elsewhere");
  fs::create_symlink(kPrefix / "bin" / "sigconv", root_ / "elsewhere" / "sigconv");
  EXPECT_EQ(Convert(root_ / "elsewhere" / "sigconv"), built);
}

TEST_F(InstalledTree, LoadsNoDecoderFromTheCurrentFolderOrBesideTheLink) {
  // A copy of the tree without its own decoder, with one planted beside the link.
  const fs::path tree = root_ / "tree";
  fs::copy(kPrefix, tree, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  const fs::path privateCopy = tree / fs::relative(kPrivate, kPrefix);
  fs::remove(privateCopy / "DecodeIR.so");
  fs::copy_file(kPlanted, tree / "bin" / "DecodeIR.so");

  // The listing of a converter that has no decoder at all.
  fs::create_directories(root_ / "alone");
  fs::copy_file(kBuildBin / "sigconv", root_ / "alone" / "sigconv");
  const std::string undecoded = Convert(root_ / "alone" / "sigconv");
  ASSERT_EQ(undecoded.find("Planted"), std::string::npos);
  ASSERT_NE(undecoded, ReadFile(kSource / "tests" / "golden" / "remotes.txt"));

  EXPECT_EQ(Convert(tree / "bin" / "sigconv"), undecoded);
  // Beside the real executable, the same planted library is loaded.
  fs::copy_file(kPlanted, privateCopy / "DecodeIR.so");
  EXPECT_NE(Convert(tree / "bin" / "sigconv").find("(Planted)"), std::string::npos);
}

TEST_F(InstalledTree, HoldsTheHeaderAndTheManualPageOfThisVersion) {
  EXPECT_EQ(ReadFile(kPrefix / SIGCONV_INCLUDE_DIR / "decodeir.h"),
            ReadFile(kSource / "include" / "decodeir.h"));
  const std::string page = ReadFile(kPrefix / SIGCONV_MAN_DIR / "man1" / "sigconv.1");
  EXPECT_NE(page.find(".TH SIGCONV 1 \"\" \"sigconv " SIGCONV_VERSION "\""), std::string::npos);
  EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder left unfilled";
}

}  // namespace

// The bundled example, converted by the built program with its own decoder
// library beside it, gives the reviewed listing byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "process.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ExampleListing, MatchesTheReviewedListing) {
  const fs::path folder = fs::temp_directory_path() / "sigconv-example-listing";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(fs::path(SIGCONV_SOURCE_DIR) / "examples" / "remotes.cml", folder / "remotes.cml");
  const fs::path program =
      fs::path(SIGCONV_BIN_DIR) / (std::string("sigconv") + SIGCONV_EXECUTABLE_SUFFIX);

  const ProcessResult result = RunProcess(program, {"remotes"}, folder);
  EXPECT_EQ(result.status, 0);
  // A difference here is either a regression or a decoder change to review:
  // after review, the new listing replaces tests/golden/remotes.txt.
  EXPECT_EQ(ReadFile(folder / "remotes.txt"),
            NativeLineEnds(ReadFile(fs::path(SIGCONV_SOURCE_DIR) / "tests/golden/remotes.txt")));
  fs::remove_all(folder);
}

}  // namespace

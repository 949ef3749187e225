// The bundled example, converted by the built program with its own decoder
// library beside it, gives the reviewed listing byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "program_folder.h"

namespace end_to_end {
namespace {

TEST(ExampleListing, MatchesTheReviewedListing) {
  const fs::path folder = fs::temp_directory_path() / "sigconv-example-listing";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(kSourceFolder / "examples" / "remotes.cml", folder / "remotes.cml");
  const ProcessResult result = RunProcess(kBinFolder / kProgram, {"remotes"}, folder);
  EXPECT_EQ(result.status, 0);
  // A difference here is either a regression or a decoder change to review:
  // after review, the new listing replaces tests/golden/remotes.txt.
  EXPECT_EQ(ReadFile(folder / "remotes.txt"),
            NativeLineEnds(ReadFile(kSourceFolder / "tests/golden/remotes.txt")));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace end_to_end

// Another process swaps the listing's name for a link at the worst moment: after
// the capture file is opened and just before the listing is. The run goes on in
// this process, with a hook at that point, so the swap lands there every time.
#include <gtest/gtest.h>

#include <string>

#include "app/run.h"
#include "program_folder.h"

namespace end_to_end {
namespace {

using ListingRace = ProgramFolder;

enum class Link { kSymbolic, kHard };

// What the hook does; a plain function can take no captures.
struct Swap {
  Link link = Link::kHard;
  fs::path target;
  int calls = 0;
} swap;

void SwapListingForLink(const char* listing) {
  ++swap.calls;
  fs::remove(listing);
  if (swap.link == Link::kSymbolic) {
    fs::create_symlink(swap.target, listing);
  } else {
    fs::create_hard_link(swap.target, listing);
  }
}

TEST_F(ListingRace, ASwapToTheCaptureFileLeavesItUntouched) {
  const Bytes bytes = PowerCapture();
  const std::string capture(bytes.begin(), bytes.end());
  const std::string old = "an earlier listing\n";
  const struct {
    const char* what;
    Link link;
    bool toCapture;  // else to another file, which takes the listing
    bool listingExists;
  } kCases[] = {
      {"symbolic link to the capture, new listing", Link::kSymbolic, true, false},
      {"symbolic link to the capture, old listing", Link::kSymbolic, true, true},
      {"hard link to the capture, new listing", Link::kHard, true, false},
      {"hard link to the capture, old listing", Link::kHard, true, true},
      {"symbolic link to another file", Link::kSymbolic, false, true},
      {"hard link to another file", Link::kHard, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.link == Link::kSymbolic && !HasLinksAndFullDevice()) continue;
    WriteFile(root_ / "codes.cml", bytes);
    WriteFile(root_ / "other.txt", Bytes(old.begin(), old.end()));
    if (c.listingExists) WriteFile(root_ / "codes.txt", Bytes(old.begin(), old.end()));
    swap = {c.link, root_ / (c.toCapture ? "codes.cml" : "other.txt"), 0};

    std::string argument = (root_ / "codes.cml").string();
    char program[] = "sigconv";
    char* argv[] = {program, argument.data(), nullptr};
    const int status = RunConverter(2, argv, RunHooks{SwapListingForLink});

    EXPECT_EQ(swap.calls, 1);
    EXPECT_EQ(ReadFile(root_ / "codes.cml"), capture);
    if (c.toCapture) {
      EXPECT_EQ(status, -1);
      EXPECT_EQ(ReadFile(root_ / "other.txt"), old);
    } else {
      // Written through the link, as any tool that writes a named output does.
      EXPECT_EQ(status, 0);
      EXPECT_EQ(ReadFile(root_ / "other.txt"), kPowerListing);
    }
    for (const char* name : {"codes.cml", "codes.txt", "other.txt"}) fs::remove(root_ / name);
  }
}

}  // namespace
}  // namespace end_to_end

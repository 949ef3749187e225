/*
 * Runs the conversion against a decoder library whose replies are scripted, and checks both what
 * that decoder was handed and what the listing then shows. Test and library share one control
 * block, reached through a function the library exports and zeroed before each test. Replies are
 * queued with Answer before Convert runs, as the fake takes them by call number; afterwards the
 * recorded calls are read from the same block.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "capture_builder.h"
#include "conversion.h"
#include "decode/decoder_loader.h"
#include "fake_decoder_control.h"

namespace {

// Loads the scripted fake that the build puts beside this test, through the
// converter's own loader.
class DecodeLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadDecoder(&library_));
    void* block = FindDecoderSymbol(library_, "FakeDecoderControlBlock");
    ASSERT_NE(block, nullptr);
    // The lookup yields an object pointer, so its bytes are copied into a function pointer instead
    // of relying on a cast between the two kinds.
    FakeDecoderControl* (*get)();
    std::memcpy(&get, &block, sizeof block);
    control_ = get();
    std::memset(control_, 0, sizeof *control_);
  }
  void TearDown() override { ReleaseDecoder(&library_); }

  DecodeResult& Answer(const char* protocol) {
    DecodeResult& answer = control_->answers[control_->answerCount++];
    std::memset(&answer, 0, sizeof answer);
    std::strcpy(answer.protocol, protocol);
    // Of the negative numbers only -1 means "not given": a subdevice of -5 is still listed as
    // ".-5".
    answer.device = answer.subdevice = answer.command = -1;
    for (auto& hex : answer.hexCodes) hex = -1;
    return answer;
  }

  std::string Convert(const Bytes& capture) { return ConvertBytes(capture, library_.decodeIr); }

  DecoderLibrary library_;
  FakeDecoderControl* control_ = nullptr;
};

// Consecutive values show where each duration ended up: Series(100, 3) gives 100, 101, 102.
std::vector<int32_t> Series(int32_t first, int count) {
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(first + i);
  return values;
}

// An odd once part borrows the repeat's first duration, and the repeat then starts one later and
// ends with the borrowed one. For 3/3 that gives 100 101 102 200, then 201 202 200, still odd and
// so closed with F. With no repeat to borrow from, F closes the once part.
TEST_F(DecodeLoop, CompletesOddPartsToWholePairs) {
  constexpr int32_t F = 999999;
  const struct {
    int once, repeat;
    int32_t oncePairs, repeatPairs;
    std::vector<int32_t> handed;
    const char* timing;  // as the listing shows it: the file's durations only
  } kCases[] = {
      {3, 4, 2, 2, {100, 101, 102, 200, 201, 202, 203, 200}, "100-101 102;-200 201-202 203"},
      {3, 0, 2, 0, {100, 101, 102, F}, "100-101 102"},
      {4, 3, 2, 2, {100, 101, 102, 103, 200, 201, 202, F}, "100-101 102-103; 200-201 202"},
      {3, 3, 2, 2, {100, 101, 102, 200, 201, 202, 200, F}, "100-101 102;-200 201-202"},
      {1, 1, 1, 1, {100, 200, 200, F}, "100;-200"},
      {0, 0, 0, 0, {}, ""},
      {0, 2, 0, 1, {200, 201}, ";200-201"},
  };
  for (const auto& c : kCases) {
    // The next call is recorded in calls[0] again. No answers are queued, so one call ends the
    // signal.
    control_->callCount = 0;
    const SignalRecord signal =
        SignalFromDurations("S", 25000, Series(100, c.once), Series(200, c.repeat));
    const std::string listing = Convert(CaptureBuilder().Signal(signal).bytes());
    SCOPED_TRACE(testing::Message() << c.once << "/" << c.repeat);
    ASSERT_EQ(control_->callCount, 1);
    const FakeCall& call = control_->calls[0];
    // 1,000,000,000 / 25000 = 40000.
    EXPECT_EQ(call.frequency, 40000);
    EXPECT_EQ(call.oncePairs, c.oncePairs);
    EXPECT_EQ(call.repeatPairs, c.repeatPairs);
    EXPECT_EQ(std::vector<int32_t>(call.durations, call.durations + call.durationCount), c.handed);
    // The listing still shows the file's own durations, none of the completions.
    EXPECT_EQ(listing, std::string("S\t\t\t[40000]") + c.timing + "\n\n\n");
  }
}

TEST_F(DecodeLoop, WritesEveryDecodeThenMovesToTheNextSignal) {
  DecodeResult& first = Answer("NEC1");
  first.device = 4;
  first.command = 8;
  first.hexCodes[0] = 0xEF;
  DecodeResult& second = Answer("Pioneer");
  second.subdevice = -5;
  second.command = 0;
  second.hexCodes[0] = 0;
  second.hexCodes[1] = 255;
  // Slot 2 keeps its -1, and the 7 behind that gap must not be listed: only two codes are
  // expected.
  second.hexCodes[3] = 7;
  std::strcpy(second.misc, "no repeat");
  std::strcpy(second.error, "internal detail");
  Answer("");
  Answer("");  // the second signal: nothing found

  const Bytes file = CaptureBuilder()
                         .Signal(SignalFromDurations("Power", 0, {9000, 4500}, {}))
                         .Signal(SignalFromDurations("Mute", 0, {560, 560}, {}))
                         .bytes();
  EXPECT_EQ(Convert(file),
            "Power\t\t\t(NEC1):4:8 EFC=053\n"
            "\t\t\t(Pioneer):.-5:0 EFC=018 or 181 {no repeat}\n"
            "[0]9000-4500\n\n"
            "Mute\t\t\t[0]560-560\n\n\n");

  // Three calls for Power, the last answered empty, and one for Mute.
  ASSERT_EQ(control_->callCount, 4);
  // The fake records the context before changing it, so call 1 must show the marks left by call 0,
  // while Mute's first call must start from zeros again.
  const uint32_t kFresh[2] = {0, 0};
  const uint32_t kHandedBack[2] = {1, 0xC0DE};
  EXPECT_EQ(0, std::memcmp(control_->calls[0].context, kFresh, sizeof kFresh));
  EXPECT_EQ(0, std::memcmp(control_->calls[1].context, kHandedBack, sizeof kHandedBack));
  EXPECT_EQ(0, std::memcmp(control_->calls[3].context, kFresh, sizeof kFresh));
}

}  // namespace

// Builds capture files in code, so that fixtures read as what they hold.
#ifndef SIGCONV_TESTS_SUPPORT_CAPTURE_BUILDER_H_
#define SIGCONV_TESTS_SUPPORT_CAPTURE_BUILDER_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;
using TimingEntry = std::array<uint8_t, 3>;

// The entry whose duration is exactly `microseconds` (1 to 8388608).
TimingEntry EntryFor(int32_t microseconds);

struct SignalRecord {
  std::string name;
  uint16_t carrierPeriod = 0;
  std::vector<TimingEntry> table;
  uint16_t onceCount = 0;
  uint16_t repeatCount = 0;
  Bytes indices;  // onceCount + repeatCount of them, unless a test wants otherwise
};

// A record for a duration sequence: a table of its distinct values, in the
// order they first appear, and the indices into it.
SignalRecord SignalFromDurations(const std::string& name, uint16_t carrierPeriod,
                                 const std::vector<int32_t>& once,
                                 const std::vector<int32_t>& repeat);

class CaptureBuilder {
 public:
  CaptureBuilder& Section(const std::string& text1, const std::string& text2,
                          const std::string& text3);
  CaptureBuilder& Signal(const SignalRecord& signal);
  CaptureBuilder& Raw(const Bytes& bytes);
  const Bytes& bytes() const { return bytes_; }

 private:
  void Text(const std::string& text);
  Bytes bytes_;
};

#endif  // SIGCONV_TESTS_SUPPORT_CAPTURE_BUILDER_H_

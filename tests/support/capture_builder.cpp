/*
 * Lays out capture bytes in memory for tests. Durations become three-byte table entries and
 * one-byte indices in a SignalRecord, which Signal turns into bytes; Section and Raw append to the
 * same buffer. Records stand in the order of the calls, which can be chained.
 */
#include "capture_builder.h"

#include <algorithm>
#include <stdexcept>

// The entry {b0, b1, b2} stands for (b2 + 1) * 32768 - b1 * 128 - b0 / 2. Rounding up at both
// steps keeps each subtracted part within a byte: 500 is 4 units of 128 less 12, so {24, 252, 0}.
TimingEntry EntryFor(int32_t microseconds) {
  if (microseconds < 1 || microseconds > 8388608) throw std::out_of_range("duration");
  const int32_t units = (microseconds + 127) / 128;
  const int32_t halfB0 = units * 128 - microseconds;
  const int32_t b2Plus1 = (units + 255) / 256;
  const int32_t b1 = b2Plus1 * 256 - units;
  return {static_cast<uint8_t>(halfB0 * 2), static_cast<uint8_t>(b1),
          static_cast<uint8_t>(b2Plus1 - 1)};
}

SignalRecord SignalFromDurations(const std::string& name, uint16_t carrierPeriod,
                                 const std::vector<int32_t>& once,
                                 const std::vector<int32_t>& repeat) {
  SignalRecord signal{name,
                      carrierPeriod,
                      {},
                      static_cast<uint16_t>(once.size()),
                      static_cast<uint16_t>(repeat.size()),
                      {}};
  std::vector<int32_t> distinct;
  auto add = [&](int32_t duration) {
    auto found = std::find(distinct.begin(), distinct.end(), duration);
    if (found == distinct.end()) {
      // Indices are single bytes that start at 1, so they can name at most 255 values.
      if (distinct.size() == 255) throw std::length_error("more than 255 durations");
      distinct.push_back(duration);
      signal.table.push_back(EntryFor(duration));
      // The push_back may have moved the storage, which would leave the old iterator invalid.
      found = distinct.end() - 1;
    }
    signal.indices.push_back(static_cast<uint8_t>(found - distinct.begin() + 1));
  };
  for (int32_t d : once) add(d);
  for (int32_t d : repeat) add(d);
  return signal;
}

void CaptureBuilder::Text(const std::string& text) {
  // Longer text is cut at 21 bytes with no zero after it; shorter text is padded with zeros.
  Bytes field(21, 0);
  std::copy_n(text.begin(), std::min<size_t>(text.size(), field.size()), field.begin());
  bytes_.insert(bytes_.end(), field.begin(), field.end());
}

CaptureBuilder& CaptureBuilder::Section(const std::string& text1, const std::string& text2,
                                        const std::string& text3) {
  bytes_.insert(bytes_.end(), {0xBB, 0xBB, 0xBB, 0xBB});
  bytes_.insert(bytes_.end(), 12, 0);
  Text(text1);
  Text(text2);
  Text(text3);
  return *this;
}

CaptureBuilder& CaptureBuilder::Signal(const SignalRecord& signal) {
  bytes_.insert(bytes_.end(), {0xCC, 0xCC, 0xCC, 0xCC});
  Bytes header(23, 0);
  header[9] = static_cast<uint8_t>(signal.carrierPeriod & 0xFF);
  // Two-byte values go low byte first. The counts are the record's own, so a test can make them
  // disagree with the indices.
  header[10] = static_cast<uint8_t>(signal.carrierPeriod >> 8);
  header[11] = static_cast<uint8_t>(signal.table.size());
  header[12] = static_cast<uint8_t>(signal.onceCount & 0xFF);
  header[13] = static_cast<uint8_t>(signal.onceCount >> 8);
  header[14] = static_cast<uint8_t>(signal.repeatCount & 0xFF);
  header[15] = static_cast<uint8_t>(signal.repeatCount >> 8);
  bytes_.insert(bytes_.end(), header.begin(), header.end());
  Text(signal.name);
  for (const auto& entry : signal.table) bytes_.insert(bytes_.end(), entry.begin(), entry.end());
  bytes_.insert(bytes_.end(), signal.indices.begin(), signal.indices.end());
  return *this;
}

CaptureBuilder& CaptureBuilder::Raw(const Bytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

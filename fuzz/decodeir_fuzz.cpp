// Feeds arbitrary signals to DecodeIR. Layout of an input: once pairs (1 byte), repeat
// pairs (1 byte), carrier in units of 100 Hz (2 bytes), then durations of 2 bytes each, a
// leading 0xFFFF turning the next 4 bytes into one raw 32-bit value. Counts may claim more
// than the data holds; they are cut to what is there, as a caller must.
#include <cstdint>
#include <cstring>
#include <vector>

#include "decodeir.h"

namespace {

// No signal has this many decodes; reaching it means the iteration does not end.
constexpr int kMaxDecodes = 256;

uint32_t Read16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }

std::vector<int32_t> Durations(const uint8_t* data, size_t size) {
  std::vector<int32_t> out;
  size_t i = 0;
  while (i + 2 <= size) {
    uint32_t v = Read16(data + i);
    i += 2;
    if (v == 0xFFFF && i + 4 <= size) {
      uint32_t raw = Read16(data + i) | (Read16(data + i + 2) << 16);
      i += 4;
      int32_t value;
      std::memcpy(&value, &raw, sizeof value);
      out.push_back(value);
    } else {
      out.push_back(static_cast<int32_t>(v));
    }
  }
  if (out.size() % 2 == 1) out.pop_back();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  int32_t oncePairs = data[0];
  int32_t repeatPairs = data[1];
  int32_t carrier = static_cast<int32_t>(Read16(data + 2)) * 100;
  std::vector<int32_t> parsed = Durations(data + 4, size - 4);
  int32_t pairs = static_cast<int32_t>(parsed.size() / 2);
  if (oncePairs > pairs) oncePairs = pairs;
  if (repeatPairs > pairs - oncePairs) repeatPairs = pairs - oncePairs;
  // Exactly the announced durations, in an allocation of their own, so over-reads show.
  std::vector<int32_t> bursts(parsed.begin(), parsed.begin() + 2 * (oncePairs + repeatPairs));
  uint32_t context[2] = {0, 0};
  for (int i = 0; i < kMaxDecodes; ++i) {
    char protocol[DECODEIR_TEXT_SIZE], misc[DECODEIR_TEXT_SIZE], error[DECODEIR_TEXT_SIZE];
    int32_t device, subdevice, command, hex[DECODEIR_HEX_CODES];
    DecodeIR(context, bursts.data(), carrier, oncePairs, repeatPairs, protocol, &device, &subdevice,
             &command, hex, misc, error);
    if (!std::memchr(protocol, 0, sizeof protocol) || !std::memchr(misc, 0, sizeof misc) ||
        !std::memchr(error, 0, sizeof error)) {
      __builtin_trap();
    }
    if (protocol[0] == '\0') {
      // Every signal of a pair gets at least one line, if only the description of it.
      if (i == 0 && oncePairs + repeatPairs > 0) __builtin_trap();
      return 0;
    }
  }
  __builtin_trap();
}

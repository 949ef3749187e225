#include <cstring>

#include "core/converter.h"

namespace {

// Off time that closes a part whose last on time has none.
constexpr int32_t kFillerOffTime = 999999;
// A decoder that never answers "nothing more" must not hang the run.
constexpr int kMaxDecodesPerSignal = 256;

void PresetResult(DecodeResult* result) {
  std::memset(result->protocol, 0, sizeof result->protocol);
  result->device = -1;
  result->subdevice = -1;
  result->command = -1;
  for (auto& hex : result->hexCodes) hex = -1;
  std::memset(result->misc, 0, sizeof result->misc);
  std::memset(result->error, 0, sizeof result->error);
}

}  // namespace

int32_t Converter::DecodeAll() {
  DecoderContext context = {};
  decodedAny = 0;

  oncePairs = onceCount / 2;
  if (onceCount % 2 != 0) {
    // The first repeat duration closes the once part; the repeat part, one
    // slot later, is the same repeat rotated by one, so the signal is unchanged.
    if (repeatCount != 0) {
      bursts[onceCount + repeatCount] = bursts[onceCount];
    } else {
      bursts[onceCount] = kFillerOffTime;
    }
    ++oncePairs;
  }
  repeatPairs = repeatCount / 2;
  if (repeatCount % 2 != 0) {
    bursts[2 * oncePairs + repeatCount] = kFillerOffTime;
    ++repeatPairs;
  }

  if (decodeIr == nullptr) return decodedAny;
  for (int i = 0; i < kMaxDecodesPerSignal && DecodeNext(&context); ++i) {
  }
  return decodedAny;
}

bool Converter::DecodeNext(DecoderContext* context) {
  DecodeResult result;
  PresetResult(&result);
  decodeIr(context->words, bursts, frequency, oncePairs, repeatPairs, result.protocol,
           &result.device, &result.subdevice, &result.command, result.hexCodes, result.misc,
           result.error);
  // A foreign decoder may leave a text unterminated; never read past its buffer.
  result.protocol[sizeof result.protocol - 1] = '\0';
  result.misc[sizeof result.misc - 1] = '\0';
  if (result.protocol[0] == '\0') return false;
  WriteDecodeLine(result);
  return true;
}

// A decoder that records each call and answers from a script.
#include <algorithm>
#include <cstring>

#include "fake_decoder_control.h"

namespace {
// Static storage, so it starts zeroed and lasts as long as the library stays loaded.
FakeDecoderControl control;
}

extern "C" DECODEIR_API FakeDecoderControl* FakeDecoderControlBlock() { return &control; }

extern "C" DECODEIR_API void DecodeIR(uint32_t* context, const int32_t* bursts, int32_t frequency,
                                      int32_t oncePairs, int32_t repeatPairs, char* protocol,
                                      int32_t* device, int32_t* subdevice, int32_t* command,
                                      int32_t* hexCodes, char* misc, char* error) {
  const int index = control.callCount;
  // Once the block is full, a call is neither recorded nor answered and leaves the context
  // unmarked.
  if (index >= kFakeMaxCalls) return;
  FakeCall& call = control.calls[index];
  std::memcpy(call.context, context, sizeof call.context);
  call.frequency = frequency;
  call.oncePairs = oncePairs;
  call.repeatPairs = repeatPairs;
  // Two once pairs and two repeat pairs make 2 * (2 + 2) = 8 durations. The clamp keeps the copy
  // within the array for negative or oversized pair counts.
  call.durationCount = std::clamp(2 * (oncePairs + repeatPairs), 0, kFakeMaxDurations);
  std::copy(bursts, bursts + call.durationCount, call.durations);
  ++control.callCount;

  // Marks the context so the next call can show it was handed back unchanged.
  context[0] += 1;
  context[1] = 0xC0DE;
  // Without a scripted answer the outputs keep what the caller put there, though the call is
  // recorded and the context marked.
  if (index >= control.answerCount) return;
  const DecodeResult& answer = control.answers[index];
  std::memcpy(protocol, answer.protocol, sizeof answer.protocol);
  *device = answer.device;
  *subdevice = answer.subdevice;
  *command = answer.command;
  std::copy(answer.hexCodes, answer.hexCodes + DECODEIR_HEX_CODES, hexCodes);
  std::memcpy(misc, answer.misc, sizeof answer.misc);
  std::memcpy(error, answer.error, sizeof answer.error);
}

// The converter ignores a library that lacks this entry point, so the fake has to export it.
extern "C" DECODEIR_API int32_t ProtocolSupportLevel(const char*) { return DECODEIR_DECODES; }

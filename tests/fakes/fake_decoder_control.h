// What the scripted fake decoder was handed, and what it answers.
#ifndef SIGCONV_TESTS_FAKES_FAKE_DECODER_CONTROL_H_
#define SIGCONV_TESTS_FAKES_FAKE_DECODER_CONTROL_H_

#include <cstdint>

#include "decodeir.h"

inline constexpr int kFakeMaxCalls = 64;
inline constexpr int kFakeMaxDurations = 2 * 1026;

struct FakeCall {
  uint32_t context[2];
  int32_t frequency;
  int32_t oncePairs;
  int32_t repeatPairs;
  int32_t durationCount;
  int32_t durations[kFakeMaxDurations];
};

struct FakeDecoderControl {
  // Answers, one per call in order; an empty protocol ends a signal's decodes.
  // Calls beyond `answerCount` get an empty answer.
  DecodeResult answers[kFakeMaxCalls];
  int answerCount;
  FakeCall calls[kFakeMaxCalls];
  int callCount;
};

extern "C" DECODEIR_API FakeDecoderControl* FakeDecoderControlBlock();

#endif  // SIGCONV_TESTS_FAKES_FAKE_DECODER_CONTROL_H_

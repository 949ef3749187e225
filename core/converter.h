// The one object of a run: the two streams and the signal being converted.
#ifndef SIGCONV_CORE_CONVERTER_H_
#define SIGCONV_CORE_CONVERTER_H_

#include <cstdint>
#include <cstdio>

#include "decodeir.h"

// Durations of one signal, plus two slots for the completions that pairing adds.
inline constexpr int kMaxDurations = 1024;
inline constexpr int kBurstSlots = kMaxDurations + 2;

struct Converter {
  std::FILE* listing = nullptr;
  std::FILE* input = nullptr;
  int32_t frequency = 0;
  int32_t onceCount = 0;
  int32_t repeatCount = 0;
  int32_t oncePairs = 0;
  int32_t repeatPairs = 0;
  int32_t decodedAny = 0;
  int32_t bursts[kBurstSlots] = {};
  // The bound decoder entry point; null while no decoder is available.
  DecodeIrFunction decodeIr = nullptr;

  // Reads `input` to its end and writes the whole listing. False when the
  // input could not be read to its end.
  bool ScanRecords();
  void ReadSignal();
  int32_t DecodeAll();
  bool DecodeNext(DecoderContext* context);
  void PrintTiming();
  void WriteDecodeLine(const DecodeResult& result);
};

#endif  // SIGCONV_CORE_CONVERTER_H_

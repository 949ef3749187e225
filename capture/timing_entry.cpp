/*
 * Computes a duration from bytes that each count down from a maximum.
 */
#include "capture/timing_entry.h"

int32_t TimingEntryDuration(uint8_t b0, uint8_t b1, uint8_t b2) {
  // 0, 0, 0 gives 256 * 128 = 32768; 255, 255, 0 gives 128 - 127 = 1, the minimum. The lowest bit
  // of b0 is dropped.
  return ((b2 + 1) * 256 - b1) * 128 - (b0 >> 1);
}

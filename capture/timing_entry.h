#ifndef SIGCONV_CAPTURE_TIMING_ENTRY_H_
#define SIGCONV_CAPTURE_TIMING_ENTRY_H_

#include <cstdint>

// A timing table entry's three bytes, in file order, as microseconds (1 to 8388608).
int32_t TimingEntryDuration(uint8_t b0, uint8_t b1, uint8_t b2);

#endif  // SIGCONV_CAPTURE_TIMING_ENTRY_H_

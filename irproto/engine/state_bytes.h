// The bytes of a state message, eight bits of a mark and a space each, read eight pairs at a
// time: an air conditioner's message holds a hundred bits and more, and most of its reading
// is theirs.
#ifndef IRPROTO_ENGINE_STATE_BYTES_H
#define IRPROTO_ENGINE_STATE_BYTES_H

#include <cstdint>

#include "irproto/state_row.h"

namespace irproto {

// A bit's windows in whole µs: its mark in [markLo, markHi]; a space that reads as one (see
// `oneIs`) in [oneLo, oneHi], any other in [zeroLo, zeroHi].
struct StateBitWindows {
  int32_t markLo, markHi, zeroLo, zeroHi, oneLo, oneHi;
  // Which spaces read as one: nearer the one's space than the zero's, past the midpoint of the
  // two (the spaces summed, `spaces`) on its side. 1: the one's is longer; -1: shorter; 0: no
  // space reads as one.
  int8_t oneIs;
  int64_t spaces;
};

// The windows of a row's bits; false where a bound does not fit 32 bits, which no real row's
// do.
bool StateBitWindowsOf(const StateTiming& t, StateBitWindows& out);

// Eight bits from `d` (sixteen durations, each below zero read as zero), in the row's order:
// the first sent is bit 7 of `byte` where `msbFirst`, bit 0 otherwise. False where a level
// lies outside its window.
bool ReadStateByte(const StateBitWindows& w, const int32_t* d, bool msbFirst, uint8_t& byte);
// The same one bit at a time, as ReadStateByte must read them.
bool ReadStateByteOneByOne(const StateBitWindows& w, const int32_t* d, bool msbFirst,
                           uint8_t& byte);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_STATE_BYTES_H

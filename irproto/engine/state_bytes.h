// The bits of a state message, a mark and a space each, and its bytes read eight pairs at a
// time: an air conditioner's message holds a hundred bits and more, and most of its reading
// is theirs.
#ifndef IRPROTO_ENGINE_STATE_BYTES_H
#define IRPROTO_ENGINE_STATE_BYTES_H

#include <cstdint>

#include "irproto/state_row.h"

namespace irproto {

// A bit's windows: its mark in `mark`; a space that reads as one (see `oneIs`) in `one`, any
// other in `zero`.
struct StateBitWindows {
  LevelWindow mark, zero, one;
  // Which spaces read as one: nearer the one's space than the zero's, past the midpoint of the
  // two (the spaces summed, `spaces`) on its side. 1: the one's is longer; -1: shorter; 0: no
  // space reads as one.
  int8_t oneIs;
  int64_t spaces;
  bool words;  // every bound fits 32 bits, as ReadStateByte needs; no real row's does not
};

StateBitWindows StateBitWindowsOf(const StateTiming& t);

// `count` bits from `d` (a mark and a space each, below zero read as zero) added to `value`,
// the first sent at bit count - 1 where `msbFirst`, at bit 0 otherwise. False where a level
// lies outside its window.
bool ReadStateBits(const StateBitWindows& w, const int32_t* d, int count, bool msbFirst,
                   uint32_t& value);
// Eight bits at once, as ReadStateBits reads them; for windows of whole words only.
bool ReadStateByte(const StateBitWindows& w, const int32_t* d, bool msbFirst, uint8_t& byte);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_STATE_BYTES_H

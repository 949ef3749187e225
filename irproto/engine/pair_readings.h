// What every pair of a signal reads as against a coding of two symbols, each one mark and one
// space, from whole-µs windows: worked out for all pairs at once, several at a time.
#ifndef IRPROTO_ENGINE_PAIR_READINGS_H
#define IRPROTO_ENGINE_PAIR_READINGS_H

#include <cstdint>

namespace irproto {

// A pair fits symbol s when its mark lies within [markLo, markHi] and its space is at least
// spaceLo; it closes the symbol when its space is at most spaceHi too. Durations below zero
// read as zero.
struct PairWindows {
  int32_t markLo[2];
  int32_t markHi[2];
  int32_t spaceLo[2];
  int32_t spaceHi[2];
  bool bothOpenIsOpen;  // a pair both symbols leave open reads as the first, open
};

// A reading: the symbol (0 or 1), with kPairOpen where its space runs on into what follows;
// kPairNoSymbol; or kPairUndecided where both symbols fit alike and their costs decide.
inline constexpr uint8_t kPairOpen = 0x80;
inline constexpr uint8_t kPairNoSymbol = 0xFE;
inline constexpr uint8_t kPairUndecided = 0xFF;

uint8_t ReadingOfFits(bool fits0, bool closed0, bool fits1, bool closed1, bool bothOpenIsOpen);

// The readings of `pairs` pairs, and their lengths (mark and space, each at least zero).
// True when any is kPairUndecided.
bool ReadPairs(const PairWindows& w, const int32_t* durations, int64_t pairs, uint8_t* readings,
               uint32_t* lengths);
// The same one pair at a time, as ReadPairs must read them.
bool ReadPairsOneByOne(const PairWindows& w, const int32_t* durations, int64_t pairs,
                       uint8_t* readings, uint32_t* lengths);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_PAIR_READINGS_H

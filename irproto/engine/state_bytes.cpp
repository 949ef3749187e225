/*
 * Turns the measured mark and space pairs of a state message into bits and bytes.
 * StateBitWindowsOf works out a row's windows and its midpoint rule once, and the two readers then
 * take that struct with a pointer to the durations. ReadStateBits is the scalar form, for a given
 * number of bits; ReadStateByte gives the same answer for eight, through SSE2 where the build has
 * it and through ReadStateBits elsewhere. The SSE2 path compares in 32-bit lanes, so a caller must
 * see `words` set before using it.
 */
#include "irproto/engine/state_bytes.h"

#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace irproto {
namespace {

bool Fits32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool Within(int64_t v, const LevelWindow& w) { return v >= w.low && v <= w.high; }

}  // namespace

StateBitWindows StateBitWindowsOf(const StateTiming& t) {
  StateBitWindows w{WindowOf(t.bitMark, t.bitRelative),
                    WindowOf(t.zeroSpace, t.bitRelative),
                    WindowOf(t.oneSpace, t.bitRelative),
                    static_cast<int8_t>(t.oneSpace > t.zeroSpace   ? 1
                                        : t.oneSpace < t.zeroSpace ? -1
                                                                   : 0),
                    int64_t{t.oneSpace} + t.zeroSpace,
                    false};
  const int64_t bounds[] = {w.mark.low, w.mark.high, w.zero.low, w.zero.high,
                            w.one.low,  w.one.high,  w.spaces};
  // Halving in FourBits stands for a floor and a ceiling, which integer division gives only for a
  // sum that is not negative.
  w.words = w.spaces >= 0;
  for (int64_t b : bounds) w.words = w.words && Fits32(b);
  return w;
}

bool ReadStateBits(const StateBitWindows& w, const int32_t* d, int count, bool msbFirst,
                   uint32_t& value) {
  for (int k = 0; k < count; ++k) {
    const int64_t mark = d[2 * k] > 0 ? d[2 * k] : 0;
    const int64_t space = d[2 * k + 1] > 0 ? d[2 * k + 1] : 0;
    if (!Within(mark, w.mark)) return false;
    // Doubling the space avoids a rounded midpoint. With a zero of 500 and a one of 1500, `spaces`
    // is 2000: a space of 1001 reads as one, while 1000, exactly halfway, reads as zero.
    const bool one = w.oneIs > 0   ? 2 * space > w.spaces
                     : w.oneIs < 0 ? 2 * space < w.spaces
                                   : false;
    if (!Within(space, one ? w.one : w.zero)) return false;
    // Bits are only ever set here, so the caller must pass `value` cleared. On a false return it
    // may already hold the bits read before the bad level.
    if (one) value |= 1u << (msbFirst ? count - 1 - k : k);
  }
  return true;
}

#if defined(__SSE2__)

namespace {

// The eight bits in the opposite order.
uint8_t Reversed(uint32_t v) {
  v = ((v >> 1) & 0x55u) | ((v & 0x55u) << 1);
  v = ((v >> 2) & 0x33u) | ((v & 0x33u) << 2);
  return static_cast<uint8_t>(((v >> 4) & 0x0Fu) | ((v & 0x0Fu) << 4));
}

__m128i Word(int64_t v) { return _mm_set1_epi32(static_cast<int32_t>(v)); }

// Four bits' marks and spaces, each below zero read as zero: bit set where a level lies
// outside its window, and the bits that read as one.
inline __m128i FourBits(const StateBitWindows& w, const int32_t* d, __m128i& one) {
  const __m128i zero = _mm_setzero_si128();
  const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
  const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4)));
  // Durations alternate mark, space; the even lanes of both loads become four marks, the odd lanes
  // four spaces, still in sending order.
  __m128i mark = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
  __m128i space = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
  mark = _mm_and_si128(mark, _mm_cmpgt_epi32(mark, zero));
  space = _mm_and_si128(space, _mm_cmpgt_epi32(space, zero));
  // Twice the space past the spaces summed: past half of them, rounded down; short of them:
  // short of half, rounded up.
  if (w.oneIs > 0) {
    // For an odd sum of 2001, twice a space exceeds it from 1001 on, which is the same as space >
    // 1000.
    one = _mm_cmpgt_epi32(space, Word(w.spaces / 2));
  } else if (w.oneIs < 0) {
    // For the same 2001, twice a space stays below it up to 1000, which is the same as space <
    // 1001.
    one = _mm_cmpgt_epi32(Word((w.spaces + 1) / 2), space);
  } else {
    one = zero;
  }
  const __m128i low =
      _mm_or_si128(_mm_and_si128(one, Word(w.one.low)), _mm_andnot_si128(one, Word(w.zero.low)));
  const __m128i high =
      _mm_or_si128(_mm_and_si128(one, Word(w.one.high)), _mm_andnot_si128(one, Word(w.zero.high)));
  const __m128i markOut = _mm_or_si128(_mm_cmpgt_epi32(Word(w.mark.low), mark),
                                       _mm_cmpgt_epi32(mark, Word(w.mark.high)));
  const __m128i spaceOut = _mm_or_si128(_mm_cmpgt_epi32(low, space), _mm_cmpgt_epi32(space, high));
  return _mm_or_si128(markOut, spaceOut);
}

}  // namespace

bool ReadStateByte(const StateBitWindows& w, const int32_t* d, bool msbFirst, uint8_t& byte) {
  __m128i first, last;
  const __m128i out = _mm_or_si128(FourBits(w, d, first), FourBits(w, d + 8, last));
  if (_mm_movemask_epi8(out) != 0) return false;
  const auto bits = static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(first)) |
                                          _mm_movemask_ps(_mm_castsi128_ps(last)) << 4);
  // The movemasks put the first pair's bit at bit 0, so this is already the lowest-first order;
  // the other order needs the byte turned round.
  byte = msbFirst ? Reversed(bits) : static_cast<uint8_t>(bits);
  return true;
}

#else

bool ReadStateByte(const StateBitWindows& w, const int32_t* d, bool msbFirst, uint8_t& byte) {
  uint32_t value = 0;
  if (!ReadStateBits(w, d, 8, msbFirst, value)) return false;
  byte = static_cast<uint8_t>(value);
  return true;
}

#endif

}  // namespace irproto

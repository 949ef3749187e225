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

// The eight bits in the opposite order.
uint8_t Reversed(uint32_t v) {
  v = ((v >> 1) & 0x55u) | ((v & 0x55u) << 1);
  v = ((v >> 2) & 0x33u) | ((v & 0x33u) << 2);
  return static_cast<uint8_t>(((v >> 4) & 0x0Fu) | ((v & 0x0Fu) << 4));
}

}  // namespace

bool StateBitWindowsOf(const StateTiming& t, StateBitWindows& out) {
  const LevelWindow mark = WindowOf(t.bitMark, t.bitRelative);
  const LevelWindow zero = WindowOf(t.zeroSpace, t.bitRelative);
  const LevelWindow one = WindowOf(t.oneSpace, t.bitRelative);
  const int64_t spaces = int64_t{t.oneSpace} + t.zeroSpace;
  const int64_t bounds[] = {mark.low, mark.high, zero.low, zero.high, one.low, one.high, spaces};
  for (int64_t b : bounds) {
    if (!Fits32(b)) return false;
  }
  if (spaces < 0) return false;
  out = {static_cast<int32_t>(mark.low),
         static_cast<int32_t>(mark.high),
         static_cast<int32_t>(zero.low),
         static_cast<int32_t>(zero.high),
         static_cast<int32_t>(one.low),
         static_cast<int32_t>(one.high),
         static_cast<int8_t>(t.oneSpace > t.zeroSpace   ? 1
                             : t.oneSpace < t.zeroSpace ? -1
                                                        : 0),
         spaces};
  return true;
}

bool ReadStateByteOneByOne(const StateBitWindows& w, const int32_t* d, bool msbFirst,
                           uint8_t& byte) {
  uint32_t value = 0;
  for (int k = 0; k < 8; ++k) {
    const int64_t mark = d[2 * k] > 0 ? d[2 * k] : 0;
    const int64_t space = d[2 * k + 1] > 0 ? d[2 * k + 1] : 0;
    if (mark < w.markLo || mark > w.markHi) return false;
    const bool one = w.oneIs > 0   ? 2 * space > w.spaces
                     : w.oneIs < 0 ? 2 * space < w.spaces
                                   : false;
    if (space < (one ? w.oneLo : w.zeroLo) || space > (one ? w.oneHi : w.zeroHi)) return false;
    if (one) value |= 1u << (msbFirst ? 7 - k : k);
  }
  byte = static_cast<uint8_t>(value);
  return true;
}

#if defined(__SSE2__)

namespace {

// Four bits' marks and spaces, each below zero read as zero: bit set where a level lies
// outside its window, and the bits that read as one.
inline __m128i FourBits(const StateBitWindows& w, const int32_t* d, __m128i& one) {
  const __m128i zero = _mm_setzero_si128();
  const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
  const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4)));
  __m128i mark = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
  __m128i space = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
  mark = _mm_and_si128(mark, _mm_cmpgt_epi32(mark, zero));
  space = _mm_and_si128(space, _mm_cmpgt_epi32(space, zero));
  // Twice the space past the spaces summed: past half of them, rounded down; short of them:
  // short of half, rounded up.
  if (w.oneIs > 0) {
    one = _mm_cmpgt_epi32(space, _mm_set1_epi32(static_cast<int32_t>(w.spaces / 2)));
  } else if (w.oneIs < 0) {
    one = _mm_cmpgt_epi32(_mm_set1_epi32(static_cast<int32_t>((w.spaces + 1) / 2)), space);
  } else {
    one = zero;
  }
  const __m128i low = _mm_or_si128(_mm_and_si128(one, _mm_set1_epi32(w.oneLo)),
                                   _mm_andnot_si128(one, _mm_set1_epi32(w.zeroLo)));
  const __m128i high = _mm_or_si128(_mm_and_si128(one, _mm_set1_epi32(w.oneHi)),
                                    _mm_andnot_si128(one, _mm_set1_epi32(w.zeroHi)));
  const __m128i markOut = _mm_or_si128(_mm_cmpgt_epi32(_mm_set1_epi32(w.markLo), mark),
                                       _mm_cmpgt_epi32(mark, _mm_set1_epi32(w.markHi)));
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
  byte = msbFirst ? Reversed(bits) : static_cast<uint8_t>(bits);
  return true;
}

#else

bool ReadStateByte(const StateBitWindows& w, const int32_t* d, bool msbFirst, uint8_t& byte) {
  return ReadStateByteOneByOne(w, d, msbFirst, byte);
}

#endif

}  // namespace irproto

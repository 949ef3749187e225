// Passes over a signal's durations that describing it makes again and again, four at a time
// where the processor has the vector registers every x86-64 one has, one at a time elsewhere.
// Each gives exactly what its loop of one at a time gives.
#ifndef IRPROTO_ENGINE_DURATION_SCANS_H
#define IRPROTO_ENGINE_DURATION_SCANS_H

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace irproto {

// From space `i` on, stepping a space and its mark at a time while both fit (`i + 1 < count`):
// the first space of at least `spaceBound` or whose mark is at least `markBound`, or where the
// pairs run out. The bounds are above zero, so durations at or below zero never reach them.
inline int64_t FirstLongPair(const int32_t* d, int64_t i, int64_t count, int32_t spaceBound,
                             int32_t markBound) {
#if defined(__SSE2__)
  const __m128i bounds = _mm_set_epi32(markBound, spaceBound, markBound, spaceBound);
  for (; i + 8 <= count; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 4));
    const __m128i shorter = _mm_and_si128(_mm_cmplt_epi32(a, bounds), _mm_cmplt_epi32(b, bounds));
    if (_mm_movemask_epi8(shorter) != 0xFFFF) break;  // one of these four pairs is long
  }
#endif
  for (; i + 1 < count; i += 2) {
    if (d[i] >= spaceBound || d[i + 1] >= markBound) return i;
  }
  return i;
}

// Bit j, for j below `n` (at most 8), is whether duration 2j from `first` is above
// `threshold`; `available`: the durations readable from `first`.
inline unsigned EveryOtherAbove(const int32_t* first, int64_t available, int n, int32_t threshold) {
#if defined(__SSE2__)
  if (n == 8 && available >= 16) {
    const __m128i t = _mm_set1_epi32(threshold);
    const auto even = [&](int at) {  // durations at, at + 2, at + 4, at + 6
      const __m128 lo =
          _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + at)));
      const __m128 hi =
          _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + at + 4)));
      const __m128i v = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
      return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, t))));
    };
    return even(0) | even(8) << 4;
  }
#endif
  unsigned bits = 0;
  for (int j = 0; j < n; ++j) bits |= (first[2 * j] > threshold ? 1u : 0u) << j;
  return bits;
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_DURATION_SCANS_H

/*
 * Reads alternating mark and space durations in pairs against the windows of two symbols, giving
 * each pair a one-byte reading and its total length. ReadPairs runs the widest loop it can over
 * the front of the arrays, passes what is left to the next narrower one, and finishes one pair at
 * a time; without SSE2 that last loop does everything. ReadingOfFits holds the rule for a single
 * pair, and the vector loops reach the same answers with masks, so a change to the rule must be
 * made in each form.
 */
#include "irproto/engine/pair_readings.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace irproto {

// The low bit of a reading names the symbol, and kPairOpen says the space is longer than that
// symbol's window. A closed flag is consulted only where its symbol fits.
uint8_t ReadingOfFits(bool fits0, bool closed0, bool fits1, bool closed1, bool bothOpenIsOpen) {
  if (!fits0 && !fits1) return kPairNoSymbol;
  if (!fits1) return closed0 ? 0 : kPairOpen;
  if (!fits0) return closed1 ? 1 : kPairOpen | 1;
  // Both fit: a closed reading beats an open one whatever the costs.
  if (closed0 != closed1) return closed0 ? 0 : 1;
  // By now both symbols close or both are open. Two open ones count as the first symbol, open,
  // where bothOpenIsOpen allows it; otherwise the windows cannot tell the two apart.
  if (!closed0 && bothOpenIsOpen) return kPairOpen;
  return kPairUndecided;
}

// A space past its upper bound still fits, but open. With marks of 400 to 700 for both symbols and
// spaces of 400 to 700 and 1500 to 1800, the pair 560, 1690 fits the first symbol open and the
// second closed, so it reads as 1. The pair 560, 9000 is open for both, and bothOpenIsOpen settles
// it.
bool ReadPairsOneByOne(const PairWindows& w, const int32_t* durations, int64_t pairs,
                       uint8_t* readings, uint32_t* lengths) {
  bool undecided = false;
  for (int64_t p = 0; p < pairs; ++p) {
    // A negative duration counts as zero, in the window tests and in the length alike.
    const int32_t mark = std::max(durations[2 * p], 0);
    const int32_t space = std::max(durations[2 * p + 1], 0);
    bool fits[2], closed[2];
    for (int s = 0; s < 2; ++s) {
      fits[s] = mark >= w.markLo[s] && mark <= w.markHi[s] && space >= w.spaceLo[s];
      closed[s] = fits[s] && space <= w.spaceHi[s];
    }
    readings[p] = ReadingOfFits(fits[0], closed[0], fits[1], closed[1], w.bothOpenIsOpen);
    // Added as unsigned, since two durations near INT32_MAX would overflow a signed sum but still
    // fit in 32 unsigned bits.
    lengths[p] = static_cast<uint32_t>(mark) + static_cast<uint32_t>(space);
    undecided |= readings[p] == kPairUndecided;
  }
  return undecided;
}

#if defined(__SSE2__)

namespace {

// ReadingOfFits for four pairs, from masks that are all ones where a pair misses a symbol
// (noFit) or does not close it (open, which noFit implies), as bytes in the low lanes.
__m128i ReadingsOf(__m128i noFit0, __m128i open0, __m128i noFit1, __m128i open1,
                   __m128i undecidedWhenBothOpen, __m128i& anyUndecided) {
  const __m128i ones = _mm_set1_epi32(-1);
  const __m128i openBoth = _mm_and_si128(open0, open1);
  // Closed: the symbol that closes, the second only where the first does not. Open: the second
  // only where the first does not fit at all.
  const __m128i second = _mm_or_si128(_mm_andnot_si128(openBoth, _mm_andnot_si128(open1, open0)),
                                      _mm_and_si128(openBoth, _mm_andnot_si128(noFit1, noFit0)));
  // openBoth also takes in pairs that fit neither symbol, so those carry kPairOpen for the moment.
  __m128i r = _mm_or_si128(_mm_and_si128(openBoth, _mm_set1_epi32(kPairOpen)),
                           _mm_and_si128(second, _mm_set1_epi32(1)));
  // Such pairs are wiped before kPairNoSymbol goes in, or the bits of both values would mix.
  const __m128i none = _mm_and_si128(noFit0, noFit1);
  r = _mm_or_si128(_mm_andnot_si128(none, r), _mm_and_si128(none, _mm_set1_epi32(kPairNoSymbol)));
  // Andnot with all ones is a plain NOT. Since a miss implies open, two symbols that close are
  // also two that fit, and no separate test of that is needed.
  const __m128i closedBoth = _mm_andnot_si128(_mm_or_si128(open0, open1), ones);
  const __m128i fitBoth = _mm_andnot_si128(_mm_or_si128(noFit0, noFit1), ones);
  const __m128i undecided = _mm_or_si128(
      closedBoth, _mm_and_si128(_mm_and_si128(fitBoth, openBoth), undecidedWhenBothOpen));
  anyUndecided = _mm_or_si128(anyUndecided, undecided);
  // A pair closed by both symbols has 0 in r here, but one open for both has kPairOpen. The OR
  // matches ReadingOfFits for the latter because kPairUndecided is expected to include the bits of
  // kPairOpen; keep that if the constants change.
  return _mm_or_si128(r, _mm_and_si128(undecided, _mm_set1_epi32(kPairUndecided)));
}

// Four pairs at a time; `marksAlike` spares the second symbol's mark test.
template <bool marksAlike>
int64_t ReadFours(const PairWindows& w, const int32_t* d, int64_t pairs, uint8_t* readings,
                  uint32_t* lengths, bool& undecided) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i markLo0 = _mm_set1_epi32(w.markLo[0]), markHi0 = _mm_set1_epi32(w.markHi[0]);
  const __m128i markLo1 = _mm_set1_epi32(w.markLo[1]), markHi1 = _mm_set1_epi32(w.markHi[1]);
  const __m128i spaceLo0 = _mm_set1_epi32(w.spaceLo[0]), spaceHi0 = _mm_set1_epi32(w.spaceHi[0]);
  const __m128i spaceLo1 = _mm_set1_epi32(w.spaceLo[1]), spaceHi1 = _mm_set1_epi32(w.spaceHi[1]);
  // All ones lets a pair that both symbols leave open become undecided; zero leaves it at
  // kPairOpen.
  const __m128i undecidedWhenBothOpen = w.bothOpenIsOpen ? zero : _mm_set1_epi32(-1);
  __m128i anyUndecided = zero;
  int64_t p = 0;
  // Runs only while four whole pairs remain, so no load or store passes the end of the arrays; up
  // to three pairs are left over.
  for (; p + 4 <= pairs; p += 4) {
    const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 2 * p)));
    const __m128 b =
        _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 2 * p + 4)));
    // From m0 s0 m1 s1 and m2 s2 m3 s3 this gathers m0 m1 m2 m3, and the next line the spaces. The
    // float casts only relabel the bits, because the two-source shuffle is a float instruction.
    __m128i mark = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    __m128i space = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    // The mask of values above zero turns negative durations into zero, as std::max does in the
    // one-by-one loop.
    mark = _mm_and_si128(mark, _mm_cmpgt_epi32(mark, zero));
    space = _mm_and_si128(space, _mm_cmpgt_epi32(space, zero));
    // The compare is a strict greater-than, so each window is tested by what falls outside it,
    // which keeps both bounds inclusive.
    const __m128i markOut0 =
        _mm_or_si128(_mm_cmpgt_epi32(markLo0, mark), _mm_cmpgt_epi32(mark, markHi0));
    const __m128i markOut1 =
        marksAlike ? markOut0
                   : _mm_or_si128(_mm_cmpgt_epi32(markLo1, mark), _mm_cmpgt_epi32(mark, markHi1));
    const __m128i noFit0 = _mm_or_si128(markOut0, _mm_cmpgt_epi32(spaceLo0, space));
    const __m128i noFit1 = _mm_or_si128(markOut1, _mm_cmpgt_epi32(spaceLo1, space));
    const __m128i open0 = _mm_or_si128(noFit0, _mm_cmpgt_epi32(space, spaceHi0));
    const __m128i open1 = _mm_or_si128(noFit1, _mm_cmpgt_epi32(space, spaceHi1));
    const __m128i r = ReadingsOf(noFit0, open0, noFit1, open1, undecidedWhenBothOpen, anyUndecided);
    // Two narrowing packs bring four 32-bit readings down to the lowest four bytes, in pair order;
    // values up to 255 pass through the saturation unchanged.
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(r, r), zero);
    const int32_t four = _mm_cvtsi128_si32(bytes);
    std::memcpy(readings + p, &four, sizeof four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lengths + p), _mm_add_epi32(mark, space));
  }
  // Assigns the flag rather than adding to it, so a caller running several loops needs one flag
  // for each.
  undecided = _mm_movemask_epi8(anyUndecided) != 0;
  return p;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The target attribute and the processor check below are GCC and Clang features, so ReadPairs uses
// the eight-pair loop only where this is defined.
#define IRPROTO_AVX2_PAIRS 1

// ReadingsOf for eight pairs, on processors that have the wider registers.
[[gnu::target("avx2")]] inline __m256i ReadingsOf8(__m256i noFit0, __m256i open0, __m256i noFit1,
                                                   __m256i open1, __m256i undecidedWhenBothOpen,
                                                   __m256i& anyUndecided) {
  // The same mask steps as ReadingsOf; the two must stay in agreement, or a pair's reading would
  // depend on the processor.
  const __m256i ones = _mm256_set1_epi32(-1);
  const __m256i openBoth = _mm256_and_si256(open0, open1);
  const __m256i second =
      _mm256_or_si256(_mm256_andnot_si256(openBoth, _mm256_andnot_si256(open1, open0)),
                      _mm256_and_si256(openBoth, _mm256_andnot_si256(noFit1, noFit0)));
  __m256i r = _mm256_or_si256(_mm256_and_si256(openBoth, _mm256_set1_epi32(kPairOpen)),
                              _mm256_and_si256(second, _mm256_set1_epi32(1)));
  const __m256i none = _mm256_and_si256(noFit0, noFit1);
  r = _mm256_or_si256(_mm256_andnot_si256(none, r),
                      _mm256_and_si256(none, _mm256_set1_epi32(kPairNoSymbol)));
  const __m256i closedBoth = _mm256_andnot_si256(_mm256_or_si256(open0, open1), ones);
  const __m256i fitBoth = _mm256_andnot_si256(_mm256_or_si256(noFit0, noFit1), ones);
  const __m256i undecided = _mm256_or_si256(
      closedBoth, _mm256_and_si256(_mm256_and_si256(fitBoth, openBoth), undecidedWhenBothOpen));
  anyUndecided = _mm256_or_si256(anyUndecided, undecided);
  return _mm256_or_si256(r, _mm256_and_si256(undecided, _mm256_set1_epi32(kPairUndecided)));
}

// ReadFours, eight pairs at a time.
template <bool marksAlike>
[[gnu::target("avx2")]] int64_t ReadEights(const PairWindows& w, const int32_t* d, int64_t pairs,
                                           uint8_t* readings, uint32_t* lengths, bool& undecided) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i markLo0 = _mm256_set1_epi32(w.markLo[0]), markHi0 = _mm256_set1_epi32(w.markHi[0]);
  const __m256i markLo1 = _mm256_set1_epi32(w.markLo[1]), markHi1 = _mm256_set1_epi32(w.markHi[1]);
  const __m256i spaceLo0 = _mm256_set1_epi32(w.spaceLo[0]);
  const __m256i spaceHi0 = _mm256_set1_epi32(w.spaceHi[0]);
  const __m256i spaceLo1 = _mm256_set1_epi32(w.spaceLo[1]);
  const __m256i spaceHi1 = _mm256_set1_epi32(w.spaceHi[1]);
  const __m256i undecidedWhenBothOpen = w.bothOpenIsOpen ? zero : _mm256_set1_epi32(-1);
  __m256i anyUndecided = zero;
  int64_t p = 0;
  for (; p + 8 <= pairs; p += 8) {
    const __m256 a =
        _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + 2 * p)));
    const __m256 b =
        _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + 2 * p + 8)));
    // Within each half the shuffle takes pairs 0, 1, 4, 5 and then 2, 3, 6, 7: put in order.
    __m256i mark = _mm256_permute4x64_epi64(
        _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))),
        _MM_SHUFFLE(3, 1, 2, 0));
    __m256i space = _mm256_permute4x64_epi64(
        _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))),
        _MM_SHUFFLE(3, 1, 2, 0));
    mark = _mm256_and_si256(mark, _mm256_cmpgt_epi32(mark, zero));
    space = _mm256_and_si256(space, _mm256_cmpgt_epi32(space, zero));
    const __m256i markOut0 =
        _mm256_or_si256(_mm256_cmpgt_epi32(markLo0, mark), _mm256_cmpgt_epi32(mark, markHi0));
    const __m256i markOut1 = marksAlike ? markOut0
                                        : _mm256_or_si256(_mm256_cmpgt_epi32(markLo1, mark),
                                                          _mm256_cmpgt_epi32(mark, markHi1));
    const __m256i noFit0 = _mm256_or_si256(markOut0, _mm256_cmpgt_epi32(spaceLo0, space));
    const __m256i noFit1 = _mm256_or_si256(markOut1, _mm256_cmpgt_epi32(spaceLo1, space));
    const __m256i open0 = _mm256_or_si256(noFit0, _mm256_cmpgt_epi32(space, spaceHi0));
    const __m256i open1 = _mm256_or_si256(noFit1, _mm256_cmpgt_epi32(space, spaceHi1));
    const __m256i r =
        ReadingsOf8(noFit0, open0, noFit1, open1, undecidedWhenBothOpen, anyUndecided);
    // Bytes within each half: its four readings lead it.
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(r, r), zero);
    // The packs work within each 128-bit half, so readings 0 to 3 begin the low half and 4 to 7
    // the high one, and each group is fetched on its own.
    const int32_t low = _mm_cvtsi128_si32(_mm256_castsi256_si128(bytes));
    const int32_t high = _mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1));
    std::memcpy(readings + p, &low, sizeof low);
    std::memcpy(readings + p + 4, &high, sizeof high);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lengths + p), _mm256_add_epi32(mark, space));
  }
  undecided = _mm256_movemask_epi8(anyUndecided) != 0;
  return p;
}

// The AVX2 loop is compiled in whatever the build targets, and its instructions would fault on a
// processor without them, so this must be asked first. The static keeps the answer after the first
// call.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

bool ReadPairs(const PairWindows& w, const int32_t* durations, int64_t pairs, uint8_t* readings,
               uint32_t* lengths) {
  // Equal mark windows give both symbols the same mark result, which lets the loops be
  // instantiated without the second test.
  const bool marksAlike = w.markLo[0] == w.markLo[1] && w.markHi[0] == w.markHi[1];
  bool wide = false, undecided = false;
  int64_t done = 0;
#if defined(IRPROTO_AVX2_PAIRS)
  if (pairs >= 8 && HasAvx2()) {
    done = marksAlike ? ReadEights<true>(w, durations, pairs, readings, lengths, wide)
                      : ReadEights<false>(w, durations, pairs, readings, lengths, wide);
  }
#endif
  const auto fours = marksAlike ? ReadFours<true> : ReadFours<false>;
  // Each pair takes two durations but one reading and one length, hence the doubled offset. Of 15
  // pairs with AVX2, eight go to the wide loop, four here and three to the one below.
  done += fours(w, durations + 2 * done, pairs - done, readings + done, lengths + done, undecided);
  // The call stands first in the OR on purpose: after a flag that is already true it would be
  // skipped, and the last pairs would get no reading or length.
  return ReadPairsOneByOne(w, durations + 2 * done, pairs - done, readings + done,
                           lengths + done) ||
         undecided || wide;
}

#else

bool ReadPairs(const PairWindows& w, const int32_t* durations, int64_t pairs, uint8_t* readings,
               uint32_t* lengths) {
  return ReadPairsOneByOne(w, durations, pairs, readings, lengths);
}

#endif

}  // namespace irproto

#include "irproto/engine/fallback.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include "irproto/engine/duration_scans.h"

namespace irproto {
namespace {

// Shorter marks are receiver noise, not a unit of anything.
constexpr int64_t kNoiseUs = 100;
// A mark this many data units long opens a frame.
constexpr int64_t kLeadInUnits = 3;
constexpr int64_t kSplitUnits = 5;
constexpr int64_t kMarksBeside = 4;
// Fewer bits than this in every frame is no evidence of a code.
constexpr int64_t kLeastBits = 8;
// Marks histogram for the data unit: bins of this width, up to kBins of them.
constexpr int64_t kBinUs = 25;
constexpr int kBins = 160;

// Durations of one level that read as the same: receivers jitter and stretch.
bool Alike(int64_t low, int64_t high) { return high * 5 <= low * 8 + 500; }

// Within a fifth, for telling whether two frames share their timing.
bool Near(int64_t a, int64_t b) {
  int64_t diff = a > b ? a - b : b - a;
  return diff * 5 <= (a > b ? a : b);
}

// The durations of one level in a frame, as one or two clusters.
// Plain data, cleared where made, so that a list of frames costs nothing until filled.
struct Levels {
  int count;  // 1 or 2; 0: none, or more than two
  int64_t low, high, threshold;
  int64_t n;
};

// Durations at or below zero count as zero, as Signal::At reads them; where none is below
// zero, as they stand.
template <bool kClamp>
int64_t Level(const int32_t* d, int64_t i) {
  if constexpr (kClamp) return d[i] > 0 ? d[i] : 0;
  return d[i];
}

// One pass the compiler runs several durations at a time.
bool NoneBelowZero(const Signal& s) {
  int32_t all = 0;
  for (int64_t i = 0; i < s.count; ++i) all |= s.durations[i];
  return all >= 0;
}

// What a first pass over one level finds.
struct Spread {
  int64_t lo, hi, sum;
  void Add(int64_t d) {
    lo = d < lo ? d : lo;
    hi = d > hi ? d : hi;
    sum += d;
  }
};

// A second pass, for a level whose durations are not all alike: the two sides of a threshold
// halfway between the extremes. The lowest lies below it and the highest above, and the sums
// of the sides make the whole, so only the inner ends of the sides and one sum need counting.
struct Split {
  int64_t threshold;
  int64_t lowSum, lowN, lowMax, highMin;
  static Split Around(const Spread& spread) {
    return {(spread.lo + spread.hi) / 2, 0, 0, 0, spread.hi};
  }
  void Add(int64_t d) {
    if (d <= threshold) {
      lowSum += d, ++lowN;
      lowMax = d > lowMax ? d : lowMax;
    } else {
      highMin = d < highMin ? d : highMin;
    }
  }
};

// All alike: one cluster, known without a second pass.
bool OneCluster(const Spread& spread, int64_t n, Levels& l) {
  l = Levels{};
  l.n = n;
  if (n == 0) return true;
  if (!Alike(spread.lo, spread.hi)) return false;
  l.low = spread.sum / n;
  l.count = 1;
  l.threshold = spread.hi;
  return true;
}

void Clusters(const Split& split, const Spread& spread, Levels& l) {
  l.threshold = split.threshold;
  l.low = split.lowSum / split.lowN;
  if (split.lowN == l.n) {
    l.count = 1;
    l.threshold = spread.hi;
    return;
  }
  l.high = (spread.sum - split.lowSum) / (l.n - split.lowN);
  l.count = Alike(spread.lo, split.lowMax) && Alike(split.highMin, spread.hi) ? 2 : 0;
}

// Both levels of a frame's data from `data` to `end`: marks up to the last, spaces up to the
// one that ends the frame, read in the same passes.
template <bool kClamp>
void LevelsOf(const Signal& s, int64_t data, int64_t end, Levels& marks, Levels& spaces) {
  const int32_t* d = s.durations;
  const int64_t markN = data < end ? (end - data + 1) / 2 : 0;
  const int64_t spaceN = data + 1 < end - 1 ? (end - data - 1) / 2 : 0;
  Spread m{}, sp{};
  if (markN > 0) m = {Level<kClamp>(d, data), Level<kClamp>(d, data), 0};
  if (spaceN > 0) sp = {Level<kClamp>(d, data + 1), Level<kClamp>(d, data + 1), 0};
  // A mark and the space after it at a time, then the last mark alone.
  for (int64_t k = 0; k < spaceN; ++k) {
    m.Add(Level<kClamp>(d, data + 2 * k));
    sp.Add(Level<kClamp>(d, data + 2 * k + 1));
  }
  for (int64_t k = spaceN; k < markN; ++k) m.Add(Level<kClamp>(d, data + 2 * k));
  const bool marksDone = OneCluster(m, markN, marks);
  const bool spacesDone = OneCluster(sp, spaceN, spaces);
  if (!marksDone) {
    Split split = Split::Around(m);
    for (int64_t k = 0; k < markN; ++k) split.Add(Level<kClamp>(d, data + 2 * k));
    Clusters(split, m, marks);
  }
  if (!spacesDone) {
    Split split = Split::Around(sp);
    for (int64_t k = 0; k < spaceN; ++k) split.Add(Level<kClamp>(d, data + 2 * k + 1));
    Clusters(split, sp, spaces);
  }
}

enum class FrameCoding : uint8_t { kDurations, kPulses, kPulseDistance, kPulseWidth, kBiphase };

struct Frame {
  int64_t begin, end;  // durations; `end` is one past the space that ends it
  int64_t data;        // first duration after the lead-in
  int64_t leadMark, leadSpace;
  FrameCoding coding;
  Levels marks, spaces;
  bool complementary;  // pulse width whose spaces make every bit last alike
  int64_t bits;        // bits, pulses or durations, by the coding
  bool opened;         // by a lead-in
  bool classified;     // false: only its bounds are known yet
};

bool Between(int64_t value, int64_t low, int64_t high, int64_t over) {
  return value * over >= low && value * over <= high;
}

bool IsBiphase(const Levels& m, const Levels& s) {
  return m.count == 2 && s.count == 2 && Between(m.high * 10, 15 * m.low, 26 * m.low, 1) &&
         Between(s.high * 10, 15 * s.low, 26 * s.low, 1) &&
         Between(m.low * 10, 6 * s.low, 16 * s.low, 1);
}

// The shortest duration of one level that a good share of them have: its data unit.
// bins[kBins] is empty, so the last bin's neighbourhood needs no bound.
int64_t UnitOf(const int32_t (&bins)[kBins + 1], int64_t seen) {
  int64_t before = 0;
  for (int b = 0; b < kBins; ++b) {
    const int64_t near = before + bins[b] + bins[b + 1];
    if (near > 0 && near * 8 >= seen) return (b * kBinUs) + kBinUs / 2;
    before = bins[b];
  }
  return 0;
}

struct Units {
  int64_t mark = 0;
  int64_t space = 0;
};

// The durations counted into the bins below kNoiseUs and above the last are taken out after,
// which keeps the pass free of branches.
int64_t TakeOutNoise(int32_t (&bins)[kBins + 1], int64_t counted) {
  static_assert(kNoiseUs % kBinUs == 0);
  for (int b = 0; b < kNoiseUs / kBinUs; ++b) {
    counted -= bins[b];
    bins[b] = 0;
  }
  bins[kBins] = 0;
  return counted;
}

// The bin of a duration, the last for all from kBins * kBinUs on: clamped first, so that a
// multiply and a shift divide exactly (checked for every clamped value below).
constexpr uint32_t BinOf(int32_t duration) {
  return std::min<uint32_t>(static_cast<uint32_t>(duration), kBins * kBinUs) * 5243 >> 17;
}
constexpr bool BinsDivideExactly() {
  for (uint32_t d = 0; d <= kBins * kBinUs; ++d) {
    if (BinOf(static_cast<int32_t>(d)) != d / kBinUs) return false;
  }
  return true;
}
static_assert(BinsDivideExactly());

// Both levels' units from one pass over the signal, a mark and its space at a time.
// Durations below zero wrap to the last bin, which is taken out as the first ones are.
Units UnitsOf(const Signal& s) {
  int32_t markBins[kBins + 1] = {}, spaceBins[kBins + 1] = {};
  const int32_t* d = s.durations;
  for (int64_t i = 0; i + 1 < s.count; i += 2) {
    ++markBins[BinOf(d[i])];
    ++spaceBins[BinOf(d[i + 1])];
  }
  const int64_t pairs = s.count / 2;
  const int64_t marks = TakeOutNoise(markBins, pairs), spaces = TakeOutNoise(spaceBins, pairs);
  return {UnitOf(markBins, marks), UnitOf(spaceBins, spaces)};
}

// Pulse width where each bit lasts the same: a long mark has a short space and the reverse.
bool Complementary(const Signal& s, const Frame& f) {
  for (int64_t i = f.data; i + 2 < f.end; i += 2) {
    if ((s.At(i) > f.marks.threshold) == (s.At(i + 1) > f.spaces.threshold)) return false;
  }
  return true;
}

bool LongEnoughToOpen(int64_t mark, const Units& unit) { return mark >= kLeadInUnits * unit.mark; }

// A lead-in mark: several units long, and clearly longer than the marks around it in its
// frame (from `frame` on), which pulse width codings make up to three units long too. Inline:
// asked at every long mark, it mostly answers at its first test.
[[gnu::always_inline]] inline bool OpensFrame(const Signal& s, int64_t at, int64_t frame,
                                              const Units& unit) {
  if (at >= s.count || !LongEnoughToOpen(s.At(at), unit)) return false;
  const int64_t from = at - frame > 2 * kMarksBeside ? at - 2 * kMarksBeside : frame;
  bool followed = false;  // a long last mark ends its frame rather than opening one
  for (int64_t j = from; j < s.count && j <= at + 2 * kMarksBeside; j += 2) {
    if (j > at && s.At(j - 1) >= kFrameGapUs) break;  // the next frame's
    if (j != at && s.At(j) * 8 > s.At(at) * 5) return false;
    followed |= j > at;
  }
  return followed;
}

// Where the frame from `begin` ends, and whether it opens with a lead-in.
int64_t FrameEnd(const Signal& s, int64_t begin, const Units& unit, bool& leadIn) {
  // A space far longer than a unit of either level is no bit (a gap, or a pause inside a
  // frame as some protocols put between their halves); a lead-in mark opens the next frame.
  const int64_t longestBit = kSplitUnits * (unit.mark > unit.space ? unit.mark : unit.space);
  const int64_t endingSpace = longestBit < kFrameGapUs ? longestBit : kFrameGapUs;
  const int64_t openingMark = kLeadInUnits * unit.mark;
  // The frame's own lead-in found once; a space is judged before the mark after it.
  leadIn = OpensFrame(s, begin, begin, unit);
  int64_t i = begin + 1;
  if (leadIn && i < s.count) {
    // A lead-in's space may be as long as any bit; only a gap ends the frame there.
    if (s.At(i) >= kFrameGapUs || OpensFrame(s, i + 1, begin, unit)) return i + 1;
    i += 2;
  }
  // Both bounds are above zero, so a duration at or below zero compares as the zero it reads;
  // both fit 32 bits, as the units are below a bin's end.
  static_assert(kSplitUnits * kBins * kBinUs < INT32_MAX &&
                kLeadInUnits * kBins * kBinUs < INT32_MAX);
  const auto spaceBound = static_cast<int32_t>(endingSpace);
  const auto markBound = static_cast<int32_t>(openingMark);
  // The signal's last space ends the frame whatever it is, so only spaces a mark follows count.
  // Most pairs are bits, passed over several at a time.
  for (i = FirstLongPair(s.durations, i, s.count, spaceBound, markBound); i + 1 < s.count;
       i = FirstLongPair(s.durations, i + 2, s.count, spaceBound, markBound)) {
    if (s.At(i) >= endingSpace || OpensFrame(s, i + 1, begin, unit)) return i + 1;
  }
  return s.count;
}

// A frame's bounds alone: what counting frames needs. The rest is Classify's to fill, all of
// it: clearing it here costs as much as finding the bounds of a short frame.
void FrameAt(const Signal& s, int64_t begin, const Units& unit, Frame& f) {
  f.begin = begin;
  f.end = FrameEnd(s, begin, unit, f.opened);
  f.classified = false;
}

// The rest of a frame from its bounds: lead-in, levels, coding and bits.
void Classify(const Signal& s, bool noneBelowZero, Frame& f) {
  const int64_t begin = f.begin;
  f.classified = true;
  f.data = begin;
  f.leadMark = f.leadSpace = 0;
  f.complementary = false;
  if (f.opened) {
    f.leadMark = s.At(begin);
    f.leadSpace = s.At(begin + 1);
    f.data = begin + 2;
  }
  // Marks up to the last; spaces up to the one that ends the frame.
  if (noneBelowZero) {
    LevelsOf<false>(s, f.data, f.end, f.marks, f.spaces);
  } else {
    LevelsOf<true>(s, f.data, f.end, f.marks, f.spaces);
  }
  if (f.marks.n == 0) {
    f.coding = FrameCoding::kDurations;
    f.bits = f.end - f.begin;
  } else if (f.marks.count == 1 && f.spaces.count == 2) {
    f.coding = FrameCoding::kPulseDistance;
    f.bits = f.spaces.n;
  } else if (f.marks.count == 2 && (f.spaces.n == 0 || f.spaces.count == 1 ||
                                    (f.spaces.count == 2 && Complementary(s, f)))) {
    f.coding = FrameCoding::kPulseWidth;
    f.complementary = f.spaces.count == 2;
    f.bits = f.marks.n;
  } else if (IsBiphase(f.marks, f.spaces)) {
    f.coding = FrameCoding::kBiphase;
    int64_t half = (f.marks.low + f.spaces.low) / 2, halves = 0;
    for (int64_t i = f.data; i < f.end - 1; ++i) halves += 2 * s.At(i) >= 3 * half ? 2 : 1;
    f.bits = (halves + 1) / 2;
  } else if (f.marks.count == 1 && f.spaces.count <= 1) {
    f.coding = FrameCoding::kPulses;
    f.bits = f.marks.n;
  } else {
    f.coding = FrameCoding::kDurations;
    f.bits = f.end - f.begin;
  }
}

bool HasBits(const Frame& f) {
  return f.coding == FrameCoding::kPulseDistance || f.coding == FrameCoding::kPulseWidth;
}

// The bits of a pulse distance or pulse width frame: bit k is duration 2k of `first` against
// the threshold. Thresholds are at least zero, so durations below zero read as the zeros they
// stand for.
struct FrameBits {
  const int32_t* first;
  int64_t available;  // durations from `first` on
  int32_t threshold;  // a level's, within its durations' range
  int64_t bits;
  FrameBits(const Signal& s, const Frame& f)
      : first(s.durations + f.data + (f.coding == FrameCoding::kPulseDistance ? 1 : 0)),
        available(s.durations + s.count - first),
        threshold(static_cast<int32_t>(
            f.coding == FrameCoding::kPulseDistance ? f.spaces.threshold : f.marks.threshold)),
        bits(f.bits) {}
  // Bits k to k + 7, as far as the frame's go, the first lowest.
  unsigned Byte(int64_t k) const {
    const int n = bits - k < 8 ? static_cast<int>(bits - k) : 8;
    return EveryOtherAbove(first + 2 * k, available - 2 * k, n, threshold);
  }
};

bool SameTiming(const Frame& a, const Frame& b) {
  return a.coding == b.coding && (a.leadMark == 0) == (b.leadMark == 0) &&
         (a.leadMark == 0 || (Near(a.leadMark, b.leadMark) && Near(a.leadSpace, b.leadSpace))) &&
         Near(a.marks.low, b.marks.low) && Near(a.spaces.low, b.spaces.low) &&
         Near(a.marks.high, b.marks.high) && Near(a.spaces.high, b.spaces.high);
}

bool SameFrame(const Signal& s, const Frame& a, const Frame& b) {
  if (!SameTiming(a, b) || a.bits != b.bits) return false;
  if (!HasBits(a)) return true;
  const FrameBits bitsA(s, a), bitsB(s, b);
  for (int64_t k = 0; k < a.bits; k += 8) {
    if (bitsA.Byte(k) != bitsB.Byte(k)) return false;
  }
  return true;
}

// A description's text, ending with "..." rather than overflowing.
class Text {
 public:
  explicit Text(char (&text)[kTextSize]) : text_(text) { text_[0] = '\0'; }
  bool full() const { return full_; }

 private:
  friend class Piece;
  static constexpr size_t kEnd = kTextSize - 4;  // room kept for "..." and its NUL
  char (&text_)[kTextSize];
  size_t used_ = 0;
  bool full_ = false;
};

// One piece of a text, written in place without printf's cost on every signal: kept whole
// when it fits, else replaced by the "..." that ends the text. Ends with the statement.
class Piece {
 public:
  explicit Piece(Text& text) : text_(text), start_(text.used_) {}
  Piece(const Piece&) = delete;
  Piece& operator=(const Piece&) = delete;
  ~Piece() {
    if (text_.full_) return;
    if (over_) {
      std::memcpy(text_.text_ + start_, "...", 4);
      text_.used_ = Text::kEnd;  // every later piece overflows too
      text_.full_ = true;
      return;
    }
    text_.text_[text_.used_] = '\0';
  }
  Piece& Put(const char* text) { return Put(text, std::strlen(text)); }
  Piece& Put(const char* text, size_t n) {
    if (text_.used_ + n <= Text::kEnd) {
      std::memcpy(text_.text_ + text_.used_, text, n);
      text_.used_ += n;
    } else {
      over_ = true;
    }
    return *this;
  }
  Piece& Num(long long value) {
    // Two digits a step, from the right.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char digits[24];
    int n = 24;
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    while (magnitude >= 100) {
      const auto two = static_cast<unsigned>(magnitude % 100);
      magnitude /= 100;
      digits[--n] = kPairs[2 * two + 1];
      digits[--n] = kPairs[2 * two];
    }
    if (magnitude >= 10) {
      digits[--n] = kPairs[2 * magnitude + 1];
      digits[--n] = kPairs[2 * magnitude];
    } else {
      digits[--n] = static_cast<char>('0' + magnitude);
    }
    if (value < 0) digits[--n] = '-';
    return Put(digits + n, static_cast<size_t>(24 - n));
  }
  // Two upper-case hex digits, as "%02X" writes a byte.
  Piece& Hex2(unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Char(kDigits[(value >> 4) & 0xF]);
    Char(kDigits[value & 0xF]);
    return *this;
  }

 private:
  void Char(char c) {
    if (text_.used_ < Text::kEnd) {
      text_.text_[text_.used_++] = c;
    } else {
      over_ = true;
    }
  }

  Text& text_;
  size_t start_;
  bool over_ = false;
};

void WriteTiming(const Frame& f, Text& text) {
  if (f.leadMark != 0) {
    Piece(text).Put("lead-in ").Num(f.leadMark).Put(",-").Num(f.leadSpace).Put(" ");
  }
  const long long ml = f.marks.low, mh = f.marks.high, sl = f.spaces.low, sh = f.spaces.high;
  switch (f.coding) {
  case FrameCoding::kPulseDistance:
    Piece(text)
        .Put("pulse distance <")
        .Num(ml)
        .Put(",-")
        .Num(sl)
        .Put("|")
        .Num(ml)
        .Put(",-")
        .Num(sh)
        .Put("> ");
    break;
  case FrameCoding::kPulseWidth:
    Piece(text)
        .Put("pulse width <")
        .Num(ml)
        .Put(",-")
        .Num(f.complementary ? sh : sl)
        .Put("|")
        .Num(mh)
        .Put(",-")
        .Num(sl)
        .Put("> ");
    break;
  case FrameCoding::kBiphase:
    Piece(text).Put("biphase ").Num((ml + sl) / 2).Put(" ");
    break;
  case FrameCoding::kPulses:
  case FrameCoding::kDurations:
    break;
  }
}

// `raw`: a frame of no coding says so, counting the durations after its lead-in.
void WriteFrame(const Signal& s, const Frame& f, bool timingShown, bool raw, Text& text) {
  if (!timingShown) WriteTiming(f, text);
  const long long n = f.bits;
  switch (f.coding) {
  case FrameCoding::kPulseDistance:
  case FrameCoding::kPulseWidth: {
    Piece(text).Num(n).Put(" bits ");
    const FrameBits bits(s, f);
    for (int64_t k = 0; k < f.bits; k += 8) {
      Piece(text).Hex2(bits.Byte(k));
    }
    break;
  }
  case FrameCoding::kBiphase:
    Piece(text).Num(n).Put(" bits");
    break;
  case FrameCoding::kPulses:
    if (f.spaces.n == 0) {
      Piece(text).Num(n).Put(" pulse <").Num(f.marks.low).Put(">");
    } else {
      Piece(text).Num(n).Put(" pulses <").Num(f.marks.low).Put(",-").Num(f.spaces.low).Put(">");
    }
    break;
  case FrameCoding::kDurations:
    if (raw) {
      Piece(text).Put("raw ").Num(f.end - f.data).Put(" durations");
    } else {
      Piece(text).Num(n).Put(" durations");
    }
    break;
  }
}

// The frames of one signal, read once: the first kKept of them kept for writing.
struct FrameList {
  static constexpr int kKept = 32;
  // Filled in order and read only below `count`, so left uncleared (Frame has no initializers).
  Frame kept[kKept];
  int64_t count = 0;
};

// Frames as read first: bounded by gaps and lead-ins from the data units.
struct CloseReading {
  Units unit;
  bool noneBelowZero;
  static constexpr bool kRaw = false;
  void Bound(const Signal& s, int64_t at, Frame& f) const { FrameAt(s, at, unit, f); }
  void Read(const Signal& s, Frame& f) const { Classify(s, noneBelowZero, f); }
};

// Quarter octaves: 0 to 123 for durations from 0 to INT32_MAX, in order.
constexpr int kLogBins = 128;
int LogBin(int64_t d) {
  if (d < 4) return static_cast<int>(d);
  const int e = static_cast<int>(std::bit_width(static_cast<uint64_t>(d))) - 1;
  return 4 * e + static_cast<int>(d >> (e - 2) & 3);
}

// A space this many bins above every shorter one, some 1.7 times as long, stands apart.
constexpr int kGapBins = 4;

// The first bin of the spaces that end frames in a loose reading: of those from kFrameGapUs on,
// the first that stand apart from some shorter space, so that bits longer than kFrameGapUs stay in
// their frame while short frames still come apart; or, where all spaces are alike, these.
// kLogBins: none do.
int GapBin(const Signal& s) {
  uint64_t shorter[kLogBins / 64] = {}, longer[kLogBins / 64] = {};
  // The last space ends the signal whatever it is.
  for (int64_t i = 1; i + 1 < s.count; i += 2) {
    const int64_t space = s.At(i);
    const int b = LogBin(space);
    (space < kFrameGapUs ? shorter : longer)[b / 64] |= uint64_t{1} << (b % 64);
  }
  auto in = [](const uint64_t(&bins)[kLogBins / 64], int b) {
    return (bins[b / 64] >> (b % 64) & 1) != 0;
  };
  int lowest = -1, highest = -1;
  for (int b = 0; b < kLogBins; ++b) {
    if (!in(shorter, b) && !in(longer, b)) continue;
    if (lowest < 0) lowest = b;
    highest = b;
  }
  if (lowest < 0) return kLogBins;
  if (highest - lowest < kGapBins) return in(longer, lowest) ? lowest : kLogBins;
  int last = lowest;
  for (int b = lowest + 1; b <= highest; ++b) {
    if (in(longer, b) && b - last >= kGapBins) return b;
    if (in(shorter, b) || in(longer, b)) last = b;
  }
  return kLogBins;
}

// Durations of one level that Alike takes for one kind yet fall in two tight groups, as in
// codings whose long bit is only half as long again as the short one: those groups, or false.
// `first` and every second duration after it, `n` of them.
bool TwoTight(const Signal& s, int64_t first, int64_t n, Levels& l) {
  if (n < 2) return false;
  int64_t lo = s.At(first), hi = lo;
  for (int64_t k = 1; k < n; ++k) {
    const int64_t d = s.At(first + 2 * k);
    lo = d < lo ? d : lo;
    hi = d > hi ? d : hi;
  }
  const int64_t threshold = (lo + hi) / 2;
  int64_t lowMax = lo, highMin = hi, lowSum = 0, lowN = 0, sum = 0;
  for (int64_t k = 0; k < n; ++k) {
    const int64_t d = s.At(first + 2 * k);
    sum += d;
    if (d <= threshold) {
      lowSum += d, ++lowN;
      lowMax = d > lowMax ? d : lowMax;
    } else {
      highMin = d < highMin ? d : highMin;
    }
  }
  // Further apart than either group spreads, and by a fifth at least.
  const int64_t spread = std::max(lowMax - lo, hi - highMin);
  if (highMin - lowMax <= 2 * spread || highMin * 5 < lowMax * 6) return false;
  l.count = 2;
  l.low = lowSum / lowN;
  l.high = (sum - lowSum) / (n - lowN);
  l.threshold = threshold;
  return true;
}

// What the close reading makes nothing of, read loosely: frames split at gaps alone, a first
// mark clearly longer than all the frame's others taken for a lead-in, and any bits shown.
struct LooseReading {
  int gapBin;
  bool noneBelowZero;
  static constexpr bool kRaw = true;
  void Bound(const Signal& s, int64_t at, Frame& f) const {
    f.begin = at;
    f.classified = false;
    int64_t i = at + 1;
    while (i + 1 < s.count && !IsGap(s.At(i))) i += 2;
    f.end = std::min(i + 1, s.count);
    const int64_t lead = s.At(at);
    bool opened = f.end - at >= 4 && lead > 0;
    for (int64_t j = at + 2; opened && j < f.end; j += 2) opened = 4 * s.At(j) <= 3 * lead;
    f.opened = opened;
  }
  bool IsGap(int64_t space) const { return space >= kFrameGapUs && LogBin(space) >= gapBin; }
  void Read(const Signal& s, Frame& f) const {
    Classify(s, noneBelowZero, f);
    if (f.coding == FrameCoding::kPulses && f.spaces.count == 1) {
      if (TwoTight(s, f.data + 1, f.spaces.n, f.spaces)) {
        f.coding = FrameCoding::kPulseDistance;
        f.bits = f.spaces.n;
      } else if (TwoTight(s, f.data, f.marks.n, f.marks)) {
        f.coding = FrameCoding::kPulseWidth;
        f.bits = f.marks.n;
      }
    }
    // Marks that never lasted carry nothing, whatever the spaces between them; alike marks
    // with spaces of more than two kinds are no plain pulses.
    const bool noMarks = f.marks.count == 1 && f.marks.low == 0;
    const bool spacesOfMany =
        f.coding == FrameCoding::kPulses && f.spaces.n > 0 && f.spaces.count == 0;
    if (f.coding != FrameCoding::kDurations && (noMarks || spacesOfMany)) {
      f.coding = FrameCoding::kDurations;
      f.bits = f.end - f.begin;
    }
  }
};

// The text from frames a first pass bounded (and maybe classified): alike frames in a row
// written once with their count, timing written only where it changes.
template <class Reading>
void WriteFrames(const Signal& signal, const Reading& reading, FrameList& frames, bool allPulses,
                 Description& out) {
  out.Clear();
  std::memcpy(out.protocol, kUnknownName, sizeof kUnknownName);
  Text text(out.misc);
  if (frames.count > 1) Piece(text).Num(frames.count).Put(" frames; ");
  Frame spare;                   // for the frames past those kept
  const Frame* shown = nullptr;  // the last frame written
  Frame shownSpare;              // where that was `spare`, which the next frame overwrites
  int64_t copies = 0;
  auto flush = [&] {
    if (copies > 1) Piece(text).Put(" x").Num(copies);
  };
  int64_t index = 0;
  // Frames after the text is full would write nothing.
  for (int64_t at = 0; at < signal.count && !text.full(); ++index) {
    Frame& f = index < FrameList::kKept ? frames.kept[index] : spare;
    if (&f == &spare) reading.Bound(signal, at, spare);
    if (!f.classified) reading.Read(signal, f);
    at = f.end;
    if (shown != nullptr && SameFrame(signal, *shown, f)) {
      ++copies;
      continue;
    }
    if (shown != nullptr) {
      flush();
      Piece(text).Put("; ");
    }
    WriteFrame(signal, f, shown != nullptr && SameTiming(*shown, f), Reading::kRaw, text);
    shown = &f;
    if (&f == &spare) shown = &(shownSpare = f);
    copies = 1;
  }
  flush();
  if (allPulses) Piece(text).Put("; no data");
}

void DescribeLoosely(const Signal& signal, bool noneBelowZero, Description& out) {
  const LooseReading reading{GapBin(signal), noneBelowZero};
  FrameList frames;
  Frame spare;
  bool allPulses = true;
  for (int64_t at = 0; at < signal.count; ++frames.count) {
    Frame& f = frames.count < FrameList::kKept ? frames.kept[frames.count] : spare;
    reading.Bound(signal, at, f);
    at = f.end;
    if (!allPulses) continue;  // the writer classifies the rest
    reading.Read(signal, f);
    allPulses &= f.coding == FrameCoding::kPulses;
  }
  WriteFrames(signal, reading, frames, allPulses, out);
}

}  // namespace

bool DescribeUnknown(const Signal& signal, Description& out) {
  if (signal.count < 2) return false;
  const bool noneBelowZero = NoneBelowZero(signal);
  if (signal.count < 4) {
    DescribeLoosely(signal, noneBelowZero, out);
    return true;
  }
  const Units unit = UnitsOf(signal);
  if (unit.mark == 0) {  // every mark is noise, or unmodulated and short
    DescribeLoosely(signal, noneBelowZero, out);
    return true;
  }
  // Something to show: bits, or frames that all open alike (repeat frames without data).
  int64_t mostBits = 0;
  bool allOpenAlike = true, allPulses = true;
  // Frames are read in place: the first kKept into the list, the rest into `spare`.
  FrameList frames;
  Frame spare;
  const Frame& first = frames.kept[0];
  for (int64_t at = 0; at < signal.count; ++frames.count) {
    Frame& f = frames.count < FrameList::kKept ? frames.kept[frames.count] : spare;
    FrameAt(signal, at, unit, f);
    at = f.end;
    // Once those facts are settled, a frame is classified only if it comes to be written.
    if (mostBits >= kLeastBits && !allPulses) continue;
    Classify(signal, noneBelowZero, f);
    if (HasBits(f) || f.coding == FrameCoding::kBiphase)
      mostBits = f.bits > mostBits ? f.bits : mostBits;
    allPulses &= f.coding == FrameCoding::kPulses;
    allOpenAlike &= f.leadMark != 0 && SameTiming(first, f) && f.bits == first.bits;
  }
  if (mostBits < kLeastBits && !(frames.count >= 2 && allOpenAlike)) {
    DescribeLoosely(signal, noneBelowZero, out);
    return true;
  }
  WriteFrames(signal, CloseReading{unit, noneBelowZero}, frames, allPulses, out);
  return true;
}

}  // namespace irproto

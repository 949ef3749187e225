#include "irproto/engine/symbol_memo.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/pair_readings.h"

namespace irproto {
namespace {

enum class Fit : uint8_t { kNone, kClosed, kOpen };

// How symbol `s` fits a mark and a space, biased already: closed, open (its space runs on), or
// not at all.
Fit FitOf(const SymbolMemo::Slot& slot, uint32_t s, float mark, float space) {
  const float markDiff = mark - slot.markUs[s];
  if (!(markDiff <= slot.markWindow[s] && markDiff >= -slot.markWindow[s])) return Fit::kNone;
  const float spaceDiff = space - slot.spaceUs[s];
  const bool closed = spaceDiff <= slot.spaceWindow[s] && spaceDiff >= -slot.spaceWindow[s];
  if (!closed && spaceDiff < 0) return Fit::kNone;
  return closed ? Fit::kClosed : Fit::kOpen;
}

// FitOf for whole µs, from those bounds.
Fit WholeFitOf(const SymbolMemo::Slot& slot, int s, int64_t mark, int64_t space) {
  if (mark < slot.markLo[s] || mark > slot.markHi[s] || space < slot.spaceLo[s]) return Fit::kNone;
  return space <= slot.spaceHi[s] ? Fit::kClosed : Fit::kOpen;
}

// Whether every symbol's mark is the first's, in µs and window.
bool SameMark(const SymbolMemo::Slot& slot) {
  for (uint32_t s = 1; s < slot.coding->count; ++s) {
    if (slot.markUs[s] != slot.markUs[0] || slot.markWindow[s] != slot.markWindow[0]) return false;
  }
  return true;
}

// PairReading for a coding whose symbols all open with one mark (XMP's sixteen): that mark
// fits every symbol or none, and costs it the same in each, so it is judged once. The rest is
// PairReading's choice, in its order and with its sums: of several closed fits the cheapest,
// the first of equals; a lone closed one; else the first of those whose space runs on.
uint8_t SameMarkReading(const SymbolMemo::Slot& slot, const Signal& signal, int64_t at) {
  const float mark = static_cast<float>(signal.At(at)) + -slot.tolerance.markBiasUs;
  const float space = static_cast<float>(signal.At(at + 1)) + slot.tolerance.markBiasUs;
  const float markDiff = mark - slot.markUs[0];
  if (!(markDiff <= slot.markWindow[0] && markDiff >= -slot.markWindow[0])) {
    return SymbolMemo::kNoSymbol;
  }
  uint8_t closed[kMaxSymbols];
  int closedCount = 0;
  uint8_t firstOpen = SymbolMemo::kNoSymbol;
  for (uint32_t s = 0; s < slot.coding->count; ++s) {
    const float spaceDiff = space - slot.spaceUs[s];
    if (spaceDiff <= slot.spaceWindow[s] && spaceDiff >= -slot.spaceWindow[s]) {
      closed[closedCount++] = static_cast<uint8_t>(s);
    } else if (spaceDiff >= 0 && firstOpen == SymbolMemo::kNoSymbol) {
      firstOpen = static_cast<uint8_t>(s | SymbolMemo::kOpen);
    }
  }
  if (closedCount == 0) return firstOpen;
  if (closedCount == 1) return closed[0];
  const float markCost = (markDiff < 0 ? -markDiff : markDiff) / slot.markWindow[0];
  uint8_t best = SymbolMemo::kNoSymbol;
  float bestCost = 0;
  for (int i = 0; i < closedCount; ++i) {
    const uint8_t s = closed[i];
    const float spaceDiff = space - slot.spaceUs[s];
    float cost = 0;
    cost += markCost;
    cost += (spaceDiff < 0 ? -spaceDiff : spaceDiff) / slot.spaceWindow[s];
    if (i == 0 || cost < bestCost) {
      bestCost = cost;
      best = s;
    }
  }
  return best;
}

// The symbol at a fresh mark, as ReadSymbol would choose it from there: which one, and whether
// its space runs on. Where that reading starts decides it, not how the frame got there. The
// arithmetic is Expect's, step for step, for a mark that must close and a space that may not.
// Two-symbol codings come here only where whole µs left both symbols fitting alike.
uint8_t PairReading(const SymbolMemo::Slot& slot, const Signal& signal, int64_t at) {
  // Windows first; the costs, which need dividing, only decide between several that fit.
  uint8_t fits[kMaxSymbols];
  int candidates = 0, closedCount = 0;
  uint8_t lastClosed = SymbolMemo::kNoSymbol;
  const float mark = static_cast<float>(signal.At(at)) + -slot.tolerance.markBiasUs;
  const float space = static_cast<float>(signal.At(at + 1)) + slot.tolerance.markBiasUs;
  for (uint32_t s = 0; s < slot.coding->count; ++s) {
    const Fit fit = FitOf(slot, s, mark, space);
    if (fit == Fit::kNone) continue;
    const bool closed = fit == Fit::kClosed;
    fits[candidates++] = static_cast<uint8_t>(s | (closed ? 0 : SymbolMemo::kOpen));
    if (closed) {
      lastClosed = static_cast<uint8_t>(s);
      ++closedCount;
    }
  }
  if (candidates <= 1) return candidates == 1 ? fits[0] : SymbolMemo::kNoSymbol;
  // A closed reading beats every open one whatever the costs, so a lone one needs none.
  if (closedCount == 1) return lastClosed;
  bool bestClosed = false;
  float bestCost = 0;
  uint8_t best = SymbolMemo::kNoSymbol;
  for (int i = 0; i < candidates; ++i) {
    const uint32_t s = fits[i] & ~SymbolMemo::kOpen & 0xFF;
    const bool closed = (fits[i] & SymbolMemo::kOpen) == 0;
    const float markDiff = mark - slot.markUs[s];
    float cost = 0;
    cost += (markDiff < 0 ? -markDiff : markDiff) / slot.markWindow[s];
    if (closed) {
      const float spaceDiff = space - slot.spaceUs[s];
      cost += (spaceDiff < 0 ? -spaceDiff : spaceDiff) / slot.spaceWindow[s];
    }
    if (i == 0 || BetterReading(closed, cost, bestClosed, bestCost)) {
      bestClosed = closed;
      bestCost = cost;
      best = fits[i];
    }
  }
  return best;
}

// µs of pair p: two durations of at most 2^31 - 1 each fit 32 bits unsigned.
uint32_t PairLength(const Signal& signal, int64_t p) {
  return static_cast<uint32_t>(signal.At(2 * p)) + static_cast<uint32_t>(signal.At(2 * p + 1));
}

static_assert(kPairOpen == SymbolMemo::kOpen && kPairNoSymbol == SymbolMemo::kNoSymbol &&
              kPairUndecided == SymbolMemo::kUnread);

// A pair both symbols leave open (a last bit before a gap) is told apart by the marks' costs
// alone; where the symbols' marks are alike those tie, and the first symbol wins.
bool BothOpenIsOpen(const SymbolMemo::Slot& slot) {
  return slot.markUs[0] == slot.markUs[1] && slot.markWindow[0] == slot.markWindow[1];
}

// The slot's whole-µs windows in 32 bits, which hold any duration and, but for absurd rows,
// every bound. False for those.
bool WindowsOf(const SymbolMemo::Slot& slot, PairWindows& w) {
  const int64_t* bounds[] = {slot.markLo, slot.markHi, slot.spaceLo, slot.spaceHi};
  int32_t* to[] = {w.markLo, w.markHi, w.spaceLo, w.spaceHi};
  for (int i = 0; i < 4; ++i) {
    for (int s = 0; s < 2; ++s) {
      if (bounds[i][s] >= std::numeric_limits<int32_t>::max()) return false;
      to[i][s] = static_cast<int32_t>(bounds[i][s]);
    }
  }
  w.bothOpenIsOpen = BothOpenIsOpen(slot);
  return true;
}

// The readings of a two-symbol coding's pairs, all at once where its windows fit 32 bits,
// since the bits of a code are as good as random; symbol costs only where both fit alike.
void ReadTwoSymbolPairs(const SymbolMemo::Slot& slot, const Signal& signal, int64_t from,
                        int64_t pairs, uint8_t* readings, uint32_t* lengths) {
  PairWindows w;
  bool undecided = true;
  if (WindowsOf(slot, w)) {
    undecided =
        ReadPairs(w, signal.durations + 2 * from, pairs - from, readings + from, lengths + from);
  } else {
    const bool bothOpenIsOpen = BothOpenIsOpen(slot);
    for (int64_t p = from; p < pairs; ++p) {
      const Fit fit0 = WholeFitOf(slot, 0, signal.At(2 * p), signal.At(2 * p + 1));
      const Fit fit1 = WholeFitOf(slot, 1, signal.At(2 * p), signal.At(2 * p + 1));
      readings[p] = ReadingOfFits(fit0 != Fit::kNone, fit0 == Fit::kClosed, fit1 != Fit::kNone,
                                  fit1 == Fit::kClosed, bothOpenIsOpen);
      lengths[p] = PairLength(signal, p);
    }
  }
  for (int64_t p = from; undecided && p < pairs; ++p) {
    if (readings[p] == SymbolMemo::kUnread) readings[p] = PairReading(slot, signal, 2 * p);
  }
}

// Each row holds its own copy of its codings, so rows that read alike share a slot by what
// their symbols are.
bool SameSymbols(const Coding& a, const Coding& b) {
  if (&a == &b) return true;
  if (a.count != b.count) return false;
  for (uint8_t s = 0; s < a.count; ++s) {
    const Symbol& x = a.symbols[s];
    const Symbol& y = b.symbols[s];
    if (x.count != y.count) return false;
    for (uint8_t i = 0; i < x.count; ++i) {
      if (x.units[i] != y.units[i]) return false;
    }
  }
  return true;
}

// Whether the coding's whole-µs bounds were worked out for this row's unit and tolerance.
bool HasWholeBounds(const Coding& coding, const Protocol& row) {
  const Tolerance& tol = row.tolerance;
  return coding.wholeUnitUs > 0 && coding.wholeUnitUs == row.unitUs &&
         coding.wholeAbsoluteUs == tol.absoluteUs && coding.wholeRelative == tol.relative &&
         coding.wholeBiasUs == tol.markBiasUs;
}

// Whether the slot reads `coding` as `row` does.
bool ReadsAs(const SymbolMemo::Slot& slot, const Protocol& row, const Coding& coding) {
  const Tolerance& tol = row.tolerance;
  return slot.unitUs == row.unitUs && SameSymbols(*slot.coding, coding) &&
         slot.tolerance.absoluteUs == tol.absoluteUs && slot.tolerance.relative == tol.relative &&
         slot.tolerance.markBiasUs == tol.markBiasUs;
}

}  // namespace

int SymbolMemo::IndexOf(const Protocol& row, const Coding& coding) const {
  for (int i = 0; i < used_; ++i) {
    if (ReadsAs(slots_[i], row, coding)) return i;
  }
  return -1;
}

const SymbolMemo::Slot* SymbolMemo::Holding(const Protocol& row, const Coding& coding) const {
  const int i = IndexOf(row, coding);
  return i >= 0 ? &slots_[i] : nullptr;
}

SymbolMemo::Slot* SymbolMemo::For(const Protocol& row, const Coding& coding) {
  const Tolerance& tol = row.tolerance;
  if (const int i = IndexOf(row, coding); i >= 0) return &slots_[i];
  if (used_ == kSlots) return nullptr;
  Slot& slot = slots_[used_++];
  slot.source = within_ != nullptr ? within_->Holding(row, coding) : nullptr;
  slot.coding = &coding;
  slot.unitUs = row.unitUs;
  slot.tolerance = tol;
  // As Expect works them out, so that readings agree to the last bit.
  for (uint8_t s = 0; s < coding.count; ++s) {
    const Symbol& sym = coding.symbols[s];
    slot.markUs[s] = sym.units[0] * row.unitUs;
    slot.markWindow[s] = std::max(tol.absoluteUs, tol.relative * slot.markUs[s]);
    slot.spaceUs[s] = -sym.units[1] * row.unitUs;
    slot.spaceWindow[s] = std::max(tol.absoluteUs, tol.relative * slot.spaceUs[s]);
  }
  if (coding.count == 2 && HasWholeBounds(coding, row)) {
    for (int sym = 0; sym < 2; ++sym) {
      slot.markLo[sym] = coding.markLow[sym];
      slot.markHi[sym] = coding.markHigh[sym];
      slot.spaceLo[sym] = coding.spaceLow[sym];
      slot.spaceHi[sym] = coding.spaceHigh[sym];
    }
  } else if (coding.count == 2) {
    for (int sym = 0; sym < 2; ++sym) {
      WholeBounds(slot.markUs[sym], true, tol, slot.markLo[sym], slot.markHi[sym]);
      WholeBounds(slot.spaceUs[sym], false, tol, slot.spaceLo[sym], slot.spaceHi[sym]);
    }
  }
  Start(slot);
  Cover(slot, 1);
  return &slot;
}

namespace {

// The 64 bits of a word in the opposite order.
uint64_t Reversed(uint64_t v) {
  v = ((v >> 1) & 0x5555555555555555ULL) | ((v & 0x5555555555555555ULL) << 1);
  v = ((v >> 2) & 0x3333333333333333ULL) | ((v & 0x3333333333333333ULL) << 2);
  v = ((v >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((v & 0x0F0F0F0F0F0F0F0FULL) << 4);
  return __builtin_bswap64(v);
}

// Bit 0 of each of the eight bytes of `v`, each 0 or 1, as eight bits, the first lowest: the
// multiplier moves byte i's bit to bit 56 + i, and no two partial products meet.
uint64_t GatherBytes(uint64_t v) { return (v * 0x0102040810204080ULL) >> 56; }

// Which of a word of readings are closed symbols, and their bits, eight at a time: a reading
// with bit 7 set is open, none, or unread.
void BitSetsOf(const uint8_t* readings, int64_t from, int64_t to, uint64_t& closed,
               uint64_t& bits) {
  constexpr uint64_t kLow = 0x0101010101010101ULL;
  closed = bits = 0;
  for (int64_t base = from; base < to; base += 8) {
    uint64_t eight;
    std::memcpy(&eight, readings + base, sizeof eight);
    const uint64_t closedBytes = ((eight >> 7) & kLow) ^ kLow;
    closed |= GatherBytes(closedBytes) << (base - from);
    bits |= GatherBytes(eight & closedBytes) << (base - from);
  }
}

}  // namespace

// Every pair the slot covers, read at once: rows that share a slot mostly read all of it.
void SymbolMemo::Start(Slot& slot) const {
  slot.total = std::min<int64_t>(signal_->count / 2, kPairs);
  slot.pairs = 0;
  slot.closed[0] = slot.bits[0] = 0;
  slot.reversedBits[kWords] = 0;
  slot.before[0] = 0;
}

// ReadBlock's work taken from the enclosing memo's slot, where that has read the pairs: each
// pair reads alike wherever it lies, and the bits past the block stay clear.
bool SymbolMemo::CopyBlock(Slot& slot) const {
  const Slot* source = slot.source;
  const int64_t from = slot.pairs, to = std::min<int64_t>(from + kBlockPairs, slot.total);
  const int64_t at = atPair_ + from;
  if (source == nullptr || atPair_ < 0 || at + (to - from) > source->pairs) return false;
  std::memcpy(slot.readings + from, source->readings + at, static_cast<size_t>(to - from));
  const int64_t padded = std::min<int64_t>((to + 7) / 8 * 8, kPairs);
  std::fill(slot.readings + to, slot.readings + padded, kNoSymbol);
  const int w = static_cast<int>(from / 64);
  const int count = static_cast<int>(to - from);
  slot.closed[w] = BitsAt(source->closed, at, count);
  slot.bits[w] = BitsAt(source->bits, at, count);
  slot.reversedBits[kWords - 1 - w] = Reversed(slot.bits[w]);
  slot.closed[w + 1] = slot.bits[w + 1] = 0;
  const int64_t base = source->before[atPair_];
  for (int64_t p = from; p < to; ++p) slot.before[p + 1] = source->before[atPair_ + p + 1] - base;
  slot.pairs = to;
  return true;
}

// The next kBlockPairs pairs, or those left: most rows give up within a frame or two, so a
// long signal is read only as far as some row reads it.
void SymbolMemo::ReadBlock(Slot& slot) const {
  if (slot.source != nullptr && CopyBlock(slot)) return;
  const Signal& signal = *signal_;
  const int64_t from = slot.pairs, to = std::min<int64_t>(from + kBlockPairs, slot.total);
  uint32_t lengths[kPairs];
  if (slot.coding->count == 2) {
    ReadTwoSymbolPairs(slot, signal, from, to, slot.readings, lengths);
  } else {
    const bool sameMark = SameMark(slot);
    for (int64_t p = from; p < to; ++p) {
      slot.readings[p] =
          sameMark ? SameMarkReading(slot, signal, 2 * p) : PairReading(slot, signal, 2 * p);
      lengths[p] = PairLength(signal, p);
    }
  }
  // The bit sets read whole groups of eight; past the pairs, nothing is closed.
  const int64_t padded = std::min<int64_t>((to + 7) / 8 * 8, kPairs);
  std::fill(slot.readings + to, slot.readings + padded, kNoSymbol);
  const int w = static_cast<int>(from / 64);
  const int shift = static_cast<int>(from % 64);
  uint64_t closed = 0, bits = 0;
  BitSetsOf(slot.readings, from, to, closed, bits);
  if (shift == 0) slot.closed[w] = slot.bits[w] = 0;
  slot.closed[w] |= closed << shift;
  slot.bits[w] |= bits << shift;
  slot.reversedBits[kWords - 1 - w] = Reversed(slot.bits[w]);
  slot.closed[w + 1] = slot.bits[w + 1] = 0;
  int64_t before = slot.before[from];
  for (int64_t p = from; p < to; ++p) {
    before += lengths[p];
    slot.before[p + 1] = before;
  }
  slot.pairs = to;
}

}  // namespace irproto

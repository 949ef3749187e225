#include "irproto/engine/frame_walker.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/pair_readings.h"
#include "irproto/engine/solve.h"

namespace irproto {
namespace {

// Two symbol readings compare closed first (a symbol that leaves half a duration behind only
// fits where the coding lets neighbours merge), then by the nearer fit.
bool Better(bool closed, float cost, bool bestClosed, float bestCost) {
  if (closed != bestClosed) return closed;
  return cost < bestCost;
}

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
    if (i == 0 || Better(closed, cost, bestClosed, bestCost)) {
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
void ReadTwoSymbolPairs(const SymbolMemo::Slot& slot, const Signal& signal, int64_t pairs,
                        uint8_t* readings, uint32_t* lengths) {
  PairWindows w;
  bool undecided = true;
  if (WindowsOf(slot, w)) {
    undecided = ReadPairs(w, signal.durations, pairs, readings, lengths);
  } else {
    const bool bothOpenIsOpen = BothOpenIsOpen(slot);
    for (int64_t p = 0; p < pairs; ++p) {
      const Fit fit0 = WholeFitOf(slot, 0, signal.At(2 * p), signal.At(2 * p + 1));
      const Fit fit1 = WholeFitOf(slot, 1, signal.At(2 * p), signal.At(2 * p + 1));
      readings[p] = ReadingOfFits(fit0 != Fit::kNone, fit0 == Fit::kClosed, fit1 != Fit::kNone,
                                  fit1 == Fit::kClosed, bothOpenIsOpen);
      lengths[p] = PairLength(signal, p);
    }
  }
  for (int64_t p = 0; undecided && p < pairs; ++p) {
    if (readings[p] == SymbolMemo::kUnread) readings[p] = PairReading(slot, signal, 2 * p);
  }
}

}  // namespace

WalkStatus FrameWalker::Walk(std::span<const Item> items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    WalkStatus status = WalkStatus::kOk;
    if (item.kind != ItemKind::kField && item.kind != ItemKind::kConstant) pendingCount_ = 0;
    switch (item.kind) {
    case ItemKind::kDuration:
      status = Expect(cursor_, Us(item.amount < 0 ? -item.amount : item.amount, item.micro),
                      item.amount > 0)
                   .status;
      break;
    case ItemKind::kField:
    case ItemKind::kConstant:
      status = ReadFields(items, i);
      break;
    case ItemKind::kExtent:
      status = LeadOut(item.amount - static_cast<float>(cursor_.time - cursor_.frameStart));
      break;
    case ItemKind::kGap:
      status = LeadOut(Us(item.amount, item.micro));
      break;
    case ItemKind::kAssign:
      Assign(item);
      break;
    case ItemKind::kComputedDuration:
    case ItemKind::kComputedField:
      status = WalkStatus::kMismatch;  // not read yet: the row never matches
      break;
    }
    if (status != WalkStatus::kOk) return status;
  }
  return WalkStatus::kOk;
}

// The walker's steps are inline: they run for every item of every row tried, and most cost
// less than a call does.
inline FrameWalker::Step FrameWalker::Expect(Cursor& c, float us, bool mark) const {
  // A frame that starts with a space starts inside the gap before it.
  if (c.atFrameStart && !mark) {
    c.time += static_cast<int64_t>(us);
    return {WalkStatus::kOk, true, 0};
  }
  if (c.index >= signal_.count) return {WalkStatus::kTruncated, false, 0};
  if (Signal::IsMark(c.index) != mark) return {WalkStatus::kMismatch, false, 0};
  const Tolerance& tol = row_.tolerance;
  int64_t remaining = signal_.At(c.index) - c.used;
  float seen = static_cast<float>(remaining) + (mark ? -tol.markBiasUs : tol.markBiasUs);
  float window = std::max(tol.absoluteUs, tol.relative * us);
  float diff = seen - us;
  c.atFrameStart = false;
  if (diff <= window && diff >= -window) {
    ++c.index;
    c.used = 0;
    c.time += remaining;
    return {WalkStatus::kOk, true, (diff < 0 ? -diff : diff) / window};
  }
  if (diff < 0) return {WalkStatus::kMismatch, false, 0};
  // Longer than expected: the rest belongs to the next item of the same level.
  c.used += static_cast<int64_t>(us);
  c.time += static_cast<int64_t>(us);
  return {WalkStatus::kOk, false, 0};
}

WalkStatus FrameWalker::ChooseSymbol(const Coding& coding, const Cursor& from, uint32_t& symbol,
                                     Cursor& best) const {
  bool found = false, truncated = false, bestClosed = false;
  float bestCost = 0;
  for (uint32_t s = 0; s < coding.count; ++s) {
    const Symbol& sym = coding.symbols[s];
    if (sym.count == 0) continue;  // a symbol of items, not read yet
    Cursor c = from;
    Step step{WalkStatus::kOk, true, 0};
    float cost = 0;
    for (uint8_t i = 0; i < sym.count && step.status == WalkStatus::kOk; ++i) {
      float d = sym.units[i];
      step = Expect(c, Us(d < 0 ? -d : d, false), d > 0);
      cost += step.cost;
    }
    if (step.status != WalkStatus::kOk) {
      truncated |= step.status == WalkStatus::kTruncated;
      continue;
    }
    if (!found || Better(step.closed, cost, bestClosed, bestCost)) {
      found = true;
      bestClosed = step.closed;
      bestCost = cost;
      best = c;
      symbol = s;
    }
  }
  if (!found) return truncated ? WalkStatus::kTruncated : WalkStatus::kMismatch;
  return WalkStatus::kOk;
}

// Exactly what ReadSymbol does for such a coding past a frame's start. A first half longer
// than its window would leave the second half facing its own level, so only a second half may
// run on.
inline WalkStatus FrameWalker::ReadOppositeSymbol(const OppositeLevels& o, uint32_t& symbol) {
  Cursor& c = cursor_;
  if (c.index >= signal_.count) return WalkStatus::kTruncated;
  const int s = o.opensWith[Signal::IsMark(c.index) ? 1 : 0];
  const int64_t first = signal_.At(c.index) - c.used;
  if (first < o.low[s][0] || first > o.high[s][0]) return WalkStatus::kMismatch;
  if (c.index + 1 >= signal_.count) return WalkStatus::kTruncated;
  const int64_t second = signal_.At(c.index + 1);
  if (second < o.low[s][1]) return WalkStatus::kMismatch;
  int64_t taken = first;
  if (second <= o.high[s][1]) {
    c.index += 2;
    c.used = 0;
    taken += second;
  } else {
    c.index += 1;
    c.used = o.runOnUs[s];
    taken += o.runOnUs[s];
  }
  c.time += taken;
  c.atFrameStart = false;
  dataUs_ += taken;
  dataNominalUs_ += o.halfUs[s][0];
  dataNominalUs_ += o.halfUs[s][1];
  symbol = static_cast<uint32_t>(s);
  return WalkStatus::kOk;
}

WalkStatus FrameWalker::ReadSymbol(const Coding& coding, uint32_t& symbol) {
  Cursor best;
  WalkStatus status = ChooseSymbol(coding, cursor_, symbol, best);
  if (status != WalkStatus::kOk) return status;
  dataUs_ += best.time - cursor_.time;
  for (uint8_t i = 0; i < coding.symbols[symbol].count; ++i) {
    float d = coding.symbols[symbol].units[i];
    dataNominalUs_ += Us(d < 0 ? -d : d, false);
  }
  cursor_ = best;
  return WalkStatus::kOk;
}

// Exactly what ReadSymbol does for a coding of mark and space pairs, from the memo.
WalkStatus FrameWalker::ReadRememberedSymbol(const SymbolMemo::Slot& slot, uint32_t& symbol) {
  const Coding& coding = *slot.coding;
  Cursor& c = cursor_;
  if (c.used != 0 || !Signal::IsMark(c.index) || c.index >= signal_.count ||
      c.index / 2 >= slot.pairs) {
    return ReadSymbol(coding, symbol);
  }
  const uint8_t reading = slot.readings[c.index / 2];
  if (reading == SymbolMemo::kNoSymbol) return WalkStatus::kMismatch;
  symbol = reading & ~SymbolMemo::kOpen & 0xFF;
  const Symbol& sym = coding.symbols[symbol];
  int64_t taken = signal_.At(c.index);
  if (reading & SymbolMemo::kOpen) {
    c.used = static_cast<int64_t>(Us(-sym.units[1], false));
    taken += c.used;
    c.index += 1;
  } else {
    taken += signal_.At(c.index + 1);
    c.index += 2;
  }
  c.time += taken;
  c.atFrameStart = false;
  dataUs_ += taken;
  // Only a bound on the bits' length reads their nominal length.
  if (row_.tolerance.dataRelative > 0) {
    dataNominalUs_ += Us(sym.units[0], false);
    dataNominalUs_ += Us(-sym.units[1], false);
  }
  return WalkStatus::kOk;
}

namespace {

// The 64 bits of a bit set from bit `at` on, the first lowest.
uint64_t WordAt(const uint64_t* set, int64_t at) {
  const auto bit = static_cast<uint64_t>(at);
  const uint64_t word = bit >> 6, shift = bit & 63;
  // The next word's bits shifted in twice, so that a shift of zero takes none of them.
  return set[word] >> shift | (set[word + 1] << 1) << (63 - shift);
}

// `count` bits of a bit set from bit `at` on; count is 1 to 64.
uint64_t BitsAt(const uint64_t* set, int64_t at, int count) {
  return WordAt(set, at) & MaskOf(count);
}

// How many closed symbols follow one another from pair `p`, up to `limit` (at most 64).
int ClosedRun(const SymbolMemo::Slot& slot, int64_t p, int limit) {
  if (p >= slot.pairs) return 0;
  // Bits past the pairs read are clear, so the run ends there.
  return std::countr_one(BitsAt(slot.closed, p, limit));
}

}  // namespace

// The closed symbols at the cursor, up to `limit` of them, taken off the slot's bit sets at
// once, with `done` symbols of the field read before them: how many.
int FrameWalker::TakeClosedRun(const SymbolMemo::Slot& slot, int limit, bool msbFirst, int done,
                               uint64_t& value) {
  const int64_t p = cursor_.index / 2;
  const int n = ClosedRun(slot, p, limit);
  if (n == 0) return 0;
  if (msbFirst) {
    const uint64_t run = BitsAt(slot.reversedBits, SymbolMemo::kPairs - p - n, n);
    value = n >= 64 ? run : (value << n) | run;
  } else {
    value |= BitsAt(slot.bits, p, n) << done;
  }
  const int64_t taken = slot.before[p + n] - slot.before[p];
  cursor_.index += 2 * int64_t{n};
  cursor_.time += taken;
  cursor_.atFrameStart = false;
  dataUs_ += taken;
  // Float sums depend on their order: symbol by symbol, as ReadRememberedSymbol adds them.
  if (row_.tolerance.dataRelative > 0) {
    for (int64_t k = p; k < p + n; ++k) {
      const Symbol& sym = slot.coding->symbols[slot.readings[k]];
      dataNominalUs_ += Us(sym.units[0], false);
      dataNominalUs_ += Us(-sym.units[1], false);
    }
  }
  return n;
}

// ReadField from the memo for fields TakeWholeFields leaves: runs of closed symbols at once
// and anything else symbol by symbol.
WalkStatus FrameWalker::ReadRememberedField(const Item& item, const SymbolMemo::Slot& slot) {
  const bool msbFirst = (row_.order == BitOrder::kMsbFirst) != item.reversed;
  const int bits = slot.coding->bitsPerSymbol;
  uint64_t value = 0;
  const int symbols = (item.width + bits - 1) / bits;
  int i = 0;
  while (i < symbols) {
    if (bits == 1 && cursor_.used == 0 && Signal::IsMark(cursor_.index)) {
      i += TakeClosedRun(slot, symbols - i, msbFirst, i, value);
      if (i >= symbols) break;
    }
    uint32_t symbol = 0;
    WalkStatus status = ReadRememberedSymbol(slot, symbol);
    if (status != WalkStatus::kOk) return status;
    value = msbFirst ? (value << bits) | symbol : value | (uint64_t{symbol} << (i * bits));
    ++i;
  }
  return Store(item, value & MaskOf(item.width));
}

// The field at `i` and those after it of the same coding, all of closed one-bit symbols at the
// cursor, as frames mostly are, taken off the slot's bit sets at once: true, with `i` at the
// last of them and the status of storing them. False, with nothing taken, for any other.
inline bool FrameWalker::TakeWholeFields(std::span<const Item> items, size_t& i,
                                         const SymbolMemo::Slot& slot, WalkStatus& status) {
  const int64_t p = cursor_.index / 2;
  if (slot.coding->bitsPerSymbol != 1 || cursor_.used != 0 || !Signal::IsMark(cursor_.index) ||
      p >= slot.pairs || row_.tolerance.dataRelative != 0) {
    return false;
  }
  const uint8_t coding = items[i].coding;
  int total = 0;
  size_t end = i;
  while (end < items.size() &&
         (items[end].kind == ItemKind::kField || items[end].kind == ItemKind::kConstant) &&
         items[end].coding == coding && items[end].width > 0 && total + items[end].width <= 64) {
    total += items[end++].width;
  }
  if (end == i) return false;
  const uint64_t mask = MaskOf(total);
  if ((WordAt(slot.closed, p) & mask) != mask) return false;
  const uint64_t inOrder = WordAt(slot.bits, p);
  const int64_t taken = slot.before[p + total] - slot.before[p];
  cursor_.index += 2 * int64_t{total};
  cursor_.time += taken;
  cursor_.atFrameStart = false;
  dataUs_ += taken;
  status = WalkStatus::kOk;
  int offset = 0;
  for (size_t k = i; k < end && status == WalkStatus::kOk; ++k) {
    const Item& item = items[k];
    const int w = item.width;
    const bool msbFirst = (row_.order == BitOrder::kMsbFirst) != item.reversed;
    const uint64_t value = msbFirst
                               ? WordAt(slot.reversedBits, SymbolMemo::kPairs - (p + offset) - w)
                               : inOrder >> offset;
    status = Store(item, value & MaskOf(w));
    offset += w;
  }
  i = end - 1;
  return true;
}

// The field at `i`, and where they allow it the fields after it: `i` ends at the last read.
[[gnu::always_inline]] inline WalkStatus FrameWalker::ReadFields(std::span<const Item> items,
                                                                 size_t& i) {
  const Item& item = items[i];
  const Coding& coding = row_.codings[item.coding];
  const int bits = coding.bitsPerSymbol;
  if (bits > 1 && (pendingCount_ != 0 || item.width % bits != 0)) {
    return ReadStreamField(item, coding);
  }
  // One walker reads one row, so a slot still holding this coding is the one For would find,
  // and only pair codings have slots.
  const bool remembered = lastSlot_ != nullptr && lastSlot_->coding == &coding;
  if (remembered ||
      (memo_ != nullptr && &memo_->signal() == &signal_ && shape_detail::IsPairCoding(coding))) {
    if (!remembered) lastSlot_ = &memo_->For(row_, coding);
    WalkStatus status = WalkStatus::kOk;
    if (TakeWholeFields(items, i, *lastSlot_, status)) return status;
    return ReadRememberedField(item, *lastSlot_);
  }
  const int symbols = (item.width + bits - 1) / bits;
  const bool msbFirst = (row_.order == BitOrder::kMsbFirst) != item.reversed;
  const OppositeLevels* opposite =
      opposite_ != nullptr && item.coding < kOppositeCodings && opposite_[item.coding].usable
          ? &opposite_[item.coding]
          : nullptr;
  uint64_t value = 0;
  for (int i = 0; i < symbols; ++i) {
    uint32_t symbol = 0;
    WalkStatus status = opposite != nullptr && !cursor_.atFrameStart
                            ? ReadOppositeSymbol(*opposite, symbol)
                            : ReadSymbol(coding, symbol);
    if (status != WalkStatus::kOk) return status;
    if (msbFirst) {
      value = (value << bits) | symbol;
    } else {
      value |= uint64_t{symbol} << (i * bits);
    }
  }
  return Store(item, value & MaskOf(item.width));
}

// A field that shares symbols with its neighbours, bit by bit off the frame's stream of bits:
// each symbol gives its bits in the order they were sent, the first its high bit in msb order.
WalkStatus FrameWalker::ReadStreamField(const Item& item, const Coding& coding) {
  const int k = coding.bitsPerSymbol;
  const bool msbOrder = row_.order == BitOrder::kMsbFirst;
  const bool fieldMsb = msbOrder != item.reversed;
  uint64_t value = 0;
  for (int i = 0; i < item.width; ++i) {
    if (pendingCount_ == 0) {
      uint32_t symbol = 0;
      const bool remembered =
          memo_ != nullptr && &memo_->signal() == &signal_ && shape_detail::IsPairCoding(coding);
      WalkStatus status = remembered ? ReadRememberedSymbol(memo_->For(row_, coding), symbol)
                                     : ReadSymbol(coding, symbol);
      if (status != WalkStatus::kOk) return status;
      pendingBits_ = 0;
      for (int b = 0; b < k; ++b) {
        pendingBits_ |= uint64_t{(symbol >> (msbOrder ? k - 1 - b : b)) & 1u} << b;
      }
      pendingCount_ = k;
    }
    const uint64_t bit = pendingBits_ & 1;
    pendingBits_ >>= 1;
    --pendingCount_;
    value = fieldMsb ? (value << 1) | bit : value | (bit << i);
  }
  return Store(item, value);
}

// `T=1-T` as the frame is sent: the name takes the value, and a field of it read later must
// agree. Names read so far give their values, others theirs by default.
void FrameWalker::Assign(const Item& item) {
  if (!AssignedValue(row_, item, values_, values_.value[item.param])) return;
  values_.known[item.param] = MaskOf(row_.params[item.param].bits);
}

// Constants must be what was read; a field bit read before (F, then ~F) must agree.
inline WalkStatus FrameWalker::Store(const Item& item, uint64_t fieldValue) {
  const uint64_t mask = MaskOf(item.width);
  if (item.kind == ItemKind::kConstant) {
    return fieldValue == (item.constant & mask) ? WalkStatus::kOk : WalkStatus::kMismatch;
  }
  if (item.complement) fieldValue = ~fieldValue & mask;
  const uint64_t bits = fieldValue << item.shift;
  const uint64_t place = mask << item.shift;
  uint64_t& value = values_.value[item.param];
  uint64_t& known = values_.known[item.param];
  if ((known & place & (value ^ bits)) != 0) return WalkStatus::kMismatch;
  value = (value & ~place) | bits;
  known |= place;
  // Known bits never change, so a fixed value contradicted by one stays unacceptable whatever
  // is read after it.
  const bool fixed = item.param >= 0 && item.param < kMaxParams && (fixedParams_ >> item.param & 1);
  return fixed && ((value ^ fixedValues_[item.param]) & known) != 0 ? WalkStatus::kMismatch
                                                                    : WalkStatus::kOk;
}

// A lead-out only needs to be clearly longer than anything inside a frame; captures store
// gaps cut short, padded, or as huge numbers, and the last one may be anything.
inline WalkStatus FrameWalker::LeadOut(float nominalUs) {
  Cursor& c = cursor_;
  if (!DataLengthFits()) return WalkStatus::kMismatch;
  dataUs_ = 0;
  dataNominalUs_ = 0;
  if (c.index >= signal_.count) return WalkStatus::kOk;
  if (Signal::IsMark(c.index)) return WalkStatus::kMismatch;
  int64_t remaining = signal_.At(c.index) - c.used;
  float lower = std::max(nominalUs / 2, 4 * row_.unitUs);
  bool last = c.index + 1 == signal_.count;
  if (!last && static_cast<float>(remaining) + row_.tolerance.markBiasUs < lower) {
    return WalkStatus::kMismatch;
  }
  ++c.index;
  c.used = 0;
  c.time += remaining;
  c.frameStart = c.time;
  c.atFrameStart = true;
  return WalkStatus::kOk;
}

SymbolMemo::Slot& SymbolMemo::For(const Protocol& row, const Coding& coding) {
  const Tolerance& tol = row.tolerance;
  for (Slot& slot : slots_) {
    if (slot.coding == &coding && slot.unitUs == row.unitUs &&
        slot.tolerance.absoluteUs == tol.absoluteUs && slot.tolerance.relative == tol.relative &&
        slot.tolerance.markBiasUs == tol.markBiasUs) {
      return slot;
    }
  }
  Slot& slot = slots_[next_];
  next_ = (next_ + 1) % kSlots;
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
  if (coding.count == 2) {
    for (int sym = 0; sym < 2; ++sym) {
      ExactWholeMicroseconds(-tol.markBiasUs, slot.markUs[sym], slot.markWindow[sym],
                             slot.markLo[sym], slot.markHi[sym]);
      ExactWholeMicroseconds(tol.markBiasUs, slot.spaceUs[sym], slot.spaceWindow[sym],
                             slot.spaceLo[sym], slot.spaceHi[sym]);
    }
  }
  Read(slot);
  return slot;
}

// The 64 bits of a word in the opposite order.
uint64_t Reversed(uint64_t v) {
  v = ((v >> 1) & 0x5555555555555555ULL) | ((v & 0x5555555555555555ULL) << 1);
  v = ((v >> 2) & 0x3333333333333333ULL) | ((v & 0x3333333333333333ULL) << 2);
  v = ((v >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((v & 0x0F0F0F0F0F0F0F0FULL) << 4);
  return __builtin_bswap64(v);
}

namespace {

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
void SymbolMemo::Read(Slot& slot) const {
  const Signal& signal = *signal_;
  const int64_t pairs = std::min<int64_t>(signal.count / 2, kPairs);
  slot.pairs = pairs;
  uint32_t lengths[kPairs];
  if (slot.coding->count == 2) {
    ReadTwoSymbolPairs(slot, signal, pairs, slot.readings, lengths);
  } else {
    for (int64_t p = 0; p < pairs; ++p) {
      slot.readings[p] = PairReading(slot, signal, 2 * p);
      lengths[p] = PairLength(signal, p);
    }
  }
  // The bit sets read whole groups of eight; past the pairs, nothing is closed.
  const int64_t padded = std::min<int64_t>((pairs + 7) / 8 * 8, kPairs);
  std::fill(slot.readings + pairs, slot.readings + padded, kNoSymbol);
  for (int w = 0; w <= kWords; ++w) {
    const int64_t from = int64_t{w} * 64, to = std::min<int64_t>(pairs, from + 64);
    uint64_t closed = 0, bits = 0;
    if (from < to) BitSetsOf(slot.readings, from, to, closed, bits);
    slot.closed[w] = closed;
    slot.bits[w] = bits;
    if (w < kWords) slot.reversedBits[kWords - 1 - w] = Reversed(bits);
  }
  slot.reversedBits[kWords] = 0;
  int64_t before = 0;
  for (int64_t p = 0; p < pairs; ++p) {
    slot.before[p] = before;
    before += lengths[p];
  }
  slot.before[pairs] = before;
}

bool FrameWalker::DataLengthFits() const {
  const float bound = row_.tolerance.dataRelative * dataNominalUs_;
  const float diff = static_cast<float>(dataUs_) - dataNominalUs_;
  return bound <= 0 || (diff <= bound && diff >= -bound);
}

}  // namespace irproto

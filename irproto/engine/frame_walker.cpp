#include "irproto/engine/frame_walker.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/solve.h"

namespace irproto {
WalkStatus FrameWalker::Walk(std::span<const Item> items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    WalkStatus status = WalkStatus::kOk;
    // Fields, whole durations and extents, most of any row's items, are tested for before
    // the jump table that takes the rest.
    if (item.kind == ItemKind::kField || item.kind == ItemKind::kConstant) {
      status = ReadFields(items, i);
      if (status != WalkStatus::kOk) return status;
      continue;
    }
    pendingCount_ = 0;
    if (item.kind == ItemKind::kDuration && item.low <= item.high && cursor_.used == 0) {
      status = ExpectWhole(item);
      if (status != WalkStatus::kOk) return status;
      continue;
    }
    if (item.kind == ItemKind::kExtent) {
      status = LeadOut(item.amount - static_cast<float>(cursor_.time - cursor_.frameStart));
      if (status != WalkStatus::kOk) return status;
      continue;
    }
    switch (item.kind) {
    case ItemKind::kDuration:  // one that a symbol's item began, or without whole bounds
      status = Expect(cursor_, Us(item.amount < 0 ? -item.amount : item.amount, item.micro),
                      item.amount > 0)
                   .status;
      break;
    case ItemKind::kField:
    case ItemKind::kConstant:
    case ItemKind::kExtent:
      break;  // read above
    case ItemKind::kGap:
      status = LeadOut(Us(item.amount, item.micro));
      break;
    case ItemKind::kAssign:
      status = Assign(item);
      break;
    case ItemKind::kComputedDuration: {
      float us = 0;
      bool mark = false;
      status = ComputedUs(item, values_, us, mark) ? Expect(cursor_, us, mark).status
                                                   : WalkStatus::kMismatch;
      break;
    }
    case ItemKind::kComputedField:
      status = WalkStatus::kMismatch;  // not read yet: the row never matches
      break;
    }
    if (status != WalkStatus::kOk) return status;
  }
  // Items that end without a lead-out still end a frame: the rest of a space they leave open
  // is the gap after it.
  if (cursor_.used > 0 && cursor_.index < signal_.count && !Signal::IsMark(cursor_.index)) {
    return EndInsideSpace();
  }
  reachedFrameEnd_ = true;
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

// Expect's reading of a duration none of which is taken yet, by the item's whole µs bounds.
inline WalkStatus FrameWalker::ExpectWhole(const Item& item) {
  Cursor& c = cursor_;
  const bool mark = item.amount > 0;
  if (c.atFrameStart && !mark) {
    c.time += item.wholeUs;
    return WalkStatus::kOk;
  }
  if (c.index >= signal_.count) return WalkStatus::kTruncated;
  if (Signal::IsMark(c.index) != mark) return WalkStatus::kMismatch;
  const int64_t seen = signal_.At(c.index);
  c.atFrameStart = false;
  if (seen >= item.low && seen <= item.high) {
    ++c.index;
    c.time += seen;
    return WalkStatus::kOk;
  }
  if (seen < item.low) return WalkStatus::kMismatch;
  c.used += item.wholeUs;
  c.time += item.wholeUs;
  return WalkStatus::kOk;
}

WalkStatus FrameWalker::ChooseSymbol(const Coding& coding, const Cursor& from, uint32_t& symbol,
                                     Cursor& best, Step* chosen) const {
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
    if (!found || BetterReading(step.closed, cost, bestClosed, bestCost)) {
      found = true;
      bestClosed = step.closed;
      bestCost = cost;
      best = c;
      symbol = s;
    }
  }
  if (!found) return truncated ? WalkStatus::kTruncated : WalkStatus::kMismatch;
  if (chosen != nullptr) *chosen = {WalkStatus::kOk, bestClosed, bestCost};
  return WalkStatus::kOk;
}

// `amount` times the value of the item's expression, in units: a duration of none is no
// reading.
bool FrameWalker::ComputedUs(const Item& item, const Values& values, float& us, bool& mark) const {
  int64_t n = 0;
  if (!ValueOf(row_, values, item.expr, n)) return false;
  const float units = item.amount * static_cast<float>(n);
  mark = units > 0;
  us = Us(units < 0 ? -units : units, item.micro);
  return us > 0;
}

// One symbol's items from `c`: durations, those its names give, assignments to `values`, and
// constants sent with another coding of plain symbols. `step` ends with whether the last
// duration closed and what the durations cost together.
WalkStatus FrameWalker::WalkSymbolItems(const Symbol& sym, Cursor& c, Values& values, Step& step,
                                        float& nominalUs) const {
  step = {WalkStatus::kOk, true, 0};
  if (sym.itemStart + sym.itemCount > row_.symbolItems.size()) return WalkStatus::kMismatch;
  for (const Item& item : row_.symbolItems.subspan(sym.itemStart, sym.itemCount)) {
    switch (item.kind) {
    case ItemKind::kDuration:
    case ItemKind::kComputedDuration: {
      float us = Us(item.amount < 0 ? -item.amount : item.amount, item.micro);
      bool mark = item.amount > 0;
      if (item.kind == ItemKind::kComputedDuration && !ComputedUs(item, values, us, mark)) {
        return WalkStatus::kMismatch;
      }
      const Step s = Expect(c, us, mark);
      if (s.status != WalkStatus::kOk) return s.status;
      step.closed = s.closed;
      step.cost += s.cost;
      nominalUs += us;
      break;
    }
    case ItemKind::kAssign:
      if (AssignedValue(row_, item, values, values.value[item.param])) {
        values.known[item.param] = MaskOf(row_.params[item.param].bits);
      }
      break;
    case ItemKind::kConstant: {
      if (item.coding >= row_.codings.size()) return WalkStatus::kMismatch;
      const Coding& inner = row_.codings[item.coding];
      const int bits = inner.bitsPerSymbol;
      const bool msbFirst = (row_.order == BitOrder::kMsbFirst) != item.reversed;
      uint64_t value = 0;
      for (int i = 0; i < (item.width + bits - 1) / bits; ++i) {
        uint32_t symbol = 0;
        Cursor next;
        Step s{};
        const WalkStatus status = ChooseSymbol(inner, c, symbol, next, &s);
        if (status != WalkStatus::kOk) return status;
        for (uint8_t d = 0; d < inner.symbols[symbol].count; ++d) {
          const float u = inner.symbols[symbol].units[d];
          nominalUs += Us(u < 0 ? -u : u, false);
        }
        c = next;
        step.closed = s.closed;
        step.cost += s.cost;
        value = msbFirst ? (value << bits) | symbol : value | (uint64_t{symbol} << (i * bits));
      }
      if (((value ^ item.constant) & MaskOf(item.width)) != 0) return WalkStatus::kMismatch;
      break;
    }
    default:
      return WalkStatus::kMismatch;  // no catalogue symbol holds anything else
    }
  }
  return WalkStatus::kOk;
}

// Symbols of items: each walked from the cursor with the values as they stand, the best
// reading kept as ChooseSymbol keeps it, and its assignments kept with it.
WalkStatus FrameWalker::ReadItemSymbol(const Coding& coding, uint32_t& symbol) {
  bool found = false, truncated = false;
  Step best{};
  Cursor bestCursor;
  float bestNominal = 0;
  Values bestValues;
  for (uint32_t s = 0; s < coding.count; ++s) {
    Cursor c = cursor_;
    Values values = values_;
    Step step{};
    float nominal = 0;
    const WalkStatus status = WalkSymbolItems(coding.symbols[s], c, values, step, nominal);
    if (status != WalkStatus::kOk) {
      truncated |= status == WalkStatus::kTruncated;
      continue;
    }
    if (!found || BetterReading(step.closed, step.cost, best.closed, best.cost)) {
      found = true;
      best = step;
      bestCursor = c;
      bestNominal = nominal;
      bestValues = values;
      symbol = s;
    }
  }
  if (!found) return truncated ? WalkStatus::kTruncated : WalkStatus::kMismatch;
  dataUs_ += bestCursor.time - cursor_.time;
  dataNominalUs_ += bestNominal;
  cursor_ = bestCursor;
  values_ = bestValues;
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

// Cells of one level reach the receiver as one duration, so a run of them is judged whole:
// the nearest whole number of cells, within the window of the whole run. Judged cell by cell,
// a long run's error would all fall on its last cell. The level at the cursor is the symbol.
WalkStatus FrameWalker::ReadCell(const Coding& coding, uint32_t& symbol) {
  Cursor& c = cursor_;
  if (c.index >= signal_.count) return WalkStatus::kTruncated;
  const bool mark = Signal::IsMark(c.index);
  symbol = (coding.symbols[0].units[0] > 0) == mark ? 0 : 1;
  const float d = coding.symbols[symbol].units[0];
  const float cellUs = Us(d < 0 ? -d : d, false);
  const Tolerance& tol = row_.tolerance;
  const float seen =
      static_cast<float>(signal_.At(c.index)) + (mark ? -tol.markBiasUs : tol.markBiasUs);
  const float used = static_cast<float>(c.used);
  const float cellsLeft = std::floor((seen - used) / cellUs + 0.5f);
  if (!(cellsLeft >= 1)) return WalkStatus::kMismatch;
  c.atFrameStart = false;
  dataNominalUs_ += cellUs;
  if (cellsLeft >= 2) {
    c.used += static_cast<int64_t>(cellUs);
    c.time += static_cast<int64_t>(cellUs);
    dataUs_ += static_cast<int64_t>(cellUs);
    return WalkStatus::kOk;
  }
  const float run = used + cellUs;
  const float diff = seen - run;
  if (diff > std::max(tol.absoluteUs, tol.relative * run) ||
      -diff > std::max(tol.absoluteUs, tol.relative * run)) {
    return WalkStatus::kMismatch;
  }
  const int64_t rest = signal_.At(c.index) - c.used;
  ++c.index;
  c.used = 0;
  c.time += rest;
  dataUs_ += rest;
  return WalkStatus::kOk;
}

WalkStatus FrameWalker::ReadSymbol(const Coding& coding, uint32_t& symbol) {
  if (coding.cells) return ReadCell(coding, symbol);
  if (coding.count > 0 && coding.symbols[0].itemCount > 0) return ReadItemSymbol(coding, symbol);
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
WalkStatus FrameWalker::ReadRememberedSymbol(SymbolMemo::Slot& slot, uint32_t& symbol) {
  const Coding& coding = *slot.coding;
  Cursor& c = cursor_;
  memo_->Cover(slot, c.index / 2 + 1);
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

// The closed symbols at the cursor, up to `limit` of them, taken off the slot's bit sets at
// once, with `done` symbols of the field read before them: how many.
int FrameWalker::TakeClosedRun(SymbolMemo::Slot& slot, int limit, bool msbFirst, int done,
                               uint64_t& value) {
  const int64_t p = cursor_.index / 2;
  memo_->Cover(slot, p + limit);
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
WalkStatus FrameWalker::ReadRememberedField(const Item& item, SymbolMemo::Slot& slot) {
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
  return Store(item, value);
}

// The field at `i` and those after it of the same coding, all of closed one-bit symbols at the
// cursor, as frames mostly are, taken off the slot's bit sets at once: true, with `i` at the
// last of them and the status of storing them. False, with nothing taken, for any other.
inline bool FrameWalker::TakeWholeFields(std::span<const Item> items, size_t& i,
                                         SymbolMemo::Slot& slot, WalkStatus& status) {
  const int64_t p = cursor_.index / 2;
  if (slot.coding->bitsPerSymbol != 1 || cursor_.used != 0 || !Signal::IsMark(cursor_.index) ||
      row_.tolerance.dataRelative != 0) {
    return false;
  }
  int total = items[i].runBits;
  size_t end = i + items[i].runItems;
  // Runs worked out over the row's whole array may reach past this part of it.
  if (items[i].runItems == 0 || end > items.size()) end = FieldRunEnd(items, i, total);
  if (end == i) return false;
  memo_->Cover(slot, p + total);
  if (p >= slot.pairs) return false;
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
    status = Store(item, value);
    offset += w;
  }
  i = end - 1;
  return true;
}

// The memo's readings of `coding`, or none. One walker reads one row, so a slot still holding
// the coding is the one For would find; only codings of mark and space pairs have slots, and
// a coding without one is remembered too, with none.
inline SymbolMemo::Slot* FrameWalker::SlotFor(const Coding& coding) {
  if (lastCoding_ == &coding) return lastSlot_;
  if (memo_ == nullptr || &memo_->signal() != &signal_) return nullptr;
  lastSlot_ = coding.pairs ? memo_->For(row_, coding) : nullptr;
  lastCoding_ = &coding;
  return lastSlot_;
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
  if (SymbolMemo::Slot* slot = SlotFor(coding); slot != nullptr) {
    WalkStatus status = WalkStatus::kOk;
    if (TakeWholeFields(items, i, *slot, status)) return status;
    return ReadRememberedField(item, *slot);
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
  return Store(item, value);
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
      SymbolMemo::Slot* slot = SlotFor(coding);
      WalkStatus status =
          slot != nullptr ? ReadRememberedSymbol(*slot, symbol) : ReadSymbol(coding, symbol);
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
// agree. Names read so far give their values, others theirs by default. A check read in the
// frame before that reads the name holds for that frame's value: it is checked here and read
// afresh in the next frame; one that reads names not read yet is left to the solver, which
// checks the last frame's.
WalkStatus FrameWalker::Assign(const Item& item) {
  for (uint32_t defined = row_.defined; defined != 0 && item.param >= 0; defined &= defined - 1) {
    const int i = std::countr_zero(defined);
    if (values_.known[i] == 0) continue;
    const uint32_t reads = NamesRead(row_, row_.definitions[i]);
    if ((reads >> item.param & 1) == 0) continue;
    bool allRead = true;
    for (uint32_t r = reads & ~row_.defined; r != 0; r &= r - 1) {
      allRead &= values_.known[std::countr_zero(r)] != 0;
    }
    if (allRead && !DefinitionAgrees(row_, values_, static_cast<size_t>(i))) {
      return WalkStatus::kMismatch;
    }
    values_.known[i] = 0;
  }
  if (!AssignedValue(row_, item, values_, values_.value[item.param])) return WalkStatus::kOk;
  values_.known[item.param] = MaskOf(row_.params[item.param].bits);
  return WalkStatus::kOk;
}

// Constants must be what was read; a field bit read before (F, then ~F) must agree. Bits of
// `fieldValue` past the field's are not its.
inline WalkStatus FrameWalker::Store(const Item& item, uint64_t fieldValue) {
  const uint64_t mask = MaskOf(item.width);
  fieldValue &= mask;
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
  if (fixedParams_ == 0) return WalkStatus::kOk;
  const bool fixed = item.param >= 0 && item.param < kMaxParams && (fixedParams_ >> item.param & 1);
  return fixed && ((value ^ fixedValues_[item.param]) & known) != 0 ? WalkStatus::kMismatch
                                                                    : WalkStatus::kOk;
}

// A lead-out only needs to be clearly longer than anything inside a frame; captures store
// gaps cut short, padded, or as huge numbers, and the last one may be anything.
inline WalkStatus FrameWalker::LeadOut(float nominalUs) {
  Cursor& c = cursor_;
  reachedFrameEnd_ = true;
  if (!DataLengthFits() || !EarlyChecksHold()) return WalkStatus::kMismatch;
  dataUs_ = 0;
  dataNominalUs_ = 0;
  if (c.index >= signal_.count) return WalkStatus::kOk;
  if (Signal::IsMark(c.index)) return WalkStatus::kMismatch;
  int64_t remaining = signal_.At(c.index) - c.used;
  float lower = row_.tolerance.leastLeadOutUs > 0 ? row_.tolerance.leastLeadOutUs
                                                  : std::max(nominalUs / 2, 4 * row_.unitUs);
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

WalkStatus FrameWalker::EndInsideSpace() {
  Cursor& c = cursor_;
  reachedFrameEnd_ = true;
  if (!DataLengthFits() || !EarlyChecksHold()) return WalkStatus::kMismatch;
  dataUs_ = 0;
  dataNominalUs_ = 0;
  c.time += signal_.At(c.index) - c.used;
  ++c.index;
  c.used = 0;
  c.frameStart = c.time;
  c.atFrameStart = true;
  return WalkStatus::kOk;
}

bool FrameWalker::EarlyChecksHold() const {
  return early_ == nullptr || early_->Hold(row_, values_);
}

bool FrameWalker::DataLengthFits() const {
  const float bound = row_.tolerance.dataRelative * dataNominalUs_;
  const float diff = static_cast<float>(dataUs_) - dataNominalUs_;
  return bound <= 0 || (diff <= bound && diff >= -bound);
}

}  // namespace irproto

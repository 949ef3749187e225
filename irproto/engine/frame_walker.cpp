#include "irproto/engine/frame_walker.h"

#include <algorithm>
#include <cstring>

#include "irproto/engine/frame_shape.h"

namespace irproto {
namespace {

uint64_t Mask(int width) { return width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1; }

// Two symbol readings compare closed first (a symbol that leaves half a duration behind only
// fits where the coding lets neighbours merge), then by the nearer fit.
bool Better(bool closed, float cost, bool bestClosed, float bestCost) {
  if (closed != bestClosed) return closed;
  return cost < bestCost;
}

}  // namespace

WalkStatus FrameWalker::Walk(std::span<const Item> items) {
  for (const Item& item : items) {
    WalkStatus status = WalkStatus::kOk;
    switch (item.kind) {
    case ItemKind::kDuration:
      status = Expect(cursor_, Us(item.amount < 0 ? -item.amount : item.amount, item.micro),
                      item.amount > 0)
                   .status;
      break;
    case ItemKind::kField:
    case ItemKind::kConstant:
      status = ReadField(item);
      break;
    case ItemKind::kExtent:
      status = LeadOut(item.amount - static_cast<float>(cursor_.time - cursor_.frameStart));
      break;
    case ItemKind::kGap:
      status = LeadOut(Us(item.amount, item.micro));
      break;
    }
    if (status != WalkStatus::kOk) return status;
  }
  return WalkStatus::kOk;
}

FrameWalker::Step FrameWalker::Expect(Cursor& c, float us, bool mark) const {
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

// The symbol at a fresh mark, as ReadSymbol would choose it from there: which one, and whether
// its space runs on. Where that reading starts decides it, not how the frame got there.
uint8_t FrameWalker::PairReading(const Coding& coding) const {
  Cursor from;
  from.index = cursor_.index;
  from.atFrameStart = false;
  uint32_t symbol = 0;
  Cursor best;
  WalkStatus status = ChooseSymbol(coding, from, symbol, best);
  if (status == WalkStatus::kMismatch) return SymbolMemo::kNoSymbol;
  if (status != WalkStatus::kOk) return SymbolMemo::kUnread;
  return static_cast<uint8_t>(symbol | (best.index == from.index + 1 ? SymbolMemo::kOpen : 0));
}

// Exactly what ReadSymbol does for a coding of mark and space pairs, from the memo.
WalkStatus FrameWalker::ReadRememberedSymbol(const Coding& coding, uint8_t* readings,
                                             uint32_t& symbol) {
  Cursor& c = cursor_;
  if (c.used != 0 || !Signal::IsMark(c.index) || c.index >= signal_.count ||
      c.index / 2 >= SymbolMemo::kPairs) {
    return ReadSymbol(coding, symbol);
  }
  uint8_t& reading = readings[c.index / 2];
  if (reading == SymbolMemo::kUnread) reading = PairReading(coding);
  if (reading == SymbolMemo::kUnread) return ReadSymbol(coding, symbol);
  if (reading == SymbolMemo::kNoSymbol) return WalkStatus::kMismatch;
  symbol = reading & ~SymbolMemo::kOpen & 0xFF;
  const Symbol& sym = coding.symbols[symbol];
  const float space = sym.units[1] < 0 ? -sym.units[1] : sym.units[1];
  int64_t taken = signal_.At(c.index);
  if (reading & SymbolMemo::kOpen) {
    c.used = static_cast<int64_t>(Us(space, false));
    taken += c.used;
    c.index += 1;
  } else {
    taken += signal_.At(c.index + 1);
    c.index += 2;
  }
  c.time += taken;
  c.atFrameStart = false;
  dataUs_ += taken;
  dataNominalUs_ += Us(sym.units[0] < 0 ? -sym.units[0] : sym.units[0], false);
  dataNominalUs_ += Us(space, false);
  return WalkStatus::kOk;
}

WalkStatus FrameWalker::ReadField(const Item& item) {
  const Coding& coding = row_.codings[item.coding];
  const int bits = coding.bitsPerSymbol;
  const int symbols = (item.width + bits - 1) / bits;
  const bool msbFirst = (row_.order == BitOrder::kMsbFirst) != item.reversed;
  uint8_t* readings =
      memo_ != nullptr && &memo_->signal() == &signal_ && shape_detail::IsPairCoding(coding)
          ? memo_->For(row_, coding)
          : nullptr;
  uint64_t value = 0;
  for (int i = 0; i < symbols; ++i) {
    uint32_t symbol = 0;
    WalkStatus status = readings != nullptr ? ReadRememberedSymbol(coding, readings, symbol)
                                            : ReadSymbol(coding, symbol);
    if (status != WalkStatus::kOk) return status;
    if (msbFirst) {
      value = (value << bits) | symbol;
    } else {
      value |= uint64_t{symbol} << (i * bits);
    }
  }
  return Store(item, value & Mask(item.width));
}

// Constants must be what was read; a field bit read before (F, then ~F) must agree.
WalkStatus FrameWalker::Store(const Item& item, uint64_t fieldValue) {
  const uint64_t mask = Mask(item.width);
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
  return WalkStatus::kOk;
}

// A lead-out only needs to be clearly longer than anything inside a frame; captures store
// gaps cut short, padded, or as huge numbers, and the last one may be anything.
WalkStatus FrameWalker::LeadOut(float nominalUs) {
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

uint8_t* SymbolMemo::For(const Protocol& row, const Coding& coding) {
  const Tolerance& tol = row.tolerance;
  for (int i = 0; i < kSlots; ++i) {
    const Key& k = keys_[i];
    if (k.coding == &coding && k.unitUs == row.unitUs && k.tolerance.absoluteUs == tol.absoluteUs &&
        k.tolerance.relative == tol.relative && k.tolerance.markBiasUs == tol.markBiasUs) {
      return readings_[i];
    }
  }
  const int slot = next_;
  next_ = (next_ + 1) % kSlots;
  keys_[slot] = Key{&coding, row.unitUs, tol};
  const int64_t pairs = std::min<int64_t>(signal_->count / 2, kPairs);
  std::memset(readings_[slot], kUnread, static_cast<size_t>(pairs));
  return readings_[slot];
}

bool FrameWalker::DataLengthFits() const {
  const float bound = row_.tolerance.dataRelative * dataNominalUs_;
  const float diff = static_cast<float>(dataUs_) - dataNominalUs_;
  return bound <= 0 || (diff <= bound && diff >= -bound);
}

}  // namespace irproto

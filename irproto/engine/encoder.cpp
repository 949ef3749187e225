/*
 * Turns a protocol row and its parameter values into lists of alternating mark and space durations
 * in microseconds. Render finds the row by name and checks the values given; RenderRow then walks
 * the intro, repeat and ending items in turn. Field and constant bits pass through a BitStream,
 * which groups them into symbols, and every duration ends in Levels, which merges and rounds. One
 * Values object runs through all three parts, so what the intro assigns still holds in the repeat
 * and the ending.
 */
#include "irproto/encoder.h"

#include <algorithm>
#include <cmath>

#include "irproto/registry.h"

namespace irproto {
namespace {

// Collects levels, merging neighbours of one level as a receiver would see them.
class Levels {
 public:
  explicit Levels(float unitUs) : unitUs_(unitUs) {}

  // Even entries of levels_ are marks and odd ones spaces, so the parity of the size tells which
  // level came last. A space before the first mark has no place in that order and is held apart,
  // though it still counts towards an extent.
  void Add(float us, bool mark) {
    time_ += us;
    if (levels_.empty() && !mark) {
      leadingSpace_ += us;
      return;
    }
    bool lastIsMark = levels_.size() % 2 == 1;
    if (!levels_.empty() && lastIsMark == mark) {
      levels_.back() += us;
    } else {
      levels_.push_back(us);
    }
  }
  // Ends a frame with a space of at least one unit, even where an extent leaves less or nothing,
  // and starts the next frame's clock after it.
  void LeadOut(float us) {
    Add(std::max(us, unitUs_), false);
    frameStart_ = time_;
  }
  float FrameTime() const { return time_ - frameStart_; }

  // A leading space of a repeated frame belongs to the gap before it, which is its own.
  std::vector<int32_t> Finish(bool cyclic) {
    // Durations come in pairs, so a final mark gets a space of zero. Rounding waits until the
    // merges are done: two marks of 562.5 give 1125, where rounding each first would give 1126.
    if (levels_.size() % 2 == 1) levels_.push_back(0);
    if (cyclic && !levels_.empty()) levels_.back() += leadingSpace_;
    std::vector<int32_t> out;
    out.reserve(levels_.size());
    for (float d : levels_) out.push_back(static_cast<int32_t>(std::lround(d)));
    return out;
  }

 private:
  float unitUs_;
  float time_ = 0;
  float frameStart_ = 0;
  float leadingSpace_ = 0;
  std::vector<float> levels_;
};

void SendSymbolItems(const Protocol& row, const Symbol& s, Values& values, Levels& out);

void AddSymbol(const Protocol& row, const Coding& coding, uint32_t symbol, Values& values,
               Levels& out) {
  const Symbol& s = coding.symbols[symbol];
  if (s.itemCount > 0) return SendSymbolItems(row, s, values, out);
  for (uint8_t i = 0; i < s.count; ++i) {
    out.Add(std::fabs(s.units[i]) * row.unitUs, s.units[i] > 0);
  }
}

// The bits of a frame's fields as one stream, coded symbol by symbol as they fill up: a field
// may share a symbol with the next, or span several.
class BitStream {
 public:
  BitStream(const Protocol& row, Values& values, Levels& out)
      : row_(row), values_(values), out_(out) {}

  void Add(const Item& item, uint64_t v) {
    const Coding& coding = row_.codings[item.coding];
    // Bits left from the old coding must go out under it, before coding_ changes.
    if (&coding != coding_) Flush();
    coding_ = &coding;
    // `reversed` turns only the order in which bits leave the value; Push still packs symbols by
    // the row's order. With two bits to a symbol and no reversal, a 4-bit 6 goes out as symbols 1,
    // 2 in msb order and 2, 1 in lsb order.
    const bool msbFirst = (row_.order == BitOrder::kMsbFirst) != item.reversed;
    for (int i = 0; i < item.width; ++i) {
      const int at = msbFirst ? item.width - 1 - i : i;
      Push((v >> at) & 1);
    }
  }
  // A part-filled symbol at a duration or a frame's end is sent padded with zeros.
  void Flush() {
    while (count_ != 0) Push(0);
  }

 private:
  void Push(uint64_t bit) {
    const int k = coding_->bitsPerSymbol;
    // The first bit of a symbol is its high bit in msb order.
    symbol_ |= bit << (row_.order == BitOrder::kMsbFirst ? k - 1 - count_ : count_);
    if (++count_ == k) {
      AddSymbol(row_, *coding_, static_cast<uint32_t>(symbol_), values_, out_);
      symbol_ = 0;
      count_ = 0;
    }
  }

  const Protocol& row_;
  Values& values_;
  Levels& out_;
  const Coding* coding_ = nullptr;
  uint64_t symbol_ = 0;
  int count_ = 0;
};

// A symbol's items send no field and no symbol of items themselves: what the walker reads.
bool SendableSymbol(const Protocol& row, const Symbol& s) {
  if (s.itemCount == 0) return s.count > 0;
  if (s.itemStart + s.itemCount > row.symbolItems.size()) return false;
  for (const Item& item : row.symbolItems.subspan(s.itemStart, s.itemCount)) {
    switch (item.kind) {
    case ItemKind::kDuration:
    case ItemKind::kComputedDuration:
    case ItemKind::kAssign:
      break;
    case ItemKind::kConstant: {
      if (item.coding >= row.codings.size()) return false;
      const Coding& inner = row.codings[item.coding];
      for (uint8_t i = 0; i < inner.count; ++i) {
        if (inner.symbols[i].count == 0) return false;
      }
      break;
    }
    default:
      return false;
    }
  }
  return true;
}

// Rows with what the encoder does not send yet (a computed width, a symbol of other items)
// or with more names than Values hold render nothing.
bool Sendable(const Protocol& row) {
  if (row.params.size() > kMaxParams) return false;
  for (const std::span<const Item> part : {row.intro, row.repeat, row.ending}) {
    for (const Item& item : part) {
      if (item.kind == ItemKind::kComputedField) return false;
    }
  }
  for (const Coding& coding : row.codings) {
    for (uint8_t s = 0; s < coding.count; ++s) {
      if (!SendableSymbol(row, coding.symbols[s])) return false;
    }
  }
  return true;
}

// `amount` times the value of the item's expression, in units.
float ComputedUs(const Protocol& row, const Item& item, const Values& values) {
  int64_t n = 0;
  if (!ValueOf(row, values, item.expr, n)) return 0;
  return item.amount * static_cast<float>(n) * (item.micro ? 1 : row.unitUs);
}

// Needs a BitStream of its own: a constant in here may use another coding than the symbol being
// sent, and the outer stream clears its state only after this returns.
void SendSymbolItems(const Protocol& row, const Symbol& s, Values& values, Levels& out) {
  BitStream bits(row, values, out);
  for (const Item& item : row.symbolItems.subspan(s.itemStart, s.itemCount)) {
    if (item.kind != ItemKind::kConstant) bits.Flush();
    switch (item.kind) {
    case ItemKind::kDuration:
      out.Add(std::fabs(item.amount) * (item.micro ? 1 : row.unitUs), item.amount > 0);
      break;
    case ItemKind::kComputedDuration: {
      const float us = ComputedUs(row, item, values);
      // A zero would be added as a space and keep two marks from merging: 500, 0, 500 instead of
      // 1000.
      if (us != 0) out.Add(std::fabs(us), us > 0);
      break;
    }
    case ItemKind::kAssign:
      AssignedValue(row, item, values, values.value[item.param]);
      break;
    case ItemKind::kConstant:
      bits.Add(item, item.constant & MaskOf(item.width));
      break;
    default:
      break;  // not Sendable
    }
  }
  bits.Flush();
}

// The complement is taken before the mask, which cuts off the high bits it sets. A 4-bit field of
// 0x35 with shift 4 gives 3, or 0xC when complemented.
uint64_t FieldValue(const Item& item, const Values& values) {
  uint64_t v =
      item.kind == ItemKind::kConstant ? item.constant : values.value[item.param] >> item.shift;
  if (item.complement) v = ~v;
  return v & MaskOf(item.width);
}

std::vector<int32_t> RenderItems(const Protocol& row, std::span<const Item> items, Values& values,
                                 bool cyclic) {
  Levels out(row.unitUs);
  BitStream bits(row, values, out);
  for (const Item& item : items) {
    // Pending bits go out first: their time must count before an extent is measured, and a symbol
    // with computed durations must read the values as they stood before an assignment.
    if (item.kind != ItemKind::kField && item.kind != ItemKind::kConstant) bits.Flush();
    switch (item.kind) {
    case ItemKind::kDuration: {
      float us = std::fabs(item.amount) * (item.micro ? 1 : row.unitUs);
      out.Add(us, item.amount > 0);
      break;
    }
    case ItemKind::kField:
    case ItemKind::kConstant:
      bits.Add(item, FieldValue(item, values));
      break;
    case ItemKind::kExtent:
      // An extent covers the whole frame, in microseconds: with 100000 asked for and 67500 already
      // sent, the space is 32500.
      out.LeadOut(item.amount - out.FrameTime());
      break;
    case ItemKind::kGap:
      out.LeadOut(item.amount * (item.micro ? 1 : row.unitUs));
      break;
    case ItemKind::kAssign:
      AssignedValue(row, item, values, values.value[item.param]);
      CompleteValues(row, ~uint32_t{0}, values);  // definitions that name it follow
      break;
    case ItemKind::kComputedDuration: {
      const float us = ComputedUs(row, item, values);
      if (us != 0) out.Add(std::fabs(us), us > 0);
      break;
    }
    case ItemKind::kComputedField:
      break;  // never reached: such rows are not Sendable
    }
  }
  bits.Flush();
  return out.Finish(cyclic);
}

int ParamIndex(const Protocol& row, std::string_view name) {
  for (size_t i = 0; i < row.params.size(); ++i) {
    if (name == row.params[i].name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// `values` is a copy, so assignments made while rendering do not reach the caller.
Rendering RenderRow(const Protocol& row, Values values) {
  if (!Sendable(row)) return {};
  CompleteValues(row, ~uint32_t{0}, values);
  StartVariables(row, values);
  Rendering r;
  r.carrierHz = row.carrier.nominalHz;
  r.once = RenderItems(row, row.intro, values, false);
  r.repeat = RenderItems(row, row.repeat, values, true);
  r.ending = RenderItems(row, row.ending, values, false);
  return r;
}

// On failure `error` is set and `out` stays as it was. A name given twice keeps its last value.
bool Render(std::string_view protocol, std::span<const NamedValue> params, Rendering& out,
            std::string& error) {
  const Protocol* row = FindProtocol(protocol);
  if (row == nullptr) {
    error = "unknown protocol " + std::string(protocol);
    return false;
  }
  // Tested here as well as in RenderRow, whose empty result would not tell the caller why.
  if (!Sendable(*row)) {
    error = "protocol " + std::string(protocol) + " is not rendered";
    return false;
  }
  Values values;
  uint32_t given = 0;
  for (const NamedValue& nv : params) {
    int i = ParamIndex(*row, nv.name);
    if (i < 0) {
      error = "no parameter " + std::string(nv.name) + " in " + row->name;
      return false;
    }
    const Param& p = row->params[i];
    if (!row->definitions[i].empty()) {
      error = "parameter " + std::string(nv.name) + " is computed";
      return false;
    }
    // The sign is tested first, since the cast would turn -1 into the largest uint64_t.
    if (nv.value < 0 || static_cast<uint64_t>(nv.value) < p.min ||
        static_cast<uint64_t>(nv.value) > Highest(p)) {
      error = "parameter " + std::string(nv.name) + " out of range";
      return false;
    }
    values.value[i] = static_cast<uint64_t>(nv.value);
    given |= 1u << i;
  }
  CompleteValues(*row, given, values);
  out = RenderRow(*row, values);
  return true;
}

}  // namespace irproto

// Rows whose first two frames are bits of mark and space pairs at fixed places, the second
// sending again bits of names the first has read: a capture whose second frame contradicts
// its first fails such a row at the second frame, after both frames are walked. The memo
// tells it at once, so that the row is not read from the signal's start at all.
#ifndef IRPROTO_ENGINE_SECOND_FRAME_H
#define IRPROTO_ENGINE_SECOND_FRAME_H

#include <cstdint>
#include <span>

#include "irproto/engine/signal.h"
#include "irproto/engine/symbol_memo.h"
#include "irproto/protocol.h"

namespace irproto {

// Bit k of a frame is its k-th bit sent; frames open at their first pair.
struct SecondFrame {
  bool usable = false;
  uint8_t coding = 0;     // of every bit of both frames
  uint8_t bits = 0;       // of each frame
  uint64_t same = 0;      // bit k: the second frame's bit k is the first's
  uint64_t flipped = 0;   // bit k: the second frame's bit k is the first's complement
  uint64_t constant = 0;  // bit k: the second frame's bit k is fixed, to its bit here
  uint64_t constantBits = 0;

  // The data of the first frame opens at pair 1, after its lead-in; that of the second after
  // the first's bits, its stop mark and lead-out, and its own lead-in.
  constexpr int64_t SecondPair() const { return int64_t{bits} + 3; }
};

namespace second_frame_detail {

// Where a bit sent comes from: bit `bit` of name `param`, perhaps complemented, or a constant.
struct Source {
  int8_t param = -1;  // below zero: a constant
  uint8_t bit = 0;
  bool complement = false;
  bool constantBit = false;
};

struct Layout {
  bool ok = false;
  uint8_t coding = 0;
  int bits = 0;
  Source sources[64];
};

// A lead-in mark and space, bits of one coding of one-bit mark and space pairs, a stop mark,
// and the lead-out that ends the frame, at the start of `items`: nothing else. `length`: the
// items it takes.
constexpr Layout LayoutOf(const Protocol& row, std::span<const Item> items, size_t& length) {
  Layout l;
  if (items.size() < 5) return l;
  const auto plain = [](const Item& item, bool mark) {
    return item.kind == ItemKind::kDuration && (mark ? item.amount > 0 : item.amount < 0);
  };
  if (!plain(items[0], true) || !plain(items[1], false)) return l;
  size_t i = 2;
  for (; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.kind != ItemKind::kField && item.kind != ItemKind::kConstant) break;
    if (item.coding >= row.codings.size() || item.width == 0) return l;
    const Coding& coding = row.codings[item.coding];
    if (!coding.pairs || coding.bitsPerSymbol != 1 || coding.count != 2) return l;
    if (l.bits > 0 && item.coding != l.coding) return l;
    if (item.kind == ItemKind::kField && (item.param < 0 || item.param >= kMaxParams)) return l;
    if (l.bits + item.width > 64) return l;
    l.coding = item.coding;
    const bool msbFirst = (row.order == BitOrder::kMsbFirst) != item.reversed;
    for (int k = 0; k < item.width; ++k) {
      const int fieldBit = msbFirst ? item.width - 1 - k : k;
      Source& s = l.sources[l.bits + k];
      if (item.kind == ItemKind::kConstant) {
        s.constantBit = (item.constant >> fieldBit & 1) != 0;
      } else {
        s.param = item.param;
        s.bit = static_cast<uint8_t>(fieldBit + item.shift);
        s.complement = item.complement;
      }
    }
    l.bits += item.width;
  }
  if (l.bits == 0 || i + 1 >= items.size() || !plain(items[i], true)) return l;
  const ItemKind last = items[i + 1].kind;
  l.ok = last == ItemKind::kExtent || last == ItemKind::kGap;
  length = i + 2;
  return l;
}

// The first two frames, as the matcher reads them: the first of the intro, or of the repeat
// where there is none, then the rest of that list or the repeat. Rows with an ending, or with
// names the frames assign, are left alone.
constexpr bool FramesOf(const Protocol& row, Layout& first, Layout& second) {
  if (!row.ending.empty() || row.repeat.empty() || row.variables != 0) return false;
  const std::span<const Item> list = row.intro.empty() ? row.repeat : row.intro;
  size_t length = 0;
  first = LayoutOf(row, list, length);
  if (!first.ok) return false;
  const std::span<const Item> next = length < list.size() ? list.subspan(length) : row.repeat;
  second = LayoutOf(row, next, length);
  return second.ok;
}

}  // namespace second_frame_detail

constexpr SecondFrame SecondFrameOf(const Protocol& row) {
  using namespace second_frame_detail;
  SecondFrame f;
  Layout first, second;
  if (!FramesOf(row, first, second) || first.bits != second.bits || first.coding != second.coding) {
    return f;
  }
  for (int k = 0; k < second.bits; ++k) {
    const Source& s = second.sources[k];
    const Source& t = first.sources[k];
    if (s.param < 0) {
      f.constant |= uint64_t{1} << k;
      f.constantBits |= uint64_t{s.constantBit} << k;
    } else if (t.param == s.param && t.bit == s.bit) {
      (t.complement == s.complement ? f.same : f.flipped) |= uint64_t{1} << k;
    }
  }
  f.coding = first.coding;
  f.bits = static_cast<uint8_t>(first.bits);
  f.usable = (f.same | f.flipped | f.constant) != 0;
  return f;
}

// True only where the row fails from the signal's start: a bit that reads as a closed symbol
// in both frames, which the walker takes exactly as the memo has it, contradicts in the second
// what the first's set (the first frame's bits set their names, which the second must then
// repeat). A pair that does not close fails the row too, so the rest need not be looked at.
inline bool SecondFrameContradicts(const SecondFrame& f, const Protocol& row, const Signal& signal,
                                   SymbolMemo& memo) {
  if (!f.usable) return false;
  const int64_t second = f.SecondPair();
  if (signal.count < 2 * (second + f.bits)) return false;
  SymbolMemo::Slot* slot = memo.For(row, row.codings[f.coding]);
  if (slot == nullptr) return false;
  // Pairs past those read are not closed, so the readings at hand may decide it already:
  // frames that differ mostly do so in their first bytes.
  const auto contradicts = [&] {
    const uint64_t closed = BitsAt(slot->closed, 1, f.bits) & BitsAt(slot->closed, second, f.bits);
    const uint64_t a = BitsAt(slot->bits, 1, f.bits);
    const uint64_t b = BitsAt(slot->bits, second, f.bits);
    const uint64_t wrong =
        ((a ^ b) & f.same) | (~(a ^ b) & f.flipped) | ((b ^ f.constantBits) & f.constant);
    return (wrong & closed) != 0;
  };
  if (contradicts()) return true;
  if (slot->pairs >= second + f.bits) return false;
  memo.Cover(*slot, second + f.bits);
  return contradicts();
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_SECOND_FRAME_H

// The level, mark or space, an item of a row starts with: what a duration before it may run
// on into, as the walker reads it.
#ifndef IRPROTO_ENGINE_ITEM_LEVELS_H
#define IRPROTO_ENGINE_ITEM_LEVELS_H

#include <cstdint>

#include "irproto/protocol.h"

namespace irproto {

enum class Level : uint8_t { kMark, kSpace, kEither };

// The level every symbol of a coding opens with, where all open alike.
constexpr Level CodingLevel(const Coding& coding) {
  bool marks = false, spaces = false;
  for (uint8_t s = 0; s < coding.count; ++s) {
    const Symbol& sym = coding.symbols[s];
    if (sym.count == 0 || sym.units[0] == 0) return Level::kEither;
    (sym.units[0] > 0 ? marks : spaces) = true;
  }
  return marks && spaces ? Level::kEither : marks ? Level::kMark : Level::kSpace;
}

// Bit `k` of a constant as its symbols send it, the first sent first.
constexpr uint64_t SentBit(const Protocol& row, const Item& item, int k) {
  const bool msbFirst = (row.order == BitOrder::kMsbFirst) != item.reversed;
  return item.constant >> (msbFirst ? item.width - 1 - k : k) & 1;
}

// The level an item starts with; a lead-out continues a space, and an item that sends nothing
// may be followed by either.
constexpr Level FirstLevel(const Protocol& row, const Item& item) {
  switch (item.kind) {
  case ItemKind::kDuration:
    return item.amount > 0 ? Level::kMark : item.amount < 0 ? Level::kSpace : Level::kEither;
  case ItemKind::kField:
  case ItemKind::kConstant: {
    if (item.coding >= row.codings.size()) return Level::kEither;
    const Coding& coding = row.codings[item.coding];
    // A constant of one-bit symbols opens with the symbol of its first bit sent.
    if (item.kind == ItemKind::kConstant && coding.bitsPerSymbol == 1 && item.width > 0) {
      const uint64_t bit = SentBit(row, item, 0);
      if (bit < coding.count) {
        const Symbol& sym = coding.symbols[bit];
        if (sym.count > 0 && sym.units[0] != 0)
          return sym.units[0] > 0 ? Level::kMark : Level::kSpace;
      }
    }
    return CodingLevel(coding);
  }
  case ItemKind::kExtent:
  case ItemKind::kGap:
    return Level::kSpace;
  case ItemKind::kAssign:
  case ItemKind::kComputedDuration:
  case ItemKind::kComputedField:
    return Level::kEither;
  }
  return Level::kEither;
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_ITEM_LEVELS_H

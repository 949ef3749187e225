// The checks a walk can make as soon as a frame ends, rather than after the whole signal: a
// definition whose every name is read whole can no longer come to agree, so most rows with a
// checksum fail at their first frame instead of their last.
#ifndef IRPROTO_ENGINE_EARLY_CHECKS_H
#define IRPROTO_ENGINE_EARLY_CHECKS_H

#include <bit>
#include <cstdint>
#include <span>

#include "irproto/engine/solve.h"
#include "irproto/protocol.h"

namespace irproto {

// Bit i: the expression reads name i, itself or through the definitions it names.
constexpr uint32_t NamesRead(const Protocol& row, ExprRef ref, int depth = 0) {
  uint32_t names = 0;
  if (ref.start + ref.count > row.pool.size() || depth > kExprDepth) return names;
  for (const Op& op : row.pool.subspan(ref.start, ref.count)) {
    if (op.code != OpCode::kName || op.name < 0 || op.name >= kMaxParams) continue;
    names |= 1u << op.name;
    if ((row.defined >> op.name & 1) != 0) {
      names |= NamesRead(row, row.definitions[op.name], depth + 1);
    }
  }
  return names;
}

struct EarlyChecks {
  uint32_t definitions = 0;         // bit d: definition d is checked at frame ends
  uint32_t reads[kMaxParams] = {};  // by definition: the parameters its value depends on
  uint64_t whole[kMaxParams] = {};  // by parameter: the bits its range can set

  // A parameter read whole has no bits left for the solver to choose; one of a single value
  // may have none read and take its default.
  constexpr bool ReadWhole(const Values& values, uint32_t names) const {
    for (; names != 0; names &= names - 1) {
      const int n = std::countr_zero(names);
      if (whole[n] == 0 || (values.known[n] & whole[n]) != whole[n]) return false;
    }
    return true;
  }
  // False where a definition read, whose names are all read whole, disagrees with them.
  bool Hold(const Protocol& row, const Values& values) const {
    for (uint32_t d = definitions; d != 0; d &= d - 1) {
      const auto i = static_cast<size_t>(std::countr_zero(d));
      if (values.known[i] != 0 && ReadWhole(values, reads[i]) &&
          !DefinitionAgrees(row, values, i)) {
        return false;
      }
    }
    return true;
  }
};

namespace early_detail {

constexpr bool Assigns(std::span<const Item> items) {
  for (const Item& item : items) {
    if (item.kind == ItemKind::kAssign) return true;
  }
  return false;
}

}  // namespace early_detail

// None for a row that assigns names as it is sent: a later frame may change what a name holds.
constexpr EarlyChecks EarlyChecksOf(const Protocol& row) {
  EarlyChecks e;
  if (row.params.size() > kMaxParams || early_detail::Assigns(row.intro) ||
      early_detail::Assigns(row.repeat) || early_detail::Assigns(row.ending) ||
      early_detail::Assigns(row.symbolItems)) {
    return e;
  }
  for (size_t i = 0; i < row.params.size(); ++i) {
    const uint64_t highest = Highest(row.params[i]);
    e.whole[i] = highest == 0 ? 0 : ~uint64_t{0} >> std::countl_zero(highest);
  }
  for (uint32_t defined = row.defined; defined != 0; defined &= defined - 1) {
    const int d = std::countr_zero(defined);
    e.reads[d] = NamesRead(row, row.definitions[d]) & ~row.defined;
    e.definitions |= 1u << d;
  }
  return e;
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_EARLY_CHECKS_H

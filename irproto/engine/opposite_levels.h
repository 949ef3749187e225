// Codings of two symbols that open with opposite levels (biphase), as the walker reads them
// past a frame's start: each symbol is known by the level it opens with.
#ifndef IRPROTO_ENGINE_OPPOSITE_LEVELS_H
#define IRPROTO_ENGINE_OPPOSITE_LEVELS_H

#include <algorithm>
#include <cstdint>

#include "irproto/engine/item_bounds.h"
#include "irproto/protocol.h"

namespace irproto {

// A coding of two symbols, each a mark and a space in some order, that open with opposite
// levels (biphase). Past a frame's start only the symbol opening with the level at hand can
// fit, so the walker's choice needs no costs, and its windows can be whole µs.
struct OppositeLevels {
  bool usable = false;
  uint8_t opensWith[2] = {};                // the symbol that opens with a space; with a mark
  int64_t low[2][2] = {}, high[2][2] = {};  // by symbol and half: the µs that close the half
  int64_t runOnUs[2] = {};  // a longer second half leaves all but this to what follows
  float halfUs[2][2] = {};
};
inline constexpr int kOppositeCodings = 2;

constexpr OppositeLevels OppositeLevelsOf(const Protocol& row, const Coding& coding) {
  OppositeLevels o;
  if (coding.count != 2) return o;
  bool opensWithMark[2] = {};
  const Tolerance& tol = row.tolerance;
  for (int s = 0; s < 2; ++s) {
    const Symbol& sym = coding.symbols[s];
    const bool markSpace = sym.units[0] > 0 && sym.units[1] < 0;
    if (sym.count != 2 || !(markSpace || (sym.units[0] < 0 && sym.units[1] > 0))) return o;
    opensWithMark[s] = markSpace;
    for (int half = 0; half < 2; ++half) {
      const bool mark = sym.units[half] > 0;
      const float us = (mark ? sym.units[half] : -sym.units[half]) * row.unitUs;
      WholeBounds(us, mark, tol, o.low[s][half], o.high[s][half]);
      if (o.low[s][half] > o.high[s][half]) return o;
      o.halfUs[s][half] = us;
    }
    o.runOnUs[s] = static_cast<int64_t>(o.halfUs[s][1]);
  }
  if (opensWithMark[0] == opensWithMark[1]) return o;
  o.opensWith[1] = opensWithMark[0] ? 0 : 1;
  o.opensWith[0] = opensWithMark[0] ? 1 : 0;
  o.usable = true;
  return o;
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_OPPOSITE_LEVELS_H

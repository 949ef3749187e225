// What a family file contributes to the table.
#ifndef IRPROTO_FAMILY_H
#define IRPROTO_FAMILY_H

#include <span>

#include "irproto/engine/frame_shape.h"
#include "irproto/protocol.h"

namespace irproto {

// A family file's contribution: its rows, most specific first, and its hiding rules.
struct Family {
  std::span<const Protocol* const> rows;
  std::span<const HideRule> hides;
  FrameShape shapes[kMaxFamilyRows] = {};

  constexpr Family(std::span<const Protocol* const> familyRows,
                   std::span<const HideRule> familyHides = {})
      : rows(familyRows), hides(familyHides) {
    for (size_t i = 0; i < rows.size() && i < kMaxFamilyRows; ++i) {
      shapes[i] = ShapeOfFirstFrame(*rows[i]);
    }
    // The decoder looks for a rule's rows in its own family only; a constant family that
    // breaks this does not compile.
    for (const HideRule& rule : hides) {
      if (IndexOf(rule.winner) < 0 || IndexOf(rule.loser) < 0) {
        throw "a hide rule names a row of another family";
      }
    }
  }

  constexpr int IndexOf(const Protocol* row) const {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] == row) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace irproto

#endif  // IRPROTO_FAMILY_H

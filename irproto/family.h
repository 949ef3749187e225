// What a family file contributes to the table.
#ifndef IRPROTO_FAMILY_H
#define IRPROTO_FAMILY_H

#include <algorithm>
#include <cstdint>
#include <span>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/row_gate.h"
#include "irproto/protocol.h"

namespace irproto {

// A family file's contribution: its rows, most specific first, and its hiding rules.
struct Family {
  std::span<const Protocol* const> rows;
  std::span<const HideRule> hides;
  FrameShape shapes[kMaxFamilyRows] = {};
  OpeningClass classes[kMaxFamilyRows] = {};
  int classCount = 0;
  int32_t strayBelow = 0;  // a first mark no shorter is no stray pulse for any of its rows
  // Every class's first lead-in level lies within these: outside, none of them fits.
  int64_t firstLow = INT64_MAX;
  int64_t firstHigh = INT64_MIN;

  constexpr Family(std::span<const Protocol* const> familyRows,
                   std::span<const HideRule> familyHides = {})
      : rows(familyRows), hides(familyHides) {
    for (size_t i = 0; i < rows.size() && i < kMaxFamilyRows; ++i) {
      shapes[i] = ShapeOfFirstFrame(*rows[i]);
      AddToOpeningClass(i);
      strayBelow = std::max(strayBelow, shapes[i].gate.strayBelow);
    }
    // The decoder looks for a rule's rows in its own family only; a constant family that
    // breaks this does not compile.
    for (const HideRule& rule : hides) {
      if (IndexOf(rule.winner) < 0 || IndexOf(rule.loser) < 0) {
        throw "a hide rule names a row of another family";
      }
    }
  }

  // The rows below kMaxFamilyRows whose opening fits; the others are always tried.
  Openings OpeningsOf(const SignalHead& head, const Signal& signal) const {
    Openings open;
    const bool atStart = FirstMayFit(head.first[0]);
    const bool pastStray =
        signal.count >= 4 && head.first[0] < strayBelow && FirstMayFit(head.first[2]);
    if (!atStart && !pastStray) return open;  // most families, for most signals
    for (int c = 0; c < classCount; ++c) {
      const OpeningClass& k = classes[c];
      if (atStart && k.OpensAt(head, signal, 0)) open.atStart |= k.rows;
      if (pastStray && head.first[0] < k.gate.strayBelow && k.OpensAt(head, signal, 2)) {
        open.pastStray |= k.rows;
      }
    }
    return open;
  }

  bool FirstMayFit(int64_t first) const { return first >= firstLow && first <= firstHigh; }

  constexpr int IndexOf(const Protocol* row) const {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] == row) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  constexpr void AddToOpeningClass(size_t row) {
    const RowGate& g = shapes[row].gate;
    int c = 0;
    while (c < classCount && !OpeningClass::SameOpening(classes[c].gate, g)) ++c;
    if (c == classCount) classes[classCount++].gate = g;
    classes[c].rows |= uint64_t{1} << row;
    // A class with no lead-in fits whatever comes first.
    firstLow = std::min<int64_t>(firstLow, g.levels > 0 ? g.low[0] : INT64_MIN);
    firstHigh = std::max<int64_t>(firstHigh, g.levels > 0 ? g.high[0] : INT64_MAX);
  }
};

}  // namespace irproto

#endif  // IRPROTO_FAMILY_H

// What a family file contributes to the table.
#ifndef IRPROTO_FAMILY_H
#define IRPROTO_FAMILY_H

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/row_gate.h"
#include "irproto/protocol.h"

namespace irproto {

inline constexpr int kMaxFamilyHides = 64;

// A family file's contribution: its rows, most specific first, and the hiding rules their
// preferences make.
struct Family {
  std::span<const Protocol* const> rows;
  HideRule hideRules[kMaxFamilyHides] = {};
  int hideCount = 0;
  uint64_t hidesOf[kMaxFamilyRows] = {};  // by row: bit r, hide rule r may hide it
  int8_t winnerOf[kMaxFamilyHides] = {};  // by hide rule: its winner's row
  FrameShape shapes[kMaxFamilyRows] = {};
  OpeningClass classes[kMaxFamilyRows] = {};
  int classCount = 0;
  int32_t strayBelow = 0;  // a first mark no shorter is no stray pulse for any of its rows
  // Every class's first lead-in level lies within these: outside, none of them fits.
  int64_t firstLow = INT64_MAX;
  int64_t firstHigh = INT64_MIN;

  // A constant family that breaks a limit, or names a row it does not hold, does not compile.
  constexpr explicit Family(std::span<const Protocol* const> familyRows) : rows(familyRows) {
    if (rows.size() > kMaxFamilyRows) throw "a family of more rows than its gates hold";
    for (size_t i = 0; i < rows.size(); ++i) {
      shapes[i] = ShapeOfFirstFrame(*rows[i]);
      AddToOpeningClass(i);
      strayBelow = std::max(strayBelow, shapes[i].gate.strayBelow);
    }
    for (const Protocol* winner : rows) {
      for (const Preference& p : winner->prefers) {
        const Protocol* loser = Named(p.loser);
        if (loser == nullptr) throw "a preference names a row of another family";
        if (hideCount >= kMaxFamilyHides) throw "a family of more hide rules than it holds";
        hidesOf[IndexOf(loser)] |= uint64_t{1} << hideCount;
        winnerOf[hideCount] = static_cast<int8_t>(IndexOf(winner));
        hideRules[hideCount++] = HideRule{winner, loser, &p};
      }
    }
  }

  constexpr const Protocol* Named(std::string_view name) const {
    for (const Protocol* row : rows) {
      if (name == row->name) return row;
    }
    return nullptr;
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

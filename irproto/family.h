// What a family file contributes to the table.
#ifndef IRPROTO_FAMILY_H
#define IRPROTO_FAMILY_H

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/row_gate.h"
#include "irproto/protocol.h"

namespace irproto {

inline constexpr int kMaxFamilyHides = 64;

// The shapes of a family's rows, worked out once when the table compiles and held beside it,
// exactly as many as it has rows.
template <size_t N>
constexpr std::array<FrameShape, N> ShapesOf(const Protocol* const (&rows)[N]) {
  std::array<FrameShape, N> shapes{};
  for (size_t i = 0; i < N; ++i) shapes[i] = ShapeOfFirstFrame(*rows[i]);
  return shapes;
}

// A family file's contribution: its rows, most specific first, and the hiding rules their
// preferences make.
struct Family {
  std::span<const Protocol* const> rows;
  HideRule hideRules[kMaxFamilyHides] = {};
  int hideCount = 0;
  uint64_t hidesOf[kMaxFamilyRows] = {};  // by row: bit r, hide rule r may hide it
  int8_t winnerOf[kMaxFamilyHides] = {};  // by hide rule: its winner's row
  std::span<const FrameShape> shapes;     // by row, ShapesOf(rows)
  OpeningClass classes[kMaxFamilyRows] = {};
  int classCount = 0;
  // The rows' carrier and repeat checks as bit sets, bit k row k, with the carrier windows
  // beside them: one word read for all the rows, not a shape each.
  uint64_t noRepeatRows = 0;     // fail on a capture with a repeat part
  uint64_t unmodulatedRows = 0;  // fit only a capture without a carrier
  uint64_t windowedRows = 0;     // fit a carrier in their window, or none where taken for it
  Carrier windows[kMaxFamilyRows] = {};
  int32_t strayBelow = 0;  // a first mark no shorter is no stray pulse for any of its rows
  // By the band (LeadInBand) of the first duration, and of the second: bit c, class c's lead-in
  // level may lie in it. Most signals open in bands where a family has no class at all, or one
  // or two.
  uint64_t classesIn[kLeadInLevels][kLeadInBands] = {};

  // A constant family that breaks a limit, or names a row it does not hold, does not compile.
  constexpr Family(std::span<const Protocol* const> familyRows,
                   std::span<const FrameShape> rowShapes)
      : rows(familyRows), shapes(rowShapes) {
    if (rows.size() > kMaxFamilyRows) throw "a family of more rows than its gates hold";
    if (shapes.size() != rows.size()) throw "a family whose shapes are not its rows'";
    for (size_t i = 0; i < rows.size(); ++i) {
      AddToOpeningClass(i);
      strayBelow = std::max(strayBelow, shapes[i].gate.strayBelow);
      AddCarrierAndRepeat(i);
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

  // Of `rows`, those that may match this capture's carrier and repeat part: false only where
  // a row is bound not to match.
  uint64_t CarrierAndRepeatFit(uint64_t rows, const Signal& signal) const {
    if (signal.count > signal.onceCount) rows &= ~noRepeatRows;
    if (signal.carrierHz != 0) rows &= ~unmodulatedRows;
    for (uint64_t w = rows & windowedRows; w != 0; w &= w - 1) {
      const int k = std::countr_zero(w);
      if (!CarrierFits(windows[k], signal.carrierHz)) rows &= ~(uint64_t{1} << k);
    }
    return rows;
  }

  // The rows below kMaxFamilyRows whose opening fits; the others are always tried.
  Openings OpeningsOf(const SignalHead& head, const Signal& signal) const {
    Openings open;
    for (uint64_t c = ClassesAt(head, 0); c != 0; c &= c - 1) {
      const OpeningClass& k = classes[std::countr_zero(c)];
      if (k.OpensAt(head, signal, 0)) open.atStart |= k.rows;
    }
    if (signal.count < 4 || head.first[0] >= strayBelow) return open;
    for (uint64_t c = ClassesAt(head, 2); c != 0; c &= c - 1) {
      const OpeningClass& k = classes[std::countr_zero(c)];
      if (head.first[0] < k.gate.strayBelow && k.OpensAt(head, signal, 2)) {
        open.pastStray |= k.rows;
      }
    }
    return open;
  }

  // The classes whose lead-in may open at `start`, by the bands of its levels; a level past
  // the signal's end is never read, as no class that has it opens there.
  uint64_t ClassesAt(const SignalHead& head, int start) const {
    return classesIn[0][head.band[start]] & classesIn[1][head.band[start + 1]];
  }

  constexpr int IndexOf(const Protocol* row) const {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] == row) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  constexpr void AddCarrierAndRepeat(size_t row) {
    const RowGate& g = shapes[row].gate;
    const uint64_t bit = uint64_t{1} << row;
    if (g.noRepeat) noRepeatRows |= bit;
    if (g.carrier.nominalHz == 0 && g.carrier.lowHz == 0) unmodulatedRows |= bit;
    if (g.carrier.lowHz != 0) windowedRows |= bit;
    windows[row] = g.carrier;
  }

  constexpr void AddToOpeningClass(size_t row) {
    const RowGate& g = shapes[row].gate;
    int c = 0;
    while (c < classCount && !OpeningClass::SameOpening(classes[c].gate, g)) ++c;
    if (c == classCount) classes[classCount++].gate = g;
    classes[c].rows |= uint64_t{1} << row;
    // A class with fewer lead-in levels fits whatever comes at the others.
    for (int level = 0; level < kLeadInLevels; ++level) {
      const int lowest = g.levels > level ? LeadInBand(g.low[level]) : 0;
      const int highest = g.levels > level ? LeadInBand(g.high[level]) : kLeadInBands - 1;
      for (int band = lowest; band <= highest; ++band) {
        classesIn[level][band] |= uint64_t{1} << c;
      }
    }
  }
};

}  // namespace irproto

#endif  // IRPROTO_FAMILY_H

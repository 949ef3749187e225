// The first durations of a row's first frame, each with the whole µs the walker can read it
// as: its lead-in and first symbols. Most rows tried on a signal fail within them, and a
// check of a few integers is far cheaper than setting up a reading. Worked out when the row
// is built; conservative, so that it only ever turns away what the walker would.
#ifndef IRPROTO_ENGINE_OPENING_PREFIX_H
#define IRPROTO_ENGINE_OPENING_PREFIX_H

#include <climits>
#include <cstdint>
#include <span>

#include "irproto/engine/item_bounds.h"
#include "irproto/engine/item_levels.h"
#include "irproto/engine/opposite_levels.h"
#include "irproto/engine/signal.h"
#include "irproto/protocol.h"

namespace irproto {

struct OpeningPrefix {
  static constexpr int kSteps = 6;
  static constexpr int kWindows = 16;
  static constexpr int kChoices = 4;
  // One duration, or one symbol of a field: `choices` ways of `levels` durations each, their
  // windows from `first` on, choice by choice.
  struct Step {
    uint8_t levels = 0;
    uint8_t choices = 0;
    uint8_t first = 0;
  };
  Step steps[kSteps];
  int32_t low[kWindows] = {};
  int32_t high[kWindows] = {};
  uint8_t count = 0;  // steps
  uint8_t windows = 0;
  uint8_t skipped = 0;  // durations before the first step
  // Then fields of codings whose symbols open with opposite levels, each symbol read as the
  // walker reads it past a frame's start; a constant's symbols are its own.
  static constexpr int kBiphaseFields = 4;
  static constexpr int kMostBiphaseSymbols = 16;
  struct BiphaseField {
    uint8_t coding = 0;
    uint8_t symbols = 0;
    bool constant = false;
    uint16_t bits = 0;  // a constant's symbols, the first sent lowest
  };
  BiphaseField biphase[kBiphaseFields];
  uint8_t biphaseCount = 0;
  // A duration before them that may run on into their first half, read as the walker reads
  // a duration none of which is taken yet (bounded: there is one).
  struct RunOn {
    bool bounded = false;
    int32_t low = 0, high = 0, wholeUs = 0;
  } lead;

  // False only where the walker fails the first frame from `start`; a frame cut off within
  // these durations fails too. `opposite`: the row's codings' readings, by coding.
  bool Fits(const Signal& signal, int64_t start, const OppositeLevels* opposite) const {
    int64_t at = start + skipped;
    for (int i = 0; i < count; ++i) {
      const Step& s = steps[i];
      if (at + s.levels > signal.count) return false;
      const int w = s.first;
      // A mark and a space of one of two symbols, as most codings send: spelt out.
      if (s.levels == 2 && s.choices == 2) {
        const int64_t mark = signal.At(at), space = signal.At(at + 1);
        if (!(In(mark, w) && In(space, w + 1)) && !(In(mark, w + 2) && In(space, w + 3))) {
          return false;
        }
      } else if (!AnyFits(signal, at, s)) {
        return false;
      }
      at += s.levels;
    }
    return biphaseCount == 0 || BiphaseFits(signal, at, opposite);
  }

  // Leaves out the lone durations that open it, up to `levels` of them: a row's gate, checked
  // before it, judges those already.
  constexpr void SkipOpeningDurations(int levels) {
    int n = 0;
    while (n < count && n < levels && steps[n].levels == 1 && steps[n].choices == 1) ++n;
    for (int i = n; i < count; ++i) steps[i - n] = steps[i];
    count = static_cast<uint8_t>(count - n);
    skipped = static_cast<uint8_t>(skipped + n);
  }

 private:
  bool In(int64_t seen, int w) const { return seen >= low[w] && seen <= high[w]; }

  // What the walker's reading of such a symbol does, step for step: its first half closes
  // where it is, its second may run on into what follows.
  bool BiphaseFits(const Signal& signal, int64_t at, const OppositeLevels* opposite) const {
    int64_t used = 0;
    if (lead.bounded) {
      if (at >= signal.count || signal.At(at) < lead.low) return false;
      if (signal.At(at) <= lead.high) {
        ++at;
      } else {
        used = lead.wholeUs;
      }
    }
    for (int f = 0; f < biphaseCount; ++f) {
      const BiphaseField& field = biphase[f];
      const OppositeLevels& o = opposite[field.coding];
      for (int k = 0; k < field.symbols; ++k) {
        if (at + 1 >= signal.count) return false;
        const int s = o.opensWith[Signal::IsMark(at) ? 1 : 0];
        if (field.constant && s != (field.bits >> k & 1)) return false;
        const int64_t first = signal.At(at) - used;
        if (first < o.low[s][0] || first > o.high[s][0]) return false;
        const int64_t second = signal.At(at + 1);
        if (second < o.low[s][1]) return false;
        const bool closes = second <= o.high[s][1];
        at += closes ? 2 : 1;
        used = closes ? 0 : o.runOnUs[s];
      }
    }
    return true;
  }

  bool AnyFits(const Signal& signal, int64_t at, const Step& s) const {
    for (int c = 0; c < s.choices; ++c) {
      const int w = s.first + c * s.levels;
      bool all = true;
      for (int l = 0; l < s.levels && all; ++l) all = In(signal.At(at + l), w + l);
      if (all) return true;
    }
    return false;
  }
};

namespace prefix_detail {

// The level the first item from `i` that sends anything opens with; the end of the frame's
// items leaves a space that may run on into the gap after it.
constexpr Level NextLevel(const Protocol& row, std::span<const Item> items, size_t i) {
  while (i < items.size() && items[i].kind == ItemKind::kAssign) ++i;
  return i < items.size() ? FirstLevel(row, items[i]) : Level::kEither;
}

constexpr bool Closes(bool mark, Level next) {
  return next == (mark ? Level::kSpace : Level::kMark);
}

class Builder {
 public:
  constexpr Builder(const Protocol& row, OpeningPrefix& out) : row_(row), out_(out) {}

  // A duration of the item's own: false where reading may go on past it only by merging.
  constexpr bool AddDuration(const Item& item, Level next) {
    if (item.amount == 0 || item.low > item.high || !Room(1, 1)) return false;
    const bool mark = item.amount > 0;
    const bool closes = Closes(mark, next);
    Start(1, 1);
    Window(item.low - 1, closes ? item.high + 1 : INT32_MAX);
    return closes;
  }

  // The symbols of a field or constant, while they open and close as a symbol must.
  constexpr bool AddField(const Item& item, Level next) {
    if (item.width == 0 || item.coding >= row_.codings.size()) return false;
    const Coding& coding = row_.codings[item.coding];
    if (coding.cells || coding.count == 0 || coding.bitsPerSymbol == 0) return false;
    const int bits = coding.bitsPerSymbol;
    const int symbols = item.width / bits;
    // A constant of one-bit symbols sends its own; other symbols are any of the coding's.
    const bool own = item.kind == ItemKind::kConstant && bits == 1;
    for (int k = 0; k < symbols; ++k) {
      const Level after = k + 1 < symbols ? CodingLevel(coding) : next;
      if (own) {
        const uint64_t bit = SentBit(row_, item, k);
        if (bit >= coding.count || !AddSymbols(&coding.symbols[bit], 1, after)) return false;
      } else if (!AddSymbols(coding.symbols, coding.count, after)) {
        return false;
      }
    }
    // A symbol shared with the next field is left to the walker.
    return item.width % bits == 0;
  }

 private:
  constexpr bool Room(int levels, int choices) const {
    return out_.count < OpeningPrefix::kSteps &&
           out_.windows + levels * choices <= OpeningPrefix::kWindows;
  }
  constexpr void Start(int levels, int choices) {
    out_.steps[out_.count++] = {static_cast<uint8_t>(levels), static_cast<uint8_t>(choices),
                                out_.windows};
  }
  constexpr void Window(int64_t low, int64_t high) {
    const int32_t lo = low < 0 ? 0 : low > INT32_MAX ? INT32_MAX : static_cast<int32_t>(low);
    const int32_t hi = high > INT32_MAX ? INT32_MAX : high < lo ? lo : static_cast<int32_t>(high);
    out_.low[out_.windows] = lo;
    out_.high[out_.windows] = hi;
    ++out_.windows;
  }

  // One symbol, any of `choices`, as far as all of them go, each opening with the same levels:
  // all but a symbol's last duration close, as the walker reads a symbol, and its last closes
  // where what follows opens with the other level. Symbols of other lengths leave the reading
  // at different places, so nothing is added after them.
  constexpr bool AddSymbols(const Symbol* choices, int count, Level next) {
    int levels = choices[0].count;
    for (int c = 1; c < count; ++c) levels = std::min<int>(levels, choices[c].count);
    if (levels == 0 || count > OpeningPrefix::kChoices || !Room(levels, count)) return false;
    bool sameLength = true;
    for (int c = 0; c < count; ++c) {
      const Symbol& sym = choices[c];
      if (sym.itemCount > 0) return false;
      sameLength &= sym.count == levels;
      for (int l = 0; l < levels; ++l) {
        if (sym.units[l] == 0 || (sym.units[l] > 0) != (choices[0].units[l] > 0)) return false;
        // Durations of one level in a row reach the receiver as one.
        if (l > 0 && (sym.units[l] > 0) == (sym.units[l - 1] > 0)) return false;
      }
    }
    const bool lastMark = choices[0].units[levels - 1] > 0;
    const bool closes = Closes(lastMark, next);
    Start(levels, count);
    for (int c = 0; c < count; ++c) {
      for (int l = 0; l < levels; ++l) {
        const float units = choices[c].units[l];
        const bool mark = units > 0;
        int64_t low = 0, high = 0;
        WholeBounds((mark ? units : -units) * row_.unitUs, mark, row_.tolerance, low, high);
        const bool last = l == choices[c].count - 1;
        Window(low - 1, last && !closes ? int64_t{INT32_MAX} : high + 1);
      }
    }
    return sameLength && closes;
  }

  const Protocol& row_;
  OpeningPrefix& out_;
};

}  // namespace prefix_detail

// Whether the item is a field or constant of opposite-level symbols.
constexpr bool IsBiphaseField(const Protocol& row, const Item& item,
                              const OppositeLevels* opposite) {
  return (item.kind == ItemKind::kField || item.kind == ItemKind::kConstant) && item.width > 0 &&
         item.coding < kOppositeCodings && item.coding < row.codings.size() &&
         opposite[item.coding].usable;
}

// Whether the first item from `i` that sends anything is one.
constexpr bool OpensBiphase(const Protocol& row, std::span<const Item> items, size_t i,
                            const OppositeLevels* opposite) {
  while (i < items.size() && items[i].kind == ItemKind::kAssign) ++i;
  return i < items.size() && IsBiphaseField(row, items[i], opposite);
}

// The fields from `i` on read as opposite-level symbols, up to the first item of another
// kind or coding: as many as the prefix holds, all where each of them is whole.
constexpr void AddBiphaseFields(const Protocol& row, std::span<const Item> items, size_t i,
                                const OppositeLevels* opposite, OpeningPrefix& prefix) {
  int symbols = 0;
  for (; i < items.size() && prefix.biphaseCount < OpeningPrefix::kBiphaseFields; ++i) {
    const Item& item = items[i];
    if (item.kind == ItemKind::kAssign) continue;
    if (!IsBiphaseField(row, item, opposite)) return;
    const int take = std::min<int>(item.width, OpeningPrefix::kMostBiphaseSymbols - symbols);
    OpeningPrefix::BiphaseField& field = prefix.biphase[prefix.biphaseCount++];
    field.coding = item.coding;
    field.symbols = static_cast<uint8_t>(take);
    field.constant = item.kind == ItemKind::kConstant;
    for (int k = 0; k < take && field.constant; ++k) {
      field.bits = static_cast<uint16_t>(field.bits | SentBit(row, item, k) << k);
    }
    symbols += take;
    if (take < item.width) return;
  }
}

// From the first frame's items, as far as each duration is read on its own: up to a duration
// that may run on into the next item, a kind of item read otherwise, or the frame's end; then
// fields of opposite-level symbols that follow a duration read whole. A row whose first frame
// may be its ending has none.
constexpr OpeningPrefix OpeningPrefixOf(const Protocol& row, const OppositeLevels* opposite) {
  OpeningPrefix prefix;
  if (row.intro.empty() && !row.ending.empty()) return prefix;
  const std::span<const Item> items = row.intro.empty() ? row.repeat : row.intro;
  prefix_detail::Builder builder(row, prefix);
  bool first = true;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.kind == ItemKind::kAssign) continue;
    // Past a frame's start, as the walker reads them.
    if (IsBiphaseField(row, item, opposite)) {
      if (!first) AddBiphaseFields(row, items, i, opposite, prefix);
      break;
    }
    // A duration that may run on into opposite-level symbols: read with them.
    if (item.kind == ItemKind::kDuration && item.low <= item.high && !(first && item.amount < 0) &&
        OpensBiphase(row, items, i + 1, opposite)) {
      prefix.lead = {true, item.low, item.high, item.wholeUs};
      AddBiphaseFields(row, items, i + 1, opposite, prefix);
      break;
    }
    const Level next = prefix_detail::NextLevel(row, items, i + 1);
    bool more = false;
    if (item.kind == ItemKind::kDuration) {
      // A frame that opens with a space opens inside the gap before it.
      if (first && item.amount < 0) break;
      more = builder.AddDuration(item, next);
    } else if (item.kind == ItemKind::kField || item.kind == ItemKind::kConstant) {
      if (item.coding >= row.codings.size() || (first && FirstLevel(row, item) != Level::kMark)) {
        break;
      }
      more = builder.AddField(item, next);
    }
    first = false;
    if (!more) break;
  }
  return prefix;
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_OPENING_PREFIX_H

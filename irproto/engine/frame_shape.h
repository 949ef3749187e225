// What can be known of a row's first frame before reading it, worked out at compile time.
#ifndef IRPROTO_ENGINE_FRAME_SHAPE_H
#define IRPROTO_ENGINE_FRAME_SHAPE_H

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>

#include "irproto/engine/early_checks.h"
#include "irproto/engine/first_frame.h"
#include "irproto/engine/item_bounds.h"
#include "irproto/engine/item_levels.h"
#include "irproto/engine/opening_prefix.h"
#include "irproto/engine/opposite_levels.h"
#include "irproto/engine/second_frame.h"
#include "irproto/protocol.h"

namespace irproto {

inline constexpr int kMaxFamilyRows = 64;
// Families the table holds at most: what holds something for each family has room for this
// many, and a family's bit fits 32 bits.
inline constexpr size_t kMostFamilies = 32;

// One of the first durations of a first frame as the walker will judge it: a duration outside
// the window fails the row, unless it may run on into the next item of the same level.
struct LevelBound {
  float us = 0;
  float window = 0;
  float biasUs = 0;      // added to what is seen: receivers stretch marks at the expense of spaces
  bool bounded = false;  // false: longer is not wrong, as the next item may take the rest

  constexpr bool Fits(int64_t seen) const {
    float diff = static_cast<float>(seen) + biasUs - us;
    return diff >= -window && (!bounded || diff <= window);
  }
};

inline constexpr int kLeadInLevels = 2;

// The checks every row meets on every signal, in whole µs and a little wider than the walker
// judges (integers compare cheaper, and a wider check only leaves the walker to judge): the
// carrier, the lead-in, the first lead-out, the lead-in of the frame after it, and whether
// the capture's frames can be the row's at all. The default lets everything through.
struct RowGate {
  int32_t low[kLeadInLevels] = {};
  int32_t high[kLeadInLevels] = {};
  // Where a frame must follow the first lead-out: a row whose repeat opens otherwise fails
  // there, before reading either.
  int32_t nextLow[kLeadInLevels] = {};
  int32_t nextHigh[kLeadInLevels] = {};
  int32_t leadOutIndex = -1;  // below zero: where the first frame ends is not known
  int32_t leadOutLeast = 0;
  int32_t strayBelow = 0;  // a first mark this short may be a stray pulse
  Carrier carrier{0};
  uint8_t levels = 0;
  uint8_t nextLevels = 0;
  bool noRepeat = false;     // fails on a capture with a repeat part
  bool oneFrame = false;     // one frame and no ending: fails when a frame follows it
  bool needsRepeat = false;  // fails on one frame alone

  // The same lead-ins and first frame, for rows that open two ways.
  constexpr bool OpensAs(const RowGate& o) const {
    if (levels != o.levels || nextLevels != o.nextLevels || leadOutIndex != o.leadOutIndex ||
        leadOutLeast != o.leadOutLeast) {
      return false;
    }
    for (int i = 0; i < kLeadInLevels; ++i) {
      if (low[i] != o.low[i] || high[i] != o.high[i] || nextLow[i] != o.nextLow[i] ||
          nextHigh[i] != o.nextHigh[i]) {
        return false;
      }
    }
    return true;
  }
};

// The parameters a row accepts one value of, so that a read contradicting it fails at once:
// those of a range of one value, and definitions of a constant (Apple's S=135).
struct FixedParams {
  uint32_t params = 0;  // bit i: parameter i
  uint64_t values[kMaxParams] = {};
};

constexpr FixedParams FixedParamsOf(const Protocol& row) {
  FixedParams f;
  for (size_t i = 0; i < row.params.size() && i < kMaxParams; ++i) {
    const Param& p = row.params[i];
    const ExprRef ref = (row.defined >> i & 1) != 0 ? row.definitions[i] : ExprRef{};
    int64_t constant = 0;
    if (!ref.empty() && NamesRead(row, ref) == 0 && ref.start + ref.count <= row.pool.size() &&
        Evaluate(row.pool.subspan(ref.start, ref.count), NameSource{}, constant)) {
      f.params |= 1u << i;
      f.values[i] = static_cast<uint64_t>(constant);
    } else if (p.min == Highest(p)) {
      f.params |= 1u << i;
      f.values[i] = p.min;
    }
  }
  return f;
}

// For codings whose every symbol is one mark and one space: where a row's first frame has its
// lead-out, and the least the walker takes for it, so most rows fail before reading bits.
// For any row, its lead-in mark and space, so most rows fail before anything is set up.
// A default shape knows nothing and lets the matcher read everything. The rest works out the
// gate, which is what the decoder checks.
struct FrameShape {
  bool fixed = false;  // false: durations merge in ways only reading can tell
  int32_t leadOutIndex = 0;
  // The least the walker takes for the first lead-out, however long the frame before it.
  float shortestLeadOutUs = 0;
  uint8_t leadInLevels = 0;
  LevelBound leadIn[kLeadInLevels];
  float shortestMarkUs = -1;  // below zero: not worked out
  RowGate gate;
  OpeningPrefix prefix;  // of the first frame as its intro, or its repeat, opens it
  OppositeLevels opposite[kOppositeCodings];  // by coding
  FixedParams fixedParams;
  EarlyChecks early;
  FirstFrame first;
  SecondFrame second;
};

namespace shape_detail {

// Follows the levels of a frame, merging neighbours of one level as the air does.
class LevelCounter {
 public:
  constexpr void Add(bool mark) {
    if (count_ == 0 && !mark) {
      valid_ = false;  // starts inside the gap before it
      return;
    }
    if (count_ == 0 || mark != lastMark_) ++count_;
    lastMark_ = mark;
  }
  // `symbols` pairs of a mark and a space.
  constexpr void AddPairs(int symbols) {
    if (symbols <= 0) return;
    Add(true);
    Add(false);
    count_ += 2 * (symbols - 1);
  }
  constexpr bool valid() const { return valid_; }
  constexpr int32_t count() const { return count_; }

 private:
  bool valid_ = true;
  bool lastMark_ = false;
  int32_t count_ = 0;
};

// The most µs the walker takes a duration of `us` to last.
constexpr float LongestSeen(const Protocol& row, float us) {
  const Tolerance& tol = row.tolerance;
  return us + std::max(tol.absoluteUs, tol.relative * us) + tol.markBiasUs;
}

constexpr float LongestSymbolSeen(const Protocol& row, const Coding& coding) {
  float longest = 0;
  for (uint8_t s = 0; s < coding.count; ++s) {
    float total = 0;
    for (uint8_t i = 0; i < coding.symbols[s].count; ++i) {
      const float d = coding.symbols[s].units[i] * row.unitUs;
      total += LongestSeen(row, d < 0 ? -d : d);
    }
    longest = std::max(longest, total);
  }
  return longest;
}

constexpr LevelBound BoundOf(const Protocol& row, const Item& item, const Item& next) {
  const Tolerance& tol = row.tolerance;
  const bool mark = item.amount > 0;
  LevelBound b;
  b.us = (item.amount < 0 ? -item.amount : item.amount) * (item.micro ? 1 : row.unitUs);
  b.window = std::max(tol.absoluteUs, tol.relative * b.us);
  b.biasUs = mark ? -tol.markBiasUs : tol.markBiasUs;
  Level follows = FirstLevel(row, next);
  b.bounded = follows == (mark ? Level::kSpace : Level::kMark);
  return b;
}

constexpr float ShortestMark(const Protocol& row) {
  float shortest = 1e9f;
  for (const Coding& coding : row.codings) {
    for (uint8_t s = 0; s < coding.count; ++s) {
      for (uint8_t i = 0; i < coding.symbols[s].count; ++i) {
        float d = coding.symbols[s].units[i];
        if (d > 0) shortest = std::min(shortest, d * row.unitUs);
      }
    }
  }
  return shortest;
}

// A first frame that opens with bits of mark and space pairs: its first mark must be one of
// theirs. One µs wider than the symbols' windows together, so rounding never rejects a fit.
constexpr void AddFirstSymbolMark(const Protocol& row, const Item& first, FrameShape& shape) {
  if (first.kind != ItemKind::kField && first.kind != ItemKind::kConstant) return;
  if (first.width == 0 || first.coding >= row.codings.size()) return;
  const Coding& coding = row.codings[first.coding];
  if (coding.count == 0 || !coding.pairs) return;
  const Tolerance& tol = row.tolerance;
  float low = 0, high = 0;
  for (uint8_t s = 0; s < coding.count; ++s) {
    const float us = coding.symbols[s].units[0] * row.unitUs;
    const float window = std::max(tol.absoluteUs, tol.relative * us);
    low = s == 0 ? us - window : std::min(low, us - window);
    high = s == 0 ? us + window : std::max(high, us + window);
  }
  if (!(high >= low)) return;
  LevelBound& mark = shape.leadIn[0];
  mark.us = (low + high) / 2;
  mark.window = (high - low) / 2 + 1;
  mark.biasUs = -tol.markBiasUs;
  mark.bounded = true;
  shape.leadInLevels = 1;
}

// The longest first mark a frame can open with: leading spaces fall in the gap before it, and
// marks of neighbouring items merge, as in biphase codings. Followed over every symbol choice.
class FirstMarkRun {
 public:
  // One item sent one of several ways, each a sequence of durations in µs, marks positive.
  constexpr void Add(const Symbol* choices, int count, float unitUs) {
    Outcome next{.notStarted = false, .open = -1, .closed = closed_, .least = least_};
    for (int c = 0; c < count; ++c) {
      const Symbol& sym = choices[c];
      if (notStarted_) Follow(sym, unitUs, -1, next);
      if (open_ >= 0) Follow(sym, unitUs, open_, next);
    }
    notStarted_ = next.notStarted;
    open_ = next.open;
    closed_ = next.closed;
    least_ = next.least;
  }
  constexpr void Fail() { failed_ = true; }
  // Done when no choice leaves the first mark running.
  constexpr bool done() const { return failed_ || (!notStarted_ && open_ < 0); }
  constexpr float longest() const { return done() && !failed_ ? closed_ : -1; }
  constexpr float shortest() const { return done() && !failed_ ? least_ : -1; }

 private:
  struct Outcome {
    bool notStarted;
    float open;
    float closed;
    float least;
  };
  // From a first mark `run` µs long so far (below zero: none yet).
  static constexpr void Follow(const Symbol& sym, float unitUs, float run, Outcome& out) {
    for (uint8_t i = 0; i < sym.count; ++i) {
      const float d = sym.units[i] * unitUs;
      if (d > 0) {
        run = run < 0 ? d : run + d;
      } else if (run >= 0) {
        out.closed = std::max(out.closed, run);
        out.least = std::min(out.least, run);
        return;
      }
    }
    if (run < 0) {
      out.notStarted = true;
    } else {
      out.open = std::max(out.open, run);
    }
  }

  bool notStarted_ = true;
  float open_ = -1;
  float closed_ = -1;
  float least_ = 1e30f;
  bool failed_ = false;
};

constexpr void AddItemToRun(const Protocol& row, const Item& item, FirstMarkRun& run) {
  switch (item.kind) {
  case ItemKind::kDuration: {
    if (item.micro || !(item.amount != 0)) return run.Fail();
    const Symbol one{item.amount};
    return run.Add(&one, 1, row.unitUs);
  }
  case ItemKind::kField:
  case ItemKind::kConstant: {
    if (item.coding >= row.codings.size()) return run.Fail();
    const Coding& coding = row.codings[item.coding];
    for (uint8_t s = 0; s < coding.count; ++s) {
      const Symbol& sym = coding.symbols[s];
      if (sym.count == 0) return run.Fail();
      for (uint8_t i = 0; i < sym.count; ++i) {
        if (!(sym.units[i] != 0)) return run.Fail();
      }
    }
    const int symbols = (item.width + coding.bitsPerSymbol - 1) / coding.bitsPerSymbol;
    // A constant of one-bit symbols sends its own bits.
    const bool own = item.kind == ItemKind::kConstant && coding.bitsPerSymbol == 1;
    const bool msbFirst = (row.order == BitOrder::kMsbFirst) != item.reversed;
    for (int k = 0; k < symbols && !run.done(); ++k) {
      const uint64_t bit = (item.constant >> (msbFirst ? symbols - 1 - k : k)) & 1;
      if (own && bit < coding.count) {
        run.Add(&coding.symbols[bit], 1, row.unitUs);
      } else {
        run.Add(coding.symbols, coding.count, row.unitUs);
      }
    }
    return;
  }
  case ItemKind::kExtent:
  case ItemKind::kGap: {
    const Symbol space{-1};
    return run.Add(&space, 1, 1);
  }
  case ItemKind::kAssign:
    return;
  case ItemKind::kComputedDuration:
  case ItemKind::kComputedField:
    return run.Fail();
  }
}

constexpr int64_t Floor(float x) {
  auto t = static_cast<int64_t>(x);
  return static_cast<float>(t) > x ? t - 1 : t;
}

// A frame that opens with cells (<1|-1>) reads its first mark as a whole number of them, the
// nearest, and one run of marks holds no more cells than `longest` µs of them: a first mark
// that rounds to more is read no further than them. Above anything for other frames.
constexpr float CellRunLimit(const Protocol& row, const Item& first, float longest) {
  if (first.kind != ItemKind::kField && first.kind != ItemKind::kConstant) return 1e30f;
  if (first.coding >= row.codings.size() || !row.codings[first.coding].cells) return 1e30f;
  const Coding& coding = row.codings[first.coding];
  const int mark = coding.symbols[0].units[0] > 0 ? 0 : 1;
  const float cellUs = coding.symbols[mark].units[0] * row.unitUs;
  if (!(cellUs > 0)) return 1e30f;
  const int64_t most = Floor(longest / cellUs + 0.5f);
  // The walker's rounding gives more past (most + 1/2) cells of the mark less its bias, as
  // the bounds here are; a µs wider, as every gate is.
  return (static_cast<float>(most) + 0.5f) * cellUs + 1;
}

// A first frame that merges marks at its start: its first mark can be no longer than their
// longest run and the widest window of any of its marks, and no shorter than its shortest mark
// within that one's window. One µs wider, so rounding never rejects a fit.
constexpr void AddFirstMarkLimit(const Protocol& row, std::span<const Item> items,
                                 FrameShape& shape) {
  FirstMarkRun run;
  for (size_t i = 0; i < items.size() && !run.done(); ++i) AddItemToRun(row, items[i], run);
  const float longest = run.longest();
  if (!(longest > 0)) return;
  const Tolerance& tol = row.tolerance;
  // The widest window of any mark, and the least any mark may last: the first mark is one.
  float window = tol.absoluteUs;
  float low = 1e9f;
  const auto take = [&](float us) {
    const float own = std::max(tol.absoluteUs, tol.relative * us);
    window = std::max(window, own);
    low = std::min(low, us - own);
  };
  for (const Item& item : items) {
    if (item.kind == ItemKind::kDuration && item.amount > 0) take(item.amount * row.unitUs);
  }
  for (const Coding& coding : row.codings) {
    for (uint8_t s = 0; s < coding.count; ++s) {
      for (uint8_t i = 0; i < coding.symbols[s].count; ++i) {
        const float d = coding.symbols[s].units[i] * row.unitUs;
        if (d > 0) take(d);
      }
    }
  }
  // Nor shorter than the shortest run within that run's window; runs of cells are judged
  // whole, so the longest too.
  bool cells = false;
  for (const Coding& coding : row.codings) cells |= coding.cells;
  if (cells) window = std::max(window, tol.relative * longest);
  // A frame that opens with a mark of its own opens with no less: others only lengthen it.
  if (items[0].kind == ItemKind::kDuration && items[0].amount > 0 && !items[0].micro) {
    const float us = items[0].amount * row.unitUs;
    low = std::max(low, us - std::max(tol.absoluteUs, tol.relative * us));
  }
  const float high = std::min(longest + window + 1, CellRunLimit(row, items[0], longest));
  const float least = run.shortest();
  low = std::max(low, least - std::max(tol.absoluteUs, tol.relative * least)) - 1;
  if (!(low <= high)) return;
  LevelBound& mark = shape.leadIn[0];
  mark.us = (high + low) / 2;
  mark.window = (high - low) / 2;
  mark.biasUs = -tol.markBiasUs;
  mark.bounded = true;
  shape.leadInLevels = 1;
}

// A first frame that may be the repeat or the ending opens alike either way, so that the
// repeat's lead-in holds for both.
constexpr bool EndingOpensAsRepeat(const Protocol& row) {
  const auto same = [](const Item& a, const Item& b) {
    return a.kind == b.kind && a.amount == b.amount && a.micro == b.micro && a.param == b.param &&
           a.width == b.width && a.shift == b.shift && a.complement == b.complement &&
           a.coding == b.coding && a.constant == b.constant;
  };
  return row.repeat.size() >= 3 && row.ending.size() >= 3 && same(row.repeat[0], row.ending[0]) &&
         same(row.repeat[1], row.ending[1]) &&
         FirstLevel(row, row.repeat[2]) == FirstLevel(row, row.ending[2]);
}

// A first frame that opens with a mark and a space of their own: both must fit. A row whose
// first frame may instead be its ending is left alone, unless that opens alike.
constexpr void AddLeadIn(const Protocol& row, FrameShape& shape) {
  std::span<const Item> items = row.intro.empty() ? row.repeat : row.intro;
  if (row.intro.empty() && !row.ending.empty() && !EndingOpensAsRepeat(row)) return;
  // Assignments send nothing: the frame opens with what follows them.
  while (!items.empty() && items[0].kind == ItemKind::kAssign) items = items.subspan(1);
  if (!items.empty()) AddFirstSymbolMark(row, items[0], shape);
  if (shape.leadInLevels == 0) AddFirstMarkLimit(row, items, shape);
  // A lead-in whose space ends the first frame, as in (16,-8,(...)*): its mark at least.
  if (items.size() >= 2 && items[0].kind == ItemKind::kDuration && items[0].amount > 0 &&
      items[1].kind == ItemKind::kGap) {
    const LevelBound mark = BoundOf(row, items[0], items[1]);
    if (mark.window >= 0) {
      shape.leadIn[0] = mark;
      shape.leadInLevels = 1;
    }
    return;
  }
  if (items.size() < 3 || items[0].kind != ItemKind::kDuration ||
      items[1].kind != ItemKind::kDuration || !(items[0].amount > 0) || !(items[1].amount < 0)) {
    return;
  }
  LevelBound mark = BoundOf(row, items[0], items[1]);
  LevelBound space = BoundOf(row, items[1], items[2]);
  if (!(mark.window >= 0) || !(space.window >= 0)) return;
  shape.leadIn[0] = mark;
  shape.leadIn[1] = space;
  shape.leadInLevels = 2;
}

// The items of the frame after the first: the rest of the first frame's list, or the repeat.
// None where an ending may come instead.
constexpr std::span<const Item> NextFrameItems(const Protocol& row) {
  if (!row.ending.empty()) return {};
  std::span<const Item> first = row.intro.empty() ? row.repeat : row.intro;
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i].kind == ItemKind::kGap || first[i].kind == ItemKind::kExtent) {
      return i + 1 < first.size() ? first.subspan(i + 1) : row.repeat;
    }
  }
  return {};
}

constexpr void AddFrameCount(const Protocol& row, FrameShape& shape) {
  shape.gate.noRepeat = row.repeat.empty();
  shape.gate.needsRepeat = row.needsRepeat;
  if (!shape.fixed || !row.repeat.empty() || !row.ending.empty() || row.intro.empty()) return;
  const Item& last = row.intro.back();
  if (last.kind != ItemKind::kGap && last.kind != ItemKind::kExtent) return;
  for (size_t i = 0; i + 1 < row.intro.size(); ++i) {
    if (row.intro[i].kind == ItemKind::kGap || row.intro[i].kind == ItemKind::kExtent) return;
  }
  shape.gate.oneFrame = true;
}

constexpr int32_t Narrow(int64_t us) {
  return us > INT32_MAX ? INT32_MAX : us < INT32_MIN ? INT32_MIN : static_cast<int32_t>(us);
}

// A bound's window in whole µs, one wider each way so that rounding never rejects a fit.
constexpr void WholeMicroseconds(const LevelBound& b, int32_t& low, int32_t& high) {
  low = Narrow(Floor(b.us - b.biasUs - b.window) - 1);
  high = b.bounded ? Narrow(Floor(b.us - b.biasUs + b.window) + 2) : INT32_MAX;
}

constexpr void AddNextLeadIn(const Protocol& row, FrameShape& shape) {
  std::span<const Item> items = NextFrameItems(row);
  if (!shape.fixed || items.size() < 3 || items[0].kind != ItemKind::kDuration ||
      items[1].kind != ItemKind::kDuration || !(items[0].amount > 0) || !(items[1].amount < 0)) {
    return;
  }
  const LevelBound bounds[kLeadInLevels] = {BoundOf(row, items[0], items[1]),
                                            BoundOf(row, items[1], items[2])};
  for (const LevelBound& b : bounds) {
    if (!(b.window >= 0)) return;
  }
  for (int i = 0; i < kLeadInLevels; ++i) {
    WholeMicroseconds(bounds[i], shape.gate.nextLow[i], shape.gate.nextHigh[i]);
  }
  shape.gate.nextLevels = kLeadInLevels;
}

}  // namespace shape_detail

// A first mark shorter than half the shortest a row sends is no mark of its: a stray pulse,
// passed over. Marks shorter than the absolute window, as unmodulated rows send, are no longer
// than a stray pulse, so any first mark within that window may be one. Below this many µs, in
// whole µs exactly as that reads.
constexpr int32_t StrayBelow(float shortestMarkUs, float absoluteUs) {
  const float below =
      shortestMarkUs < absoluteUs ? shortestMarkUs + absoluteUs : shortestMarkUs / 2;
  return shape_detail::Narrow(-shape_detail::Floor(-below));
}

namespace shape_detail {

constexpr void AddGate(const Protocol& row, FrameShape& shape) {
  RowGate& g = shape.gate;
  g.levels = shape.leadInLevels;
  for (int i = 0; i < shape.leadInLevels; ++i)
    WholeMicroseconds(shape.leadIn[i], g.low[i], g.high[i]);
  g.leadOutIndex = shape.fixed ? shape.leadOutIndex : -1;
  g.leadOutLeast = Narrow(Floor(shape.shortestLeadOutUs));
  g.strayBelow = StrayBelow(shape.shortestMarkUs, row.tolerance.absoluteUs);
  g.carrier = row.carrier;
  AddNextLeadIn(row, shape);
  AddFrameCount(row, shape);
}

}  // namespace shape_detail

constexpr FrameShape ShapeOfLeadOut(const Protocol& row) {
  shape_detail::LevelCounter levels;
  int pendingBits = 0;  // of a symbol that fields go on filling
  float longestUs = 0;  // the longest the walker may find the frame before its lead-out
  // A lone lead-in before the repeating frames, as (16,-8,(...)*) writes it: its space is a
  // gap only as far as any longer one would do, so the lead-out that tells is the next one.
  const std::span<const Item> first = row.intro.empty() ? row.repeat : row.intro;
  const bool loneLeadIn = first.size() >= 2 && (first.size() > 2 || !row.repeat.empty()) &&
                          !row.intro.empty() && first[0].kind == ItemKind::kDuration &&
                          first[0].amount > 0 && first[1].kind == ItemKind::kGap && !first[1].micro;
  const size_t count = loneLeadIn && first.size() == 2 ? 2 + row.repeat.size() : first.size();
  for (size_t n = 0; n < count; ++n) {
    Item item = n < first.size() ? first[n] : row.repeat[n - first.size()];
    if (loneLeadIn && n == 1) {
      item.kind = ItemKind::kDuration;
      item.amount = -item.amount;
    }
    const bool field = item.kind == ItemKind::kField || item.kind == ItemKind::kConstant;
    if (!field && pendingBits != 0) return {};  // a symbol left part-filled
    switch (item.kind) {
    case ItemKind::kDuration: {
      float us = (item.amount < 0 ? -item.amount : item.amount) * (item.micro ? 1 : row.unitUs);
      levels.Add(item.amount > 0);
      longestUs += shape_detail::LongestSeen(row, us);
      break;
    }
    case ItemKind::kField:
    case ItemKind::kConstant: {
      const Coding& coding = row.codings[item.coding];
      if (!coding.pairs) return {};
      const int bits = pendingBits + item.width;
      pendingBits = bits % coding.bitsPerSymbol;
      levels.AddPairs(bits / coding.bitsPerSymbol);
      longestUs += static_cast<float>(bits / coding.bitsPerSymbol) *
                   shape_detail::LongestSymbolSeen(row, coding);
      break;
    }
    case ItemKind::kAssign:
      break;
    case ItemKind::kComputedDuration:
    case ItemKind::kComputedField:
      return {};
    case ItemKind::kExtent:
    case ItemKind::kGap: {
      levels.Add(false);
      if (!levels.valid()) return {};
      // The walker's own bound: the row's least lead-out, or half the nominal one, which an
      // extent leaves shorter the longer the frame, and never under four units.
      const float nominal = item.kind == ItemKind::kGap
                                ? item.amount * (item.micro ? 1 : row.unitUs)
                                : item.amount - longestUs;
      const float walkerLower = row.tolerance.leastLeadOutUs > 0
                                    ? row.tolerance.leastLeadOutUs
                                    : std::max(nominal / 2, 4 * row.unitUs);
      const float least = walkerLower - row.tolerance.markBiasUs - 1;
      FrameShape shape;
      shape.fixed = true;
      shape.leadOutIndex = levels.count() - 1;
      shape.shortestLeadOutUs = least;
      return shape;
    }
    }
    if (!levels.valid()) return {};
  }
  return {};
}

constexpr FrameShape ShapeOfOpening(const Protocol& row) {
  FrameShape shape = ShapeOfLeadOut(row);
  for (size_t c = 0; c < row.codings.size() && c < kOppositeCodings; ++c) {
    shape.opposite[c] = OppositeLevelsOf(row, row.codings[c]);
  }
  shape.fixedParams = FixedParamsOf(row);
  shape.early = EarlyChecksOf(row);
  shape.prefix = OpeningPrefixOf(row, shape.opposite);
  shape_detail::AddLeadIn(row, shape);
  shape.shortestMarkUs = shape_detail::ShortestMark(row);
  shape_detail::AddGate(row, shape);
  shape.prefix.SkipOpeningDurations(shape.gate.levels);
  return shape;
}

// A row that may start at its repeat opens either way, so its gate keeps only what both share.
constexpr FrameShape ShapeOfFirstFrame(const Protocol& row) {
  FrameShape shape = ShapeOfOpening(row);
  shape.first = FirstFrameOf(row);
  shape.second = SecondFrameOf(row);
  if (!row.mayStartAtRepeat || row.intro.empty()) return shape;
  Protocol atRepeat = row;
  atRepeat.intro = {};
  if (!shape.gate.OpensAs(ShapeOfOpening(atRepeat).gate)) {
    shape.gate.levels = 0;
    shape.gate.nextLevels = 0;
    shape.gate.leadOutIndex = -1;
  }
  shape.gate.oneFrame = false;
  return shape;
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_FRAME_SHAPE_H

#include "irproto/engine/match.h"

#include <algorithm>

#include "irproto/engine/frame_walker.h"
#include "irproto/engine/row_gate.h"
#include "irproto/engine/solve.h"

namespace irproto {
namespace {

// Whether repeat frames alone take the rest of the signal from `start`.
bool HeldToEnd(const Protocol& row, const Signal& signal, int64_t start, Values values,
               SymbolMemo* memo, const OppositeLevels* opposite) {
  if (row.repeat.empty()) return false;
  FrameWalker walker(row, signal, values, start, memo);
  walker.UseOppositeLevels(opposite);
  while (walker.index() < signal.count) {
    const int64_t at = walker.index();
    if (walker.Walk(row.repeat) != WalkStatus::kOk || walker.index() == at) return false;
  }
  return true;
}

// The row's closing frames, when they take the rest of the signal from `start`; for a row whose
// held frames come first, only where repeat frames would not.
bool EndsAt(const Protocol& row, const Signal& signal, int64_t start, Values& values,
            SymbolMemo* memo, const OppositeLevels* opposite) {
  if (row.ending.empty()) return false;
  Values read = values;
  FrameWalker walker(row, signal, read, start, memo);
  walker.UseOppositeLevels(opposite);
  if (walker.Walk(row.ending) != WalkStatus::kOk || walker.index() < signal.count) return false;
  if (row.heldFirst && HeldToEnd(row, signal, start, values, memo, opposite)) return false;
  values = read;
  return true;
}

// A match of `row` with nothing read yet. Only the row's own names are read while matching,
// so only those are cleared: most rows have a few, and a match is started for every row
// tried. A match found is cleared of the rest (EndMatch).
void StartMatch(const Protocol& row, Match& out) {
  out.row = &row;
  out.repeats = 0;
  out.partial = out.carrierUnknown = out.oddRepeat = false;
  out.end = 0;
  // Four at a time, up to the next four past them: a call to clear so few costs more than
  // the clearing.
  static_assert(kMaxParams % 4 == 0);
  const size_t names = std::min<size_t>(row.params.size(), kMaxParams);
  for (size_t i = 0; i < names; i += 4) {
    for (size_t k = 0; k < 4; ++k) out.values.value[i + k] = out.values.known[i + k] = 0;
  }
}

// Whether a match was found, with what it says of the carrier and nothing of other rows.
bool EndMatch(const Protocol& row, const Signal& signal, bool found, Match& out) {
  out.carrierUnknown = found && TakenForUnknownCarrier(row.carrier, signal.carrierHz);
  if (!found) return false;
  std::fill(out.values.value + row.params.size(), out.values.value + kMaxParams, 0);
  std::fill(out.values.known + row.params.size(), out.values.known + kMaxParams, 0);
  return true;
}

constexpr EarlyChecks kNoEarlyChecks{};

// A walk of one frame whose bits stand only where it reads the frame.
WalkStatus WalkOrForget(FrameWalker& walker, std::span<const Item> items, Values& values) {
  const Values before = values;
  const WalkStatus status = walker.Walk(items);
  if (status == WalkStatus::kMismatch) values = before;
  return status;
}

// MatchFrom's reading, by a walker set up for it.
bool ReadFrames(FrameWalker& walker, const Protocol& row, const Signal& signal, int64_t start,
                Match& out, SymbolMemo* memo, const OppositeLevels* opposite, MatchSpan span,
                bool atRepeat) {
  int32_t firstFrames = 0, repeatFrames = 0;
  bool repeatPartReplays = false, ended = false;
  const bool intro = !row.intro.empty() && !atRepeat;
  if (intro) {
    if (walker.Walk(row.intro) != WalkStatus::kOk) return false;
    firstFrames = 1;
    // An intro that ends with a copy of the repeat, read from the repeat part, is a repeat.
    repeatPartReplays = row.introEndsWithRepeat && signal.onceCount > start &&
                        walker.index() > signal.onceCount && signal.count > signal.onceCount;
  }
  // Reading the leading frames, a later frame whose checks fail ends them rather than failing
  // them all, so only the first frames' are checked where they end, the intro's or the first
  // repeat's: what they read no longer changes, so the whole reading would fail on it too.
  if (intro && span == MatchSpan::kLeading) walker.CheckAtFrameEnds(kNoEarlyChecks);
  while (walker.index() < signal.count) {
    int64_t frameStart = walker.index();
    ended = EndsAt(row, signal, frameStart, out.values, memo, opposite);
    if (ended) break;
    if (row.repeat.empty()) {
      if (span == MatchSpan::kWhole) return false;
      out.end = frameStart;
      break;
    }
    repeatPartReplays |= frameStart == signal.onceCount;
    // A frame that fails leaves its bits behind; reading the leading frames, it is not read.
    const WalkStatus status = span == MatchSpan::kLeading
                                  ? WalkOrForget(walker, row.repeat, out.values)
                                  : walker.Walk(row.repeat);
    if (span == MatchSpan::kLeading) walker.CheckAtFrameEnds(kNoEarlyChecks);
    if (status == WalkStatus::kOk) {
      ++repeatFrames;
      continue;
    }
    if (span == MatchSpan::kLeading && status == WalkStatus::kMismatch) {
      out.end = frameStart;
      break;
    }
    // A capture cut off inside a frame still shows that the frame was repeated.
    bool cutOff = status == WalkStatus::kTruncated && walker.index() - frameStart >= 2;
    if (!cutOff || firstFrames + repeatFrames == 0) return false;
    // A repeat of several frames may end between two of them, as the key was let go.
    out.partial = !walker.atFrameStart();
    ++repeatFrames;
    break;
  }
  if (out.end == 0) out.end = walker.index();
  // The repeat part is sent again and again, so a frame in it is a repeat of itself.
  bool repeatPartUsed = signal.count > signal.onceCount;
  if (row.repeat.empty() && repeatPartUsed && span == MatchSpan::kWhole) return false;
  // Past an intro, seen or not, every repeat frame is a repeat.
  out.repeats = repeatFrames - (row.intro.empty() ? 1 : 0) + (repeatPartReplays ? 1 : 0);
  if (out.repeats < 0) out.repeats = 0;
  if ((row.needsRepeat && out.repeats == 0) || (row.needsEnding && !ended)) return false;
  return SolveValues(row, out.values);
}

// Reads the signal from `start` as the intro, then repeat frames, then perhaps the ending.
// The caller has seen FirstFrameFits hold from `start`. Shortcuts come with a memo. With
// `stuck`, whether a match that fails failed before its first frame ended.
bool MatchFrom(const Protocol& row, const FrameShape& shape, const Signal& signal, int64_t start,
               Match& out, SymbolMemo* memo, MatchSpan span, bool atRepeat = false,
               bool* stuck = nullptr) {
  StartMatch(row, out);
  if (row.variables != 0) StartVariables(row, out.values);
  FrameWalker walker(row, signal, out.values, start, memo);
  const OppositeLevels* opposite = memo != nullptr ? shape.opposite : nullptr;
  walker.UseOppositeLevels(opposite);
  if (memo != nullptr) walker.StopAtWrongFixedValue(shape.fixedParams);
  // Reading the leading frames, only the first (ReadFrames).
  if (memo != nullptr) walker.CheckAtFrameEnds(shape.early);
  const bool found = ReadFrames(walker, row, signal, start, out, memo, opposite, span, atRepeat);
  if (stuck != nullptr) *stuck = !found && !walker.reachedFrameEnd();
  return found;
}

// Rows that a capture may open with their repeat are read once more from there.
bool OpensEitherWay(const Protocol& row) {
  return row.mayStartAtRepeat && !row.intro.empty() && !row.repeat.empty();
}

}  // namespace

bool MatchRow(const Protocol& row, const FrameShape& shape, const Signal& signal, Match& out) {
  return MatchRow(row, shape, signal, out, nullptr);
}

namespace {

// MatchRow and MatchLeadingFrames, from `from`; `known`, where the caller has checked the
// gate at both starts already; `unread`, the starts at which a row that does not match failed
// before its first frame ended; `skip`, such starts found before.
bool MatchAt(const Protocol& row, const FrameShape& shape, const Signal& signal, int64_t from,
             Match& out, SymbolMemo* memo, MatchSpan span, const RowOpening* known = nullptr,
             RowOpening* unread = nullptr, const RowOpening* skip = nullptr) {
  // Values hold no more names than this.
  if (row.params.size() > kMaxParams) return false;
  if (known == nullptr &&
      (signal.count - from < 2 || !CarrierFits(row.carrier, signal.carrierHz))) {
    return false;
  }
  // Leading frames may be followed by anything, so only the first frame tells.
  const auto opens = [&](int64_t start) {
    return span == MatchSpan::kLeading ? LeadInFits(shape.gate, signal, start) &&
                                             LeadOutLongEnough(shape.gate, signal, start)
                                       : FirstFrameFits(shape.gate, signal, start);
  };
  // A stray pulse before the first frame, shorter than any the row sends; a shape that knows
  // nothing leaves its bound to the row itself.
  const auto afterStray = [&] {
    const float shortest =
        shape.shortestMarkUs >= 0 ? shape.shortestMarkUs : shape_detail::ShortestMark(row);
    return signal.count - from >= 4 &&
           signal.At(from) < StrayBelow(shortest, row.tolerance.absoluteUs);
  };
  // The first frame is read alike whatever follows it, so a start at which it was found
  // unreadable reads no frame.
  const auto atStart = [&] {
    return known != nullptr ? known->atStart : !(skip != nullptr && skip->atStart) && opens(from);
  };
  const auto pastStray = [&] {
    return known != nullptr
               ? known->pastStray
               : !(skip != nullptr && skip->pastStray) && afterStray() && opens(from + 2);
  };
  bool stuck[2] = {};
  // With shortcuts, a first frame whose opening durations cannot read is not read at all.
  const auto readFrom = [&](int64_t start, bool& stuckThere) {
    if (memo != nullptr && !shape.prefix.Fits(signal, start, shape.opposite)) {
      stuckThere = true;
      return false;
    }
    return MatchFrom(row, shape, signal, start, out, memo, span, false, &stuckThere);
  };
  bool found =
      (atStart() && readFrom(from, stuck[0])) || (pastStray() && readFrom(from + 2, stuck[1]));
  // Or the capture opens with the repeat; such rows' gates allow for it.
  if (!found && OpensEitherWay(row)) {
    found = MatchFrom(row, shape, signal, from, out, memo, span, true);
  } else if (!found && unread != nullptr) {
    unread->atStart = stuck[0];
    unread->pastStray = stuck[1];
  }
  return EndMatch(row, signal, found, out);
}

}  // namespace

bool MatchRow(const Protocol& row, const FrameShape& shape, const Signal& signal, Match& out,
              SymbolMemo* memo) {
  return MatchAt(row, shape, signal, 0, out, memo, MatchSpan::kWhole);
}

bool MatchRow(const Protocol& row, const FrameShape& shape, const Signal& signal, Match& out,
              SymbolMemo* memo, const RowOpening& known, RowOpening* stuck) {
  return MatchAt(row, shape, signal, 0, out, memo, MatchSpan::kWhole, &known, stuck);
}

bool MatchLeadingFrames(const Protocol& row, const FrameShape& shape, const Signal& signal,
                        int64_t from, Match& out, SymbolMemo* memo, const RowOpening& stuck,
                        RowOpening* stuckNow) {
  return from >= 0 && MatchAt(row, shape, signal, from, out, memo, MatchSpan::kLeading, nullptr,
                              stuckNow, &stuck);
}

}  // namespace irproto

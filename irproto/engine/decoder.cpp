#include "irproto/engine/decoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "irproto/engine/fallback.h"
#include "irproto/engine/frame_runs.h"
#include "irproto/engine/row_gate.h"
#include "irproto/engine/solve.h"
#include "irproto/engine/state_decode.h"
#include "irproto/registry.h"

namespace irproto {
namespace {

constexpr FrameShape kNothingKnown{};

// One call's reading of one signal: the symbols shared between rows, and the rows already
// found not to match, so that a hide rule never reads a row again.
class RowScan {
 public:
  // `memo`: the readings of this very signal, which the caller keeps for what reads it next.
  // `unread`, where the caller wants to know the rows whose first frame did not read.
  // `skip`: rows known stuck in their first frame.
  RowScan(const Signal& signal, Shortcuts shortcuts, SymbolMemo& memo,
          UnreadFirstFrames* unread = nullptr, const UnreadFirstFrames* skip = nullptr)
      : signal_(signal),
        unread_(unread),
        skip_(skip),
        head_(SignalHead::Of(signal)),
        shared_(shortcuts == Shortcuts::kAll ? &memo : nullptr) {
    if (shared_ != nullptr) families_ = OpeningsByFamily(head_, signal, openings_);
  }

  // The first visible decode at row `from` or after: the row after it, or -1.
  int32_t Find(int32_t from, Match& out) {
    if (from < 0) from = 0;
    if (signal_.count < 2) return -1;  // no row matches less than a pair
    // Family by family, as RowAt and ShapeAt number the rows, without looking each one up;
    // with shortcuts, only the families whose rows may open here.
    const std::span<const Family* const> families = Families();
    const std::span<const int32_t> firsts = FamilyFirstRows();
    uint64_t open = shared_ != nullptr ? families_ : ~uint64_t{0};
    if (families.size() < 64) open &= (uint64_t{1} << families.size()) - 1;
    for (; open != 0; open &= open - 1) {
      const auto f = static_cast<size_t>(std::countr_zero(open));
      const Family& family = *families[f];
      const int32_t first = firsts[f];
      const auto count = static_cast<int32_t>(family.rows.size());
      if (first + count <= from) continue;
      family_ = f;
      const int32_t begin = from > first ? from - first : 0;
      // The rows that may match, in order; a family holds at most 64.
      uint64_t pending = CandidatesIn(family, f) & ~uint64_t{0} << begin;
      while (pending != 0) {
        const auto k = static_cast<int32_t>(std::countr_zero(pending));
        pending &= pending - 1;
        if (Decodes(family, k, out)) return first + k + 1;
      }
    }
    return -1;
  }

 private:
  // The rows of a family whose gate holds, with the family's openings: worked out the first
  // time a scan of this signal reaches it, and read again by the scans after.
  uint64_t CandidatesIn(const Family& family, size_t f) {
    const auto count = static_cast<int32_t>(family.rows.size());
    const uint64_t all = count < kMaxFamilyRows ? (uint64_t{1} << count) - 1 : ~uint64_t{0};
    if (shared_ == nullptr) return all;
    open_ = openings_[f];
    if ((known_ >> f & 1) != 0) return candidatesNow_ = candidates_[f];
    candidates_[f] = family.CarrierAndRepeatFit((open_.atStart | open_.pastStray) & all, signal_);
    known_ |= uint32_t{1} << f;
    return candidatesNow_ = candidates_[f];
  }

  const FrameShape& ShapeIn(const Family& family, int32_t k) const {
    return shared_ != nullptr ? family.shapes[k] : kNothingKnown;
  }

  // A row that a winner already found would hide is not read: whether it matches, it is not
  // shown.
  bool Decodes(const Family& family, int32_t k, Match& out) {
    if (shared_ != nullptr && HiddenByKnown(family, k)) return false;
    return Matches(family, k, out) && !Hidden(family, k);
  }

  bool HiddenByKnown(const Family& family, int32_t loser) const {
    if (knownIn_ != &family || matched_ == 0) return false;
    for (uint64_t rules = family.hidesOf[loser]; rules != 0; rules &= rules - 1) {
      const int r = std::countr_zero(rules);
      const uint64_t bit = uint64_t{1} << family.winnerOf[r];
      const Preference& rule = *family.hideRules[r].rule;
      if ((matched_ & bit) != 0 && rule.when.empty() &&
          (!rule.carrierUnknown || (guessed_ & bit) != 0)) {
        return true;
      }
    }
    return false;
  }

  // The gate as CandidatesIn found it for the family being read.
  bool MayMatch(int32_t k) const { return shared_ == nullptr || (candidatesNow_ >> k & 1) != 0; }

  bool Matches(const Family& family, int32_t k, Match& out) {
    if (!MayMatch(k)) return false;
    const FrameShape& shape = ShapeIn(family, k);
    // Only rows that got this far are worth remembering; hide rules ask again only for rows
    // of the family being read, so that family's are all there is to remember.
    if (knownIn_ != &family) {
      knownIn_ = &family;
      failed_ = matched_ = guessed_ = 0;
    }
    const uint64_t bit = uint64_t{1} << k;
    if ((failed_ & bit) != 0) return false;
    RowOpening stuck;
    const bool found = shared_ != nullptr ? MatchRow(*family.rows[k], shape, signal_, out, shared_,
                                                     OpeningOf(family, k, shape), &stuck)
                                          : MatchRow(*family.rows[k], shape, signal_, out, shared_);
    if (!found) failed_ |= bit;
    if (!found && unread_ != nullptr && (stuck.atStart || stuck.pastStray)) {
      unread_->Add(family_, bit, stuck);
    }
    if (found) matched_ |= bit;
    if (found && out.carrierUnknown) guessed_ |= bit;
    return found;
  }

  // Where the gate lets row k read, less where it is known stuck; a second frame that
  // contradicts the first fails it at the signal's start without reading either.
  RowOpening OpeningOf(const Family& family, int32_t k, const FrameShape& shape) {
    RowOpening opening{(open_.atStart >> k & 1) != 0, (open_.pastStray >> k & 1) != 0};
    if (skip_ != nullptr) {
      const RowOpening stuck = skip_->Of(family_, static_cast<size_t>(k));
      opening.atStart = opening.atStart && !stuck.atStart;
      opening.pastStray = opening.pastStray && !stuck.pastStray;
    }
    if (opening.atStart &&
        SecondFrameContradicts(shape.second, *family.rows[k], signal_, *shared_)) {
      opening.atStart = false;
    }
    return opening;
  }

  // Hide rules name rows of their own family. A winner known to match hides without being
  // read again, unless its condition needs its values.
  bool Hidden(const Family& family, int32_t loser) {
    for (uint64_t rules = family.hidesOf[loser]; rules != 0; rules &= rules - 1) {
      const int r = std::countr_zero(rules);
      const int k = family.winnerOf[r];
      const Preference& rule = *family.hideRules[r].rule;
      const uint64_t bit = uint64_t{1} << k;
      if (knownIn_ == &family && (matched_ & bit) != 0 && rule.when.empty()) {
        if (!rule.carrierUnknown || (guessed_ & bit) != 0) return true;
        continue;
      }
      Match winner;
      if (Matches(family, k, winner) && Holds(rule, winner)) return true;
    }
    return false;
  }

  static bool Holds(const Preference& rule, const Match& winner) {
    if (rule.carrierUnknown && !winner.carrierUnknown) return false;
    if (rule.when.empty()) return true;
    int64_t v = 0;
    return ValueOf(*winner.row, winner.values, rule.when, v) && v != 0;
  }

  const Signal& signal_;
  UnreadFirstFrames* unread_;
  const UnreadFirstFrames* skip_;
  const SignalHead head_;
  Openings open_;                     // of the family being read
  uint64_t candidatesNow_ = 0;        // its rows whose gate holds
  size_t family_ = 0;                 // its place in Families()
  Openings openings_[kMostFamilies];  // by family, with shortcuts
  // By family, read only once known_ says so: left unset, as most scans end early.
  uint64_t candidates_[kMostFamilies];
  uint32_t known_ = 0;     // bit f: family f's candidates are worked out
  uint64_t families_ = 0;  // bit f: family f has rows whose opening fits
  SymbolMemo* shared_;
  // Bit k: row k of knownIn_ does not match; matches; matches taken for an unknown carrier.
  const Family* knownIn_ = nullptr;
  uint64_t failed_ = 0, matched_ = 0, guessed_ = 0;
};

int32_t NextDecodeIn(const Signal& signal, int32_t from, Match& out, Shortcuts shortcuts,
                     int32_t* following, UnreadFirstFrames* unread, SymbolMemo& memo) {
  RowScan scan(signal, shortcuts, memo, unread);
  const int32_t next = scan.Find(from, out);
  if (following != nullptr && next >= 0) {
    Match after;
    const int32_t afterNext = scan.Find(next, after);
    *following = afterNext >= 0 ? afterNext - 1 : -1;
  }
  return next;
}

// A memo of a signal is large: one held only where no caller gives one keeps it off their
// frames, which reach deepest in the runs of frames.
[[gnu::noinline]] int32_t NextDecodeOwnMemo(const Signal& signal, int32_t from, Match& out,
                                            Shortcuts shortcuts, int32_t* following,
                                            UnreadFirstFrames* unread) {
  SymbolMemo memo(signal);
  return NextDecodeIn(signal, from, out, shortcuts, following, unread, memo);
}

}  // namespace

int32_t NextDecode(const Signal& signal, int32_t from, Match& out, Shortcuts shortcuts,
                   int32_t* following, UnreadFirstFrames* unread, SymbolMemo* memo) {
  if (memo == nullptr || &memo->signal() != &signal) {
    return NextDecodeOwnMemo(signal, from, out, shortcuts, following, unread);
  }
  return NextDecodeIn(signal, from, out, shortcuts, following, unread, *memo);
}

void EachDecode(const Signal& signal, bool (*visit)(void* context, const Match& m, int32_t row),
                void* context, Shortcuts shortcuts, const SymbolMemo* within, int64_t atPair,
                const UnreadFirstFrames* stuck) {
  SymbolMemo memo(signal, within, atPair);
  RowScan scan(signal, shortcuts, memo, nullptr, stuck);
  Match m;
  for (int32_t from = scan.Find(0, m); from >= 0; from = scan.Find(from, m)) {
    if (!visit(context, m, from - 1)) return;
  }
}

namespace {

// "+2 other frames".
void NoteOtherFrames(int32_t frames, Description& out) {
  if (frames <= 0) return;
  char note[32] = "+";
  int n = 1;
  WriteNumber(note, n, frames);
  const char* words = frames == 1 ? " other frame" : " other frames";
  for (const char* w = words; *w != '\0'; ++w) note[n++] = *w;
  note[n] = '\0';
  AppendNote(out.misc, note);
}

// The run decode's text: its match and what its run held besides.
void DescribeRun(const RunDecode& run, Description& out) {
  Describe(run.match, out);
  DescribeView(run.match, out);
  if (run.strayPulse) AppendNote(out.misc, "stray pulse");
  NoteOtherFrames(run.otherFrames, out);
}

// Decodes of runs of frames come after the rows, at positions past the description's: the
// k-th at rows + 1 + k. Worked out afresh on each call, as the library keeps nothing; but the
// last, where it is the only decode of its run, is also found at a position that says where
// that run lies and which row reads it (kResumed on), so that the call for it reads that row
// over that run alone rather than every run before it again.
constexpr int32_t kResumed = 1 << 30;
constexpr int kEndBits = 11, kBeginBits = 10;  // the run's end, its begin in pairs

int32_t RunsBase() { return RowCount() + static_cast<int32_t>(StateRows().size()) + 1; }

// The last run decode's position of its own, or -1 where its place does not fit one.
int32_t ResumedPosition(const RunDecode& last) {
  if (last.begin < 0 || last.begin % 2 != 0 || last.begin / 2 >= int64_t{1} << kBeginBits ||
      last.end < 0 || last.end >= int64_t{1} << kEndBits || last.row < 0) {
    return -1;
  }
  const int64_t code = (int64_t{last.row} << kBeginBits | last.begin / 2) << kEndBits | last.end;
  // The call for it answers with the position after it.
  if (code >= INT32_MAX - 1 - kResumed - RunsBase()) return -1;
  return RunsBase() + kResumed + static_cast<int32_t>(code);
}

int32_t NextRunDecode(const Signal& signal, int32_t k, Description& out, int32_t* following,
                      const UnreadFirstFrames* unread = nullptr, SymbolMemo* memo = nullptr) {
  if (!MayHoldRuns(signal)) return -1;  // spares setting up the decodes' room
  RunDecodeRoom room;
  RunDecode(&runs)[kMostRunDecodes] = room.runs;
  const int count = RunDecodes(signal, runs, unread, Shortcuts::kAll, memo);
  const int32_t base = RunsBase();
  if (k >= count) return -1;
  DescribeRun(runs[k], out);
  if (following != nullptr) {
    *following = k + 1 < count ? base + k + 1 : -1;
    const RunDecode& last = runs[count - 1];
    if (k + 2 == count && last.alone) {
      if (const int32_t resumed = ResumedPosition(last); resumed >= 0) *following = resumed;
    }
  }
  return base + k + 1;
}

// The last run decode from the position NextRunDecode gave it: none follows it.
int32_t ResumedRunDecode(const Signal& signal, int32_t position, Description& out,
                         int32_t* following) {
  const int32_t code = position - RunsBase() - kResumed;
  const RunResume resume{(code >> kEndBits & ((1 << kBeginBits) - 1)) * 2,
                         code & ((1 << kEndBits) - 1), code >> (kEndBits + kBeginBits)};
  RunDecode run;
  if (code < 0 || !RunDecodeFrom(signal, resume, run)) return -1;
  DescribeRun(run, out);
  if (following != nullptr) *following = -1;
  return position + 1;
}

// The decodes from row `from` on, the rows' then the state rows', then what follows them. Its
// memo is on its own frame, off those of the calls that resume runs of frames.
[[gnu::noinline]] int32_t DescriptionFromRows(const Signal& signal, int32_t from, Description& out,
                                              int32_t* following) {
  const int32_t irpRows = RowCount();
  const int32_t rows = irpRows + static_cast<int32_t>(StateRows().size());
  Match match;
  // What the rows' reading tells the runs of frames read after it, and the readings it made.
  UnreadFirstFrames unread;
  SymbolMemo memo(signal);
  int32_t next = from < irpRows
                     ? NextDecode(signal, from, match, Shortcuts::kAll, following, &unread, &memo)
                     : -1;
  if (next >= 0) {
    Describe(match, out);
    DescribeView(match, out);
    if (following != nullptr && *following < 0) {
      Description after;
      const int32_t state = NextStateDescription(signal, 0, after);
      *following = state >= 0 ? irpRows + state - 1 : -1;
    }
    return next;
  }
  int32_t stateFollowing = -1;
  next = NextStateDescription(signal, from - irpRows, out, &stateFollowing);
  if (next >= 0) {
    if (following != nullptr) *following = stateFollowing >= 0 ? irpRows + stateFollowing : -1;
    return irpRows + next;
  }
  if (following != nullptr) *following = -1;
  // Resuming past the last row finds nothing, so what follows comes once, after no decode.
  if (from > 0) return -1;
  const int32_t run = NextRunDecode(signal, 0, out, following, &unread, &memo);
  if (run >= 0) return run;
  return DescribeUnknown(signal, out) ? rows : -1;
}

}  // namespace

int32_t NextDescription(const Signal& signal, int32_t from, Description& out, int32_t* following) {
  // State rows follow the IRP rows, each a position of its own.
  const int32_t rows = RowCount() + static_cast<int32_t>(StateRows().size());
  if (from >= RunsBase() + kResumed) return ResumedRunDecode(signal, from, out, following);
  if (from > rows) return NextRunDecode(signal, from - rows - 1, out, following);
  return DescriptionFromRows(signal, from, out, following);
}

}  // namespace irproto

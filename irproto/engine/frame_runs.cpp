#include "irproto/engine/frame_runs.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "irproto/engine/decoder.h"
#include "irproto/engine/row_gate.h"
#include "irproto/engine/symbol_memo.h"
#include "irproto/registry.h"

namespace irproto {
namespace {

constexpr int kMostFrames = 512;
constexpr int kMostEnds = 8;
// A capture whose first frames all read as nothing is no messy capture of a known protocol
// but an unknown one: looking on would cost every such signal a reading of all its frames.
constexpr int kMostFramesBeforeARun = 2;
// A lone mark no longer than this between two gaps is a stray pulse, not a frame.
constexpr int64_t kStrayPulseUs = 1500;
constexpr int64_t kMostDurations = 2 * kMostFrames + 2;

// The signal without its stray pulses, each merged with the gaps around it into one gap, in
// `buffer`; the signal itself where it has none, or is longer than the buffer.
Signal WithoutStrayPulses(const Signal& signal, int32_t (&buffer)[kMostDurations], bool& any) {
  any = false;
  if (signal.count > kMostDurations) return signal;
  // Few marks follow a gap, so that is asked first.
  const auto stray = [&signal](int64_t i) {
    return Signal::IsMark(i) && i > 0 && signal.At(i - 1) >= kFrameGapUs && i + 1 < signal.count &&
           signal.At(i) <= kStrayPulseUs && signal.At(i + 1) >= kFrameGapUs;
  };
  int64_t first = 2;
  while (first < signal.count && !stray(first)) first += 2;
  if (first >= signal.count) return signal;
  Signal out = signal;
  out.durations = buffer;
  int64_t n = 0;
  for (int64_t i = 0; i < signal.count; ++i) {
    if (i < first || !stray(i)) {
      buffer[n++] = static_cast<int32_t>(signal.At(i));
      continue;
    }
    // Three durations of at most 2^31 - 1 each, kept within what a duration holds.
    const int64_t gap = signal.At(i - 1) + signal.At(i) + signal.At(i + 1);
    buffer[n - 1] = static_cast<int32_t>(gap < INT32_MAX ? gap : INT32_MAX);
    if (i < signal.onceCount) out.onceCount -= 2;
    ++i;
    any = true;
  }
  out.count = n;
  if (out.onceCount < 0) out.onceCount = 0;
  return out;
}

// Where each frame starts; at most kMostFrames, the last running to the signal's end.
int FrameStarts(const Signal& signal, int64_t (&starts)[kMostFrames]) {
  int n = 0;
  starts[n++] = 0;
  for (int64_t i = 1; i + 1 < signal.count && n < kMostFrames; i += 2) {
    if (signal.At(i) >= kFrameGapUs) starts[n++] = i + 1;
  }
  return n;
}

// Durations [begin, end) of the signal as a capture of their own, sent once.
Signal Part(const Signal& signal, int64_t begin, int64_t end) {
  Signal part;
  part.durations = signal.durations + begin;
  part.count = end - begin;
  part.onceCount = part.count;
  part.carrierHz = signal.carrierHz;
  return part;
}

// Adds `end` to the ends, longest first, each once.
void AddEnd(int64_t end, int64_t (&ends)[kMostEnds], int& n) {
  int k = 0;
  while (k < n && ends[k] > end) ++k;
  if ((k < n && ends[k] == end) || k >= kMostEnds || end <= 0) return;
  if (n < kMostEnds) ++n;
  for (int j = n - 1; j > k; --j) ends[j] = ends[j - 1];
  ends[k] = end;
}

// The rows of a family whose first frame may open at `at`, whose head is `head`: one check
// for each class of rows that open alike. Bit k: row k.
uint64_t OpenAt(const Family& family, const Signal& signal, const SignalHead& head, int64_t at) {
  const auto opens = [&](const RowGate& g, int64_t start) {
    return LeadInFits(g, signal, start) && LeadOutLongEnough(g, signal, start);
  };
  uint64_t open = 0;
  for (uint64_t c = family.ClassesAt(head, 0); c != 0; c &= c - 1) {
    const OpeningClass& k = family.classes[std::countr_zero(c)];
    if (opens(k.gate, at)) open |= k.rows;
  }
  if (signal.count - at < 4 || head.first[0] >= family.strayBelow) return open;
  for (uint64_t c = family.ClassesAt(head, 2); c != 0; c &= c - 1) {
    const OpeningClass& k = family.classes[std::countr_zero(c)];
    if (head.first[0] < k.gate.strayBelow && opens(k.gate, at + 2)) open |= k.rows;
  }
  return open;
}

// Where the leading frames from `begin` that some row reads end, longest first, each once.
// Only candidates: a run is what a whole decode of it says, so shared readings may be used.
// Without `memo`, every row is read in full, knowing nothing of its shape. With shortcuts,
// `stuckHere` gets the rows found stuck in their first frame from `begin`.
int LeadingEnds(const Signal& signal, int64_t begin, SymbolMemo* memo, int64_t (&ends)[kMostEnds],
                const UnreadFirstFrames* unread, UnreadFirstFrames& stuckHere) {
  int n = 0;
  Match m;
  const std::span<const Family* const> families = Families();
  if (memo == nullptr) {
    static constexpr FrameShape kNothingKnown{};
    for (const Family* family : families) {
      for (const Protocol* row : family->rows) {
        if (MatchLeadingFrames(*row, kNothingKnown, signal, begin, m, nullptr)) {
          AddEnd(m.end - begin, ends, n);
        }
      }
    }
    return n;
  }
  // Only the families with a class whose lead-in bands hold the frame's head.
  const SignalHead head = SignalHead::Of(signal, begin);
  for (uint64_t opening = FamiliesOpening(head, signal.count - begin); opening != 0;
       opening &= opening - 1) {
    const auto f = static_cast<size_t>(std::countr_zero(opening));
    const Family& family = *families[f];
    for (uint64_t open = OpenAt(family, signal, head, begin); open != 0; open &= open - 1) {
      const auto k = static_cast<size_t>(std::countr_zero(open));
      const Protocol& row = *family.rows[k];
      RowOpening stuck = unread != nullptr ? unread->Of(f, k) : RowOpening{};
      // A frame whose bits disagree reads as none (a frame opens at a pair's mark).
      stuck.atStart =
          stuck.atStart || (begin % 2 == 0 && FirstFrameContradicts(family.shapes[k].first, row,
                                                                    family.shapes[k].early, signal,
                                                                    begin / 2, *memo));
      RowOpening now;
      if (MatchLeadingFrames(row, family.shapes[k], signal, begin, m, memo, stuck, &now)) {
        AddEnd(m.end - begin, ends, n);
      } else if (stuck.atStart || stuck.pastStray || now.atStart || now.pastStray) {
        stuckHere.Add(f, uint64_t{1} << k,
                      {stuck.atStart || now.atStart, stuck.pastStray || now.pastStray});
      }
    }
  }
  return n;
}

// The numbers a decode shows, by role.
void Shown(const Match& m, uint64_t (&numbers)[3]) {
  numbers[0] = numbers[1] = numbers[2] = ~uint64_t{0};
  for (size_t i = 0; i < m.row->params.size(); ++i) {
    const Role role = m.row->params[i].role;
    if (role <= Role::kCommand) numbers[static_cast<int>(role)] = m.values.value[i];
  }
}

// Names that differ only in a part's "{n}" are parts of one protocol.
bool SameProtocol(const char* a, const char* b) {
  for (; *a != '\0' && *a != '{' && *a == *b; ++a, ++b) {
  }
  return (*a == '\0' || *a == '{') && (*b == '\0' || *b == '{');
}

// A run that shows the numbers of one shown before, under its name or another part's (JVC's
// frames without their lead-in read as JVC{2}), is the same key again.
bool SameKey(const Match& a, const Match& b) {
  if (a.row == b.row) {
    for (size_t i = 0; i < a.row->params.size(); ++i) {
      if (a.values.value[i] != b.values.value[i]) return false;
    }
    return true;
  }
  if (!SameProtocol(a.row->name, b.row->name)) return false;
  uint64_t x[3], y[3];
  Shown(a, x);
  Shown(b, y);
  return x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
}

// Appends the decodes of one run that are not shown already, with where it begins (below
// zero: in a signal of its own); false when it has none. `justAny`: appends none, only tells
// whether it has any. `memo`: of the signal the run lies in, where it does, and `stuck`, the
// rows found stuck in their first frame from `begin`.
bool AddRun(const Signal& run, int64_t begin, RunDecode (&out)[kMostRunDecodes], int& count,
            Shortcuts shortcuts, bool justAny = false, const SymbolMemo* memo = nullptr,
            const UnreadFirstFrames* stuck = nullptr) {
  struct Adding {
    RunDecode (&out)[kMostRunDecodes];
    int& count;
    int64_t begin, end;
    bool justAny;
    bool any;
  } adding{out, count, begin, begin + run.count, justAny, false};
  const int before = count;
  EachDecode(
      run,
      [](void* context, const Match& m, int32_t row) {
        Adding& a = *static_cast<Adding*>(context);
        a.any = true;
        if (a.justAny) return false;
        bool shown = false;
        for (int k = 0; k < a.count && !shown; ++k) shown = SameKey(a.out[k].match, m);
        if (!shown && a.count < kMostRunDecodes) {
          a.out[a.count++] = RunDecode{.match = m, .begin = a.begin, .end = a.end, .row = row};
        }
        return true;
      },
      &adding, shortcuts, begin >= 0 && begin % 2 == 0 ? memo : nullptr, begin / 2,
      begin >= 0 ? stuck : nullptr);
  if (count == before + 1) out[before].alone = true;
  return adding.any;
}

// A frame that no row reads, told of by the decode before it (or the first, for frames before
// any): an odd repeat where it opens with the mark that decode's run opens with.
void TellOf(const Signal& signal, int64_t frame, int64_t runStart, RunDecode* before,
            int32_t& unplaced) {
  if (before == nullptr) {
    ++unplaced;
    return;
  }
  const int64_t mark = signal.At(frame), opening = signal.At(runStart);
  const int64_t diff = mark > opening ? mark - opening : opening - mark;
  if (4 * diff <= opening) {
    before->match.oddRepeat = true;
  } else {
    ++before->otherFrames;
  }
}

// The repeat part as the sender sends it, again and again, read from another point of its
// cycle: a learner that cut it right after a protocol's lead-in stores "data, lead-in".
// Tried at its first long spaces (twice the median or more): the once part, the repeat part
// from there on, then the whole repeat part.
// Such a learner stores no once part, or the lead-in alone.
bool MayBeCut(const Signal& signal) {
  const int64_t once = signal.onceCount, length = signal.count - once;
  return once <= 4 && length >= 4 && signal.count <= kMostDurations;
}

int CyclicDecodes(const Signal& signal, RunDecode (&out)[kMostRunDecodes], Shortcuts shortcuts) {
  constexpr int kMostTurns = 2;
  const int64_t once = signal.onceCount, length = signal.count - once;
  if (!MayBeCut(signal)) return 0;
  int64_t spaces[kMostDurations / 2];
  int64_t n = 0;
  for (int64_t i = once + 1; i < signal.count; i += 2) spaces[n++] = signal.At(i);
  std::nth_element(spaces, spaces + n / 2, spaces + n);
  const int64_t median = spaces[n / 2];
  int32_t buffer[2 * kMostDurations];
  int count = 0, turns = 0;
  // From right after such a space, or from the mark before it, whose space is a lead-in's.
  const auto longSpace = [&](int64_t i) {
    return i > 0 && i < length && signal.At(once + i) >= 2 * median;
  };
  for (int64_t k = 2; k + 2 <= length && turns < kMostTurns && count == 0; k += 2) {
    if (!longSpace(k - 1) && !longSpace(k + 1)) continue;
    ++turns;
    int64_t m = 0;
    for (int64_t i = 0; i < once; ++i) buffer[m++] = static_cast<int32_t>(signal.At(i));
    for (int64_t i = k; i < length; ++i) buffer[m++] = static_cast<int32_t>(signal.At(once + i));
    Signal turned;
    turned.durations = buffer;
    turned.onceCount = m;
    for (int64_t i = 0; i < length; ++i) buffer[m++] = static_cast<int32_t>(signal.At(once + i));
    turned.count = m;
    turned.carrierHz = signal.carrierHz;
    AddRun(turned, -1, out, count, shortcuts);
  }
  return count;
}

}  // namespace

bool MayHoldRuns(const Signal& signal) {
  if (MayBeCut(signal)) return true;
  // A second frame starts past a gap; a stray pulse, too, lies between two.
  for (int64_t i = 1; i + 1 < signal.count; i += 2) {
    if (signal.At(i) >= kFrameGapUs) return true;
  }
  return false;
}

namespace {

// The decode a call before found as the only one of its run: its row over that run again.
// Its memo is on its own frame, off that of the runs' reading.
[[gnu::noinline]] bool ReadResumed(const Signal& signal, const RunResume& resume, RunDecode& out) {
  if (resume.begin < 0 || resume.begin % 2 != 0 || resume.end <= resume.begin ||
      resume.end > signal.count) {
    return false;
  }
  // The call before found it shown, so its row is read alone: no hide rule is asked again.
  const Protocol* row = RowAt(resume.row);
  const Signal part = Part(signal, resume.begin, resume.end);
  Match m;
  SymbolMemo memo(part);
  if (row == nullptr || !MatchRow(*row, ShapeAt(resume.row), part, m, &memo)) return false;
  out = RunDecode{
      .match = m, .begin = resume.begin, .end = resume.end, .row = resume.row, .alone = true};
  return true;
}

// RunDecodes, or with `resume` its last decode again, then the frames after it: every decode
// after it is one shown before and only stands for its frames.
// `memo`: of the captured signal, what it has read already read on; taken over for the signal
// without its stray pulses where there are any.
int ReadRuns(const Signal& captured, RunDecode (&out)[kMostRunDecodes],
             const UnreadFirstFrames* unread, Shortcuts shortcuts, const RunResume* resume,
             SymbolMemo& memo) {
  if (resume == nullptr) {
    if (const int n = CyclicDecodes(captured, out, shortcuts); n > 0) return n;
  }
  int32_t buffer[kMostDurations];
  bool strays = false;
  const Signal stripped = WithoutStrayPulses(captured, buffer, strays);
  // The captured signal itself where it is read as it stands, so that its memo serves.
  const Signal& signal = strays ? stripped : captured;
  if (strays) memo.StartOver(stripped);
  int64_t starts[kMostFrames];
  const int frames = FrameStarts(signal, starts);
  // One frame as captured is what the whole signal's rows have read already.
  if (frames == 1 && !strays) return 0;
  int count = 0;
  int32_t unplaced = 0;
  RunDecode* last = nullptr;
  int64_t lastStart = 0;
  int64_t begin = 0;
  if (resume != nullptr) {
    if (!ReadResumed(signal, *resume, out[0])) return 0;
    count = 1;
    last = &out[0];
    lastStart = resume->begin;
    begin = resume->end + resume->end % 2;
  }
  int f = 0;  // the first frame start past `begin`
  int fruitless = 0;
  // A run may end where no gap would split: the next one is looked for right there.
  while (begin + 1 < signal.count) {
    while (f < frames && starts[f] <= begin) ++f;
    int64_t ends[kMostEnds];
    // The whole signal's reading read these very frames, where no stray pulse was taken out.
    UnreadFirstFrames stuckHere;
    const int n = LeadingEnds(signal, begin, shortcuts == Shortcuts::kAll ? &memo : nullptr, ends,
                              begin == 0 && !strays ? unread : nullptr, stuckHere);
    int64_t runEnd = -1;
    const int before = count;
    for (int k = 0; k < n && runEnd < 0; ++k) {
      // So has the whole of it.
      const bool whole = begin == 0 && ends[k] == signal.count && !strays;
      if (whole) continue;
      const Signal run = Part(signal, begin, begin + ends[k]);
      // Resuming, a run after the decode's only tells whether it has any decodes: none of
      // them is shown.
      if (AddRun(run, begin, out, count, shortcuts, resume != nullptr, &memo, &stuckHere)) {
        runEnd = begin + ends[k];
      }
    }
    if (runEnd < 0) {
      TellOf(signal, begin, lastStart, last, unplaced);
      begin = f < frames ? starts[f] : signal.count;
      if (count == 0 && ++fruitless >= kMostFramesBeforeARun) return 0;
      continue;
    }
    // A run shown already still stands for its frames.
    if (count > before) {
      last = &out[before];
      lastStart = begin;
    }
    begin = runEnd + runEnd % 2;  // a frame opens with a mark
  }
  if (count > 0 && resume == nullptr) {
    out[0].otherFrames += unplaced;
    out[0].strayPulse = strays;
  }
  return count;
}

// A memo of a signal is large: one held only where no caller gives one keeps it off their
// frames.
[[gnu::noinline]] int RunDecodesOwnMemo(const Signal& captured, RunDecode (&out)[kMostRunDecodes],
                                        const UnreadFirstFrames* unread, Shortcuts shortcuts) {
  SymbolMemo own(captured);
  return ReadRuns(captured, out, unread, shortcuts, nullptr, own);
}

}  // namespace

int RunDecodes(const Signal& captured, RunDecode (&out)[kMostRunDecodes],
               const UnreadFirstFrames* unread, Shortcuts shortcuts, SymbolMemo* memo) {
  if (memo == nullptr || &memo->signal() != &captured) {
    return RunDecodesOwnMemo(captured, out, unread, shortcuts);
  }
  return ReadRuns(captured, out, unread, shortcuts, nullptr, *memo);
}

bool RunDecodeFrom(const Signal& signal, const RunResume& resume, RunDecode& out) {
  RunDecodeRoom room;
  SymbolMemo memo(signal);
  if (ReadRuns(signal, room.runs, nullptr, Shortcuts::kAll, &resume, memo) != 1) return false;
  out = room.runs[0];
  return true;
}

}  // namespace irproto

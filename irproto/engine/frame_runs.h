// Decodes of runs of frames, for a capture that no row reads whole: a good frame among odd
// repeats, a cut-off or spoiled frame, two codes that alternate. A run decodes exactly as a
// capture of just its frames would, so nothing here is more lenient than a whole decode.
#ifndef IRPROTO_ENGINE_FRAME_RUNS_H
#define IRPROTO_ENGINE_FRAME_RUNS_H

#include <cstdint>
#include <type_traits>

#include "irproto/engine/match.h"
#include "irproto/engine/signal.h"
#include "irproto/engine/symbol_memo.h"

namespace irproto {

inline constexpr int kMostRunDecodes = 8;

struct RunDecode {
  Match match;
  int32_t otherFrames = 0;  // frames that no row reads, told of here
  bool strayPulse = false;  // the capture held lone short pulses between frames, passed over
  // Where it was read: the run's durations (begin below zero: not from a run that one could
  // read again there), its row's place as NextDecode numbers rows, and whether it is the only
  // decode shown of its run.
  int64_t begin = -1;
  int64_t end = -1;
  int32_t row = -1;
  bool alone = false;
};

// Room for RunDecodes' decodes, left unset, as most captures of several frames give none:
// each one given is set whole.
union RunDecodeRoom {
  static_assert(std::is_trivially_copyable_v<RunDecode> &&
                std::is_trivially_destructible_v<RunDecode>);
  RunDecodeRoom() {}
  RunDecode runs[kMostRunDecodes];
};

// A decode found before, read again from its run alone: RunDecodes' `begin`, `end` and `row`
// for the last decode it showed, where it was the only one shown of its run.
struct RunResume {
  int64_t begin = 0;
  int64_t end = 0;
  int32_t row = 0;
};

// The rows whose first frame the whole signal's reading found unreadable, by family (as
// Families() orders them): bit k, row k, at the signal's start and past a stray pulse.
// Set up family by family as rows fail, since most scans see few fail.
class UnreadFirstFrames {
 public:
  void Add(size_t f, uint64_t rows, const RowOpening& stuck) {
    if (f >= kMostFamilies) return;
    const uint32_t bit = uint32_t{1} << f;
    if ((touched_ & bit) == 0) {
      touched_ |= bit;
      atStart_[f] = pastStray_[f] = 0;
    }
    if (stuck.atStart) atStart_[f] |= rows;
    if (stuck.pastStray) pastStray_[f] |= rows;
  }
  RowOpening Of(size_t f, size_t k) const {
    if (f >= kMostFamilies || (touched_ >> f & 1) == 0) return {};
    return {(atStart_[f] >> k & 1) != 0, (pastStray_[f] >> k & 1) != 0};
  }

 private:
  uint32_t touched_ = 0;  // bit f: family f's entries are set
  uint64_t atStart_[kMostFamilies];
  uint64_t pastStray_[kMostFamilies];
};

// False where the signal holds no runs of frames for RunDecodes to find: one frame, which the
// rows have read whole, and a repeat part that no learner cut in its frame.
bool MayHoldRuns(const Signal& signal);

// The visible decodes of the signal's runs of frames, in order, each shown once: how many.
// `unread`, where the whole signal was read already, spares reading those first frames again.
// Shortcuts::kNone reads every row's leading frames in full, for tests.
// `memo`: the whole signal's readings so far, of this very signal, to read on with.
int RunDecodes(const Signal& signal, RunDecode (&out)[kMostRunDecodes],
               const UnreadFirstFrames* unread = nullptr, Shortcuts shortcuts = Shortcuts::kAll,
               SymbolMemo* memo = nullptr);
// That last decode again, as RunDecodes describes it: its row read over its run alone, and the
// frames after the run for what they tell of it. The runs before it are not needed, as none
// after it is new. False where it cannot be read.
bool RunDecodeFrom(const Signal& signal, const RunResume& resume, RunDecode& out);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_FRAME_RUNS_H

// Decodes of runs of frames, for a capture that no row reads whole: a good frame among odd
// repeats, a cut-off or spoiled frame, two codes that alternate. A run decodes exactly as a
// capture of just its frames would, so nothing here is more lenient than a whole decode.
#ifndef IRPROTO_ENGINE_FRAME_RUNS_H
#define IRPROTO_ENGINE_FRAME_RUNS_H

#include <cstdint>

#include "irproto/engine/match.h"
#include "irproto/engine/signal.h"

namespace irproto {

inline constexpr int kMostRunDecodes = 8;

struct RunDecode {
  Match match;
  int32_t otherFrames = 0;  // frames that no row reads, told of here
  bool strayPulse = false;  // the capture held lone short pulses between frames, passed over
};

// The rows whose first frame the whole signal's reading found unreadable, by family (as
// Families() orders them): bit k, row k, at the signal's start and past a stray pulse.
struct UnreadFirstFrames {
  static constexpr size_t kFamilies = 32;
  uint64_t atStart[kFamilies] = {};
  uint64_t pastStray[kFamilies] = {};
};

// False where the signal holds no runs of frames for RunDecodes to find: one frame, which the
// rows have read whole, and a repeat part that no learner cut in its frame.
bool MayHoldRuns(const Signal& signal);

// The visible decodes of the signal's runs of frames, in order, each shown once: how many.
// `unread`, where the whole signal was read already, spares reading those first frames again.
int RunDecodes(const Signal& signal, RunDecode (&out)[kMostRunDecodes],
               const UnreadFirstFrames* unread = nullptr);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_FRAME_RUNS_H

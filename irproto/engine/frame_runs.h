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

// The visible decodes of the signal's runs of frames, in order, each shown once: how many.
int RunDecodes(const Signal& signal, RunDecode (&out)[kMostRunDecodes]);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_FRAME_RUNS_H

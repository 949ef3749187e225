// A row's gate (frame_shape.h) held against a signal: its first frame, for the matcher to
// place, and all of it for the scan over the table, after the opening classes of a family.
#ifndef IRPROTO_ENGINE_ROW_GATE_H
#define IRPROTO_ENGINE_ROW_GATE_H

#include <cstdint>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/signal.h"
#include "irproto/protocol.h"

namespace irproto {

// Learners store 38 kHz whatever the remote sent, so that value says no more than none.
constexpr bool CarrierSaysNothing(int32_t hz) { return hz == 0 || hz == 38000; }

constexpr bool InCarrierWindow(const Carrier& c, int32_t hz) {
  return c.lowHz == 0 || (hz >= c.lowHz && hz <= c.highHz);
}

// Taken where no carrier decides it, as the row the carrier would pick by default.
constexpr bool TakenForUnknownCarrier(const Carrier& c, int32_t hz) {
  return c.whenUnknown && CarrierSaysNothing(hz) && !InCarrierWindow(c, hz);
}

// An unmodulated row fits only a capture that gives no carrier: a receiver that stores one,
// even a learner's default, needs a carrier to see the signal at all.
constexpr bool CarrierFits(const Carrier& c, int32_t hz) {
  if (c.nominalHz == 0 && c.lowHz == 0) return hz == 0;
  return InCarrierWindow(c, hz) || TakenForUnknownCarrier(c, hz);
}

inline constexpr int kLeadInBands = 64;

// Bands of 256 µs, the last open-ended: a lead-in level's window spans a few of them.
constexpr int LeadInBand(int64_t us) {
  return us <= 0                          ? 0
         : us >= (kLeadInBands - 1) * 256 ? kLeadInBands - 1
                                          : static_cast<int>(us >> 8);
}

// What every gate reads of a signal, read once for all of them.
struct SignalHead {
  int64_t first[4] = {};  // the first durations; past the end, never read
  uint8_t band[4] = {};   // their bands
  int32_t carrierHz = 0;

  // From `start` on: a frame's head, for runs of frames.
  static SignalHead Of(const Signal& signal, int64_t start = 0) {
    SignalHead h;
    for (int64_t i = 0; i < 4 && start + i < signal.count; ++i) h.first[i] = signal.At(start + i);
    for (int i = 0; i < 4; ++i) h.band[i] = static_cast<uint8_t>(LeadInBand(h.first[i]));
    h.carrierHz = signal.carrierHz;
    return h;
  }
};

// The first frame's lead-in from `start` (0, or 2 past a stray pulse) as the gate sees it.
inline bool LeadInFits(const RowGate& g, const Signal& signal, int64_t start) {
  for (int i = 0; i < g.levels; ++i) {
    // Past the end the walker finds the first frame cut off, which fails it.
    if (start + i >= signal.count) return false;
    const int64_t seen = signal.At(start + i);
    if (seen < g.low[i] || seen > g.high[i]) return false;
  }
  return true;
}

// The rest of the first frame from `start`: its lead-out and what follows it.
inline bool LeadOutFits(const RowGate& g, const Signal& signal, int64_t start) {
  if (g.leadOutIndex < 0) return true;
  const int64_t at = start + g.leadOutIndex;
  if (at >= signal.count) return false;
  // The first frame is all there is: no repeat, unless the repeat part holds it.
  if (at + 1 == signal.count) return !g.needsRepeat || signal.count > signal.onceCount;
  if (g.oneFrame || signal.At(at) < g.leadOutLeast) return false;
  // What follows is the next frame, as far as the signal goes.
  for (int i = 0; i < g.nextLevels && at + 1 + i < signal.count; ++i) {
    const int64_t seen = signal.At(at + 1 + i);
    if (seen < g.nextLow[i] || seen > g.nextHigh[i]) return false;
  }
  return true;
}

// The first frame's lead-out from `start` where the gate knows it, whatever follows it.
inline bool LeadOutLongEnough(const RowGate& g, const Signal& signal, int64_t start) {
  if (g.leadOutIndex < 0) return true;
  const int64_t at = start + g.leadOutIndex;
  return at < signal.count && (at + 1 == signal.count || signal.At(at) >= g.leadOutLeast);
}

inline bool FirstFrameFits(const RowGate& g, const Signal& signal, int64_t start) {
  return LeadInFits(g, signal, start) && LeadOutFits(g, signal, start);
}

// Rows of a family that open alike: their lead-in, first lead-out and what follows it, and
// when a first mark may be a stray pulse. One check of the opening stands for all of them.
struct OpeningClass {
  RowGate gate;       // of the first row; the others differ only in what the opening leaves out
  uint64_t rows = 0;  // bit k: the family's row k

  static constexpr bool SameOpening(const RowGate& a, const RowGate& b) {
    return a.OpensAs(b) && a.strayBelow == b.strayBelow && a.oneFrame == b.oneFrame &&
           a.needsRepeat == b.needsRepeat;
  }
  // LeadInFits for every row of the class, from the head.
  bool LeadInFitsAt(const SignalHead& head, int64_t count, int start) const {
    for (int i = 0; i < gate.levels; ++i) {
      if (start + i >= count || head.first[start + i] < gate.low[i] ||
          head.first[start + i] > gate.high[i])
        return false;
    }
    return true;
  }
  bool OpensAt(const SignalHead& head, const Signal& signal, int start) const {
    return LeadInFitsAt(head, signal.count, start) && LeadOutFits(gate, signal, start);
  }
};

// The rows of a family whose opening fits at the start, and past a stray pulse: bit k, row k.
struct Openings {
  uint64_t atStart = 0;
  uint64_t pastStray = 0;
};

}  // namespace irproto

#endif  // IRPROTO_ENGINE_ROW_GATE_H

// A row's first checks in a few words: its carrier, lead-in, first lead-out and the lead-in of
// the frame after, in whole µs. Every row meets them on every signal, so a family keeps them
// side by side, apart from the rows and their shapes.
#ifndef IRPROTO_ENGINE_ROW_GATE_H
#define IRPROTO_ENGINE_ROW_GATE_H

#include <cstdint>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/signal.h"

namespace irproto {

struct RowGate {
  int32_t low[kLeadInLevels] = {};
  int32_t high[kLeadInLevels] = {};
  int32_t nextLow[kLeadInLevels] = {};
  int32_t nextHigh[kLeadInLevels] = {};
  int32_t leadOutIndex = -1;  // below zero: where the first frame ends is not known
  int32_t leadOutLeast = 0;
  int32_t strayBelow = 0;
  int32_t carrierLowHz = 0;
  int32_t carrierHighHz = 0;
  uint8_t levels = 0;
  uint8_t nextLevels = 0;
  bool carrierWhenUnknown = false;
  bool noRepeat = false;
  bool oneFrame = false;
  bool needsRepeat = false;
};

namespace gate_detail {
constexpr int32_t Narrow(int64_t us) {
  return us > INT32_MAX ? INT32_MAX : us < INT32_MIN ? INT32_MIN : static_cast<int32_t>(us);
}
}  // namespace gate_detail

// The shape's own checks, no narrower.
constexpr RowGate GateOf(const FrameShape& shape) {
  using gate_detail::Narrow;
  RowGate g;
  for (int i = 0; i < kLeadInLevels; ++i) {
    g.low[i] = Narrow(shape.leadInLowUs[i]);
    g.high[i] = Narrow(shape.leadInHighUs[i]);
    g.nextLow[i] = Narrow(shape.nextLowUs[i]);
    g.nextHigh[i] = Narrow(shape.nextHighUs[i]);
  }
  g.leadOutIndex = shape.fixed ? shape.leadOutIndex : -1;
  g.leadOutLeast = Narrow(shape.leadOutLeastUs);
  g.strayBelow = Narrow(shape.strayPulseBelowUs);
  g.carrierLowHz = shape.carrierLowHz;
  g.carrierHighHz = shape.carrierHighHz;
  g.levels = shape.leadInLevels;
  g.nextLevels = shape.nextLevels;
  g.carrierWhenUnknown = shape.carrierWhenUnknown;
  g.noRepeat = shape.noRepeat;
  g.oneFrame = shape.oneFrame;
  g.needsRepeat = shape.needsRepeat;
  return g;
}

// What every gate reads of a signal, read once for all of them.
struct SignalHead {
  int64_t first[4] = {};  // the first durations; past the end, never read
  int32_t carrierHz = 0;
  bool carrierSaysNothing = false;  // none, or a learner's 38 kHz default

  static SignalHead Of(const Signal& signal) {
    SignalHead h;
    for (int64_t i = 0; i < 4 && i < signal.count; ++i) h.first[i] = signal.At(i);
    h.carrierHz = signal.carrierHz;
    h.carrierSaysNothing = signal.carrierHz == 0 || signal.carrierHz == 38000;
    return h;
  }
};

namespace gate_detail {
// The first frame from `start` (0, or 2 past a stray pulse) as the gate sees it.
inline bool FitsFrom(const RowGate& g, const SignalHead& head, const Signal& signal, int start) {
  for (int i = 0; i < g.levels; ++i) {
    if (start + i >= signal.count) return false;
    const int64_t seen = head.first[start + i];
    if (seen < g.low[i] || seen > g.high[i]) return false;
  }
  if (g.leadOutIndex < 0) return true;
  const int64_t at = start + g.leadOutIndex;
  if (at >= signal.count) return false;
  // The first frame is all there is: no repeat, unless the repeat part holds it.
  if (at + 1 == signal.count) return !g.needsRepeat || signal.count > signal.onceCount;
  if (g.oneFrame || signal.At(at) < g.leadOutLeast) return false;
  for (int i = 0; i < g.nextLevels && at + 1 + i < signal.count; ++i) {
    const int64_t seen = signal.At(at + 1 + i);
    if (seen < g.nextLow[i] || seen > g.nextHigh[i]) return false;
  }
  return true;
}
}  // namespace gate_detail

// Rows of a family that open alike: one check of the lead-in they share stands for all of them.
struct LeadInClass {
  uint8_t levels = 0;
  int32_t low[kLeadInLevels] = {};
  int32_t high[kLeadInLevels] = {};
  uint64_t rows = 0;  // bit k: the family's row k

  constexpr bool SameLeadIn(const RowGate& g) const {
    if (g.levels != levels) return false;
    for (int i = 0; i < levels; ++i) {
      if (g.low[i] != low[i] || g.high[i] != high[i]) return false;
    }
    return true;
  }
  // At the start, or past a stray pulse; the rows' own gates then tell which.
  bool MayFit(const SignalHead& head, int64_t count) const {
    return FitsAt(head, count, 0) || (count >= 4 && FitsAt(head, count, 2));
  }

 private:
  bool FitsAt(const SignalHead& head, int64_t count, int start) const {
    for (int i = 0; i < levels; ++i) {
      if (start + i >= count || head.first[start + i] < low[i] || head.first[start + i] > high[i])
        return false;
    }
    return true;
  }
};

// False only where the row is bound not to match; the signal has at least one pair.
inline bool GateOpens(const RowGate& g, const SignalHead& head, const Signal& signal) {
  if (g.noRepeat && signal.count > signal.onceCount) return false;
  const int32_t hz = head.carrierHz;
  if (g.carrierLowHz != 0 && (hz < g.carrierLowHz || hz > g.carrierHighHz) &&
      !(g.carrierWhenUnknown && head.carrierSaysNothing)) {
    return false;
  }
  return gate_detail::FitsFrom(g, head, signal, 0) ||
         (signal.count >= 4 && head.first[0] < g.strayBelow &&
          gate_detail::FitsFrom(g, head, signal, 2));
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_ROW_GATE_H

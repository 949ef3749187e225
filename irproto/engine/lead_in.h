// Whether a row can open a signal at all: its carrier, lead-in and first lead-out, checked
// before anything is read. Inline, since most rows fail it and a call would cost more.
#ifndef IRPROTO_ENGINE_LEAD_IN_H
#define IRPROTO_ENGINE_LEAD_IN_H

#include <cstdint>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/row_gate.h"
#include "irproto/engine/signal.h"
#include "irproto/protocol.h"

namespace irproto {

inline float ShortestMark(const Protocol& row, const FrameShape& shape) {
  return shape.shortestMarkUs >= 0 ? shape.shortestMarkUs : shape_detail::ShortestMark(row);
}

inline bool InCarrierWindow(const Protocol& row, int32_t carrierHz) {
  if (row.carrier.lowHz == 0) return true;
  return carrierHz >= row.carrier.lowHz && carrierHz <= row.carrier.highHz;
}

// Learners store 38 kHz whatever the remote sent, so that value says no more than none.
inline bool TakenForUnknownCarrier(const Protocol& row, int32_t carrierHz) {
  return row.carrier.whenUnknown && (carrierHz == 0 || carrierHz == 38000) &&
         !InCarrierWindow(row, carrierHz);
}

// Most rows fail here, before a bit is read: the lead-in must be the row's, and the first
// frame's lead-out must fall where the row puts it, and be long enough to end a frame.
inline bool FirstLeadOutFits(const FrameShape& shape, const Signal& signal, int64_t start) {
  return FirstFrameFits(shape.gate, signal, start);
}

// A stray pulse before the first frame, shorter than any the protocol sends, is passed over.
inline bool FitsAfterStrayPulse(const Protocol& row, const FrameShape& shape,
                                const Signal& signal) {
  return signal.count >= 4 && 2 * static_cast<float>(signal.At(0)) < ShortestMark(row, shape) &&
         FirstLeadOutFits(shape, signal, 2);
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_LEAD_IN_H

// Matching state rows against a signal, their checks, and rendering them back: one reader
// for every byte-array row, knowing nothing but what the rows say.
#ifndef IRPROTO_ENGINE_STATE_MATCH_H
#define IRPROTO_ENGINE_STATE_MATCH_H

#include <cstdint>
#include <span>

#include "irproto/engine/describe.h"
#include "irproto/engine/match.h"
#include "irproto/engine/signal.h"
#include "irproto/state_row.h"

namespace irproto {

struct StateDecode {
  const StateRow* row = nullptr;
  const StateForm* form = nullptr;
  uint8_t bytes[kMaxStateBytes] = {};
  int count = 0;  // the bytes of one copy
  int32_t dittos = 0;
};

// Bytes in one copy of a form.
int FormBytes(const StateForm& form);

// Whether the signal may be one of the row's messages at all: two comparisons.
bool GateOpens(const StateGate& gate, const Signal& signal);
// The first space past the first pair longer than `longest`, or the signal's end: worked out
// once for the rows of a scan, with the longest space any of them reads as a bit.
int64_t FirstLongSpace(const Signal& signal, int64_t longest);
// Whether that space lies among the first section's bits of every form of the row, so that
// none of them reads: most signals that open as a row's header are frames of other
// protocols, shorter than its first section.
bool FirstBitsCutShort(const StateGate& gate, int64_t longSpace);

// True when the whole signal reads as one of the row's forms, copies agreeing and every check
// holding.
bool MatchState(const StateRow& row, const Signal& signal, StateDecode& out);
// The same, for a row whose gate the caller has seen open.
bool MatchOpenState(const StateRow& row, const Signal& signal, StateDecode& out);

bool ChecksHold(std::span<const StateCheck> checks, const uint8_t* bytes, int count);
// Sets what the checks compute (checksums, complements, signatures), in their order.
void ApplyChecks(std::span<const StateCheck> checks, uint8_t* bytes, int count);

// The durations of a form sent with `bytes` (one copy's worth), at the row's centred timing,
// the last space `leadOut` long; returns how many were written, or -1 when `out` is short.
int64_t RenderState(const StateRow& row, const StateForm& form, const uint8_t* bytes,
                    int32_t leadOut, std::span<int32_t> out);

// "state=HEX" and the main settings, appended to the notes. `bits` below 8 * count: the state
// is a number of that many bits, right-aligned in the bytes.
void DescribeStateBytes(const StateMeaning& meaning, const uint8_t* bytes, int count, int bits,
                        Description& out);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_STATE_MATCH_H

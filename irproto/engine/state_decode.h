// State rows in the decoder's iteration: read after the IRP rows, each a position of its own,
// and the notes that make an IRP row's decode a state.
#ifndef IRPROTO_ENGINE_STATE_DECODE_H
#define IRPROTO_ENGINE_STATE_DECODE_H

#include <cstdint>
#include <span>

#include "irproto/engine/describe.h"
#include "irproto/engine/match.h"
#include "irproto/engine/signal.h"
#include "irproto/state_row.h"

namespace irproto {

// The table, in the order decodes are reported.
std::span<const StateRow* const> StateRows();
std::span<const StateGate> StateGates();  // by row, worked out with the table
int64_t StateFewestLevels();              // the fewest any gate takes
int64_t StateLongestBitSpace();           // the longest space any row reads as a bit
// Bit k: row k's gate may open on a first duration this long; at most 64 rows.
uint64_t StateRowsOpening(int64_t firstUs);
std::span<const StateView* const> StateViews();
const StateRow* FindStateRow(const char* name);

// The first visible state decode at state row `from` or after: the row after it, or -1. With
// `following`, the row of the visible decode after it (-1: none).
int32_t NextStateDescription(const Signal& signal, int32_t from, Description& out,
                             int32_t* following = nullptr);

// Where an IRP row has a state view, its decode's notes become the state.
void DescribeView(const Match& match, Description& out);

// The state an IRP row's decode stands for, in `bytes` (room for kViewBytes); returns its bits
// (0: the row has no view).
int StateOfView(const StateView& view, const Values& values, uint8_t* bytes);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_STATE_DECODE_H

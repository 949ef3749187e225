// Successive decodes of one signal: every row that matches and that no other match hides.
#ifndef IRPROTO_ENGINE_DECODER_H
#define IRPROTO_ENGINE_DECODER_H

#include <cstdint>

#include "irproto/engine/describe.h"
#include "irproto/engine/frame_runs.h"
#include "irproto/engine/match.h"
#include "irproto/engine/signal.h"
#include "irproto/engine/symbol_memo.h"

namespace irproto {

// The first visible decode from row `from` on; returns the row after it (the caller's next
// `from`), or -1 when there is none. With `following`, also looks on for the visible decode
// after it and gives its row (-1: none), so that the next call can start right there.
// With `unread`, the rows found stuck in their first frame are added to it; with `memo` (of
// this very signal), the readings are made there, for the caller to read on with.
int32_t NextDecode(const Signal& signal, int32_t from, Match& out,
                   Shortcuts shortcuts = Shortcuts::kAll, int32_t* following = nullptr,
                   UnreadFirstFrames* unread = nullptr, SymbolMemo* memo = nullptr);

// Every visible decode of the signal in order, as NextDecode finds them one call after another,
// each handed to `visit` with its row's place (NextDecode's `from` for it) until it returns
// false; one reading of the signal serves them all. With `within`, the signal is a run of the
// frames that memo read, from pair `atPair` on, and its readings are taken from there; with
// `stuck`, the rows found stuck in their first frame there are passed over.
void EachDecode(const Signal& signal, bool (*visit)(void* context, const Match& m, int32_t row),
                void* context, Shortcuts shortcuts = Shortcuts::kAll,
                const SymbolMemo* within = nullptr, int64_t atPair = 0,
                const UnreadFirstFrames* stuck = nullptr);

// The same decodes as text; when no row decodes the signal at all, one last that describes it.
int32_t NextDescription(const Signal& signal, int32_t from, Description& out,
                        int32_t* following = nullptr);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_DECODER_H

// Matching one protocol row against one signal.
#ifndef IRPROTO_ENGINE_MATCH_H
#define IRPROTO_ENGINE_MATCH_H

#include <cstdint>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/frame_walker.h"
#include "irproto/engine/signal.h"
#include "irproto/protocol.h"

namespace irproto {

// Started afresh for each row tried (StartMatch, in the matcher).
struct Match {
  const Protocol* row = nullptr;
  Values values;
  int32_t repeats = 0;          // repeat frames seen, counting a repeat part as sent again
  bool partial = false;         // the capture ends inside a frame
  bool carrierUnknown = false;  // taken without the carrier that would decide it
  int64_t end = 0;              // the index past the last frame read
  bool oddRepeat = false;       // frames followed that open as its own but read as nothing
};

enum class MatchSpan : uint8_t { kWhole, kLeading };

// kNone reads every row in full, so tests can hold the shortcuts to the same decodes.
enum class Shortcuts : uint8_t { kAll, kNone };

// True when the whole signal reads as `row`: its intro, then its repeats, every field
// consistent across frames and every check passed.
// `shape` is the row's, from the registry.
bool MatchRow(const Protocol& row, const FrameShape& shape, const Signal& signal, Match& out);
// The same, sharing symbols already read from this signal by rows that read them alike.
bool MatchRow(const Protocol& row, const FrameShape& shape, const Signal& signal, Match& out,
              SymbolMemo* memo);
// Where a row's gate holds: at the signal's start, and past a stray pulse that opens it.
struct RowOpening {
  bool atStart = false;
  bool pastStray = false;
};
// The same, for a row whose gate, carrier included, the caller has checked already. With
// `stuck`, the starts at which a row that does not match failed before its first frame ended.
bool MatchRow(const Protocol& row, const FrameShape& shape, const Signal& signal, Match& out,
              SymbolMemo* memo, const RowOpening& known, RowOpening* stuck = nullptr);
// As many frames from `from` (a mark) as read as `row`, its intro at least, stopping before
// the first that does not; `out.end` is where they end. Only the first frame gates them,
// since anything may follow. `stuck`: the starts where the whole signal's reading found the
// row stuck in its first frame, passed over. With `stuckNow`, where it failed before its first
// frame ended this time, for no match.
bool MatchLeadingFrames(const Protocol& row, const FrameShape& shape, const Signal& signal,
                        int64_t from, Match& out, SymbolMemo* memo, const RowOpening& stuck = {},
                        RowOpening* stuckNow = nullptr);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_MATCH_H

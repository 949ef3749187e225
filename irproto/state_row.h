// A state protocol: air conditioners, heaters and fans send their whole state (power, mode,
// temperature, fan) as one message of many bytes with a checksum. A row of this kind says how
// the bytes are sent (sections with their headers and gaps, bit order, copies), which forms
// its lengths may take, what every valid message satisfies (named checks over byte ranges),
// and beside that, what the main fields mean. Families that IRP can say are IRP rows; for those
// a state view says which of their parameters make the state.
#ifndef IRPROTO_STATE_ROW_H
#define IRPROTO_STATE_ROW_H

#include <cstdint>
#include <span>

#include "irproto/protocol.h"

namespace irproto {

inline constexpr int kMaxStateBytes = 56;
inline constexpr int kMaxCheckSpans = 4;

// Durations in µs, centred where real captures put them rather than on the nominal values.
struct StateTiming {
  int32_t headerMark = 0;  // 0: sections start with their first bit
  int32_t headerSpace = 0;
  int32_t bitMark = 0;
  int32_t zeroSpace = 0;
  int32_t oneSpace = 0;
  int32_t sectionGap = 0;   // the space after a section's stop mark, before the next section
  int32_t copyGap = 0;      // the same before a copy (0: as sectionGap)
  int32_t leadOut = 11250;  // the last space at least this long, or the capture ends
  float headerRelative = 0.2f;
  float bitRelative = 0.35f;
  BitOrder order = BitOrder::kLsbFirst;
};

// A section of a message: a header (where the row has one), bytes, and a few bits more that
// are always the same.
struct StateSection {
  uint8_t bytes = 0;
  bool header = true;
  uint8_t tailBits = 0;
  uint8_t tailValue = 0;  // as sent, first bit lowest
  int32_t gapBefore = 0;  // 0: the row's section gap
};

// Checks over byte ranges: a computed value must equal what sits at its place (kEqual: the
// value `start` under `mask`; kPairs: every odd byte of the range the complement of the one
// before it). Bits of the place that fall in a span are left out of it.
enum class CheckKind : uint8_t {
  kSum,         // start + bytes, mod 256
  kDifference,  // start - bytes, mod 256
  kXor,         // start ^ bytes
  kXorFolded,   // start ^ bytes, its two nibbles folded into one
  kNibbleSum,   // start + the nibbles a span's mask picks, mod 16
  kZeroCount,   // 255 - the number of 1 bits
  kEqual,
  kPairs,
};

struct ByteSpan {
  uint8_t first = 0;
  uint8_t last = 0;
  uint8_t mask = 0xFF;
};

// Where a computed value sits: up to two bit groups, the first holding its lowest bits.
struct Place {
  uint8_t byte = 0;
  uint8_t shift = 0;
  uint8_t width = 0;  // 0: no such group
};

struct StateCheck {
  CheckKind kind = CheckKind::kSum;
  ByteSpan spans[kMaxCheckSpans] = {};
  uint8_t spanCount = 0;
  int32_t start = 0;
  Place at[2] = {};
  uint8_t every = 0;      // applied again every this many bytes, while the message has them
  bool reversed = false;  // over the bytes read in the opposite bit order (whole-byte places)
};

constexpr StateCheck Sum(int first, int last, int at, int start = 0) {
  StateCheck c{.kind = CheckKind::kSum, .spanCount = 1, .start = start};
  c.spans[0] = {static_cast<uint8_t>(first), static_cast<uint8_t>(last)};
  c.at[0] = {static_cast<uint8_t>(at), 0, 8};
  return c;
}
constexpr StateCheck Difference(int first, int last, int at, int start) {
  StateCheck c = Sum(first, last, at, start);
  c.kind = CheckKind::kDifference;
  return c;
}
constexpr StateCheck Xor(int first, int last, int at) {
  StateCheck c = Sum(first, last, at);
  c.kind = CheckKind::kXor;
  return c;
}
constexpr StateCheck Signature(int byte, int value, int mask = 0xFF) {
  StateCheck c{.kind = CheckKind::kEqual, .spanCount = 1, .start = value};
  c.spans[0] = {static_cast<uint8_t>(byte), static_cast<uint8_t>(byte), static_cast<uint8_t>(mask)};
  return c;
}
constexpr StateCheck Pairs(int first, int last) {
  StateCheck c{.kind = CheckKind::kPairs, .spanCount = 1};
  c.spans[0] = {static_cast<uint8_t>(first), static_cast<uint8_t>(last)};
  return c;
}

// Shown only where byte `byte` under `mask` is `value` (mask 0: always).
struct StateWhen {
  uint8_t byte = 0;
  uint8_t mask = 0;
  uint8_t value = 0;
};

// A main setting, printed as `label=value`, or bare where the label is empty: a value's name
// where `names` has one, else (value + offset) / divisor followed by `suffix`. Width 0 prints
// the label alone. The field's lowest bit is bit `shift` of `byte`; wider fields go on into
// the byte before it.
struct StateField {
  const char* label = "";
  uint8_t byte = 0;
  uint8_t shift = 0;
  uint8_t width = 0;
  std::span<const char* const> names = {};
  int16_t offset = 0;
  uint8_t divisor = 1;
  const char* suffix = "";
  StateWhen when = {};
};

// A message that means one fixed command: `length` bytes from byte `at` are compared.
struct StateCommand {
  const char* name;
  uint8_t bytes[8];
  uint8_t length;
  uint8_t at = 0;
};

// What the decode line says of a message: its fields only where `fieldsWhen` (a kEqual check)
// holds, and a fixed command's name where one matches.
struct StateMeaning {
  std::span<const StateField> fields = {};
  std::span<const StateCommand> commands = {};
  std::span<const StateCheck> fieldsWhen = {};
};

// Where a decode that is a frame of another kind shows its numbers; -1: not shown.
struct StateRoles {
  int8_t device = -1;
  int8_t subdevice = -1;
  int8_t command = -1;
  bool reversed = false;  // the bytes read in the opposite order to the row's
};

// One length a row's messages take.
struct StateForm {
  std::span<const StateSection> sections;
  std::span<const StateCheck> checks = {};
  StateMeaning meaning = {};
  uint8_t copies = 1;
  bool complementedCopy = false;  // the second copy is the first's complement
  bool showsPairsOnce = false;    // the state leaves out the complements of kPairs checks
};

struct StateRow {
  const char* name;
  StateTiming timing;
  std::span<const StateForm> forms;
  std::span<const int32_t> leader = {};  // before the first section: marks > 0, spaces < 0
  std::span<const int32_t> footer = {};  // after the last stop mark
  std::span<const int32_t> ditto = {};   // a repeat frame that may follow, again and again
  StateRoles roles = {};
  std::span<const char* const> hides = {};  // state rows of this name that a decode hides
};

struct LevelWindow {
  int64_t low;
  int64_t high;
};

// Gaps between sections and copies vary far more than bits do (a fifth long is common), and
// nothing else of a message is as long, so they are read loosely.
constexpr LevelWindow GapWindowOf(int32_t nominal) {
  const int64_t n = nominal < 0 ? -int64_t{nominal} : nominal;
  return {(n * 6 + 9) / 10, n * 5 / 2};
}

// The window a level of `nominal` µs is read in: receivers move levels by up to ~100 µs
// whatever their length; a level of 10 ms or more is a gap.
constexpr LevelWindow WindowOf(int32_t nominal, float relative) {
  const int64_t n = nominal < 0 ? -int64_t{nominal} : nominal;
  if (n >= 10000) return GapWindowOf(nominal);
  const auto scaled = static_cast<int64_t>(relative * static_cast<float>(n));
  const int64_t w = scaled > 150 ? scaled : 150;
  return {n - w, n + w};
}

// What a row needs of a signal before it is read: a first level in its window, as many
// levels as its shortest form has bits, and its first section's bits with no space among them
// longer than a bit's: from level `bitsFrom` (the latest any form starts them at) up to level
// `bitsUntil` (the earliest any form ends them at), no space longer than `longestSpace`.
struct StateGate {
  LevelWindow first;
  int64_t fewest;
  int64_t bitsFrom = 0;
  int64_t bitsUntil = 0;
  int64_t longestSpace = 0;
};
constexpr StateGate GateOf(const StateRow& row) {
  const StateTiming& t = row.timing;
  const int32_t first = row.leader.empty() ? t.headerMark : row.leader[0];
  StateGate g{WindowOf(first, t.headerRelative), INT64_MAX};
  g.bitsUntil = INT64_MAX;
  const LevelWindow zero = WindowOf(t.zeroSpace, t.bitRelative);
  const LevelWindow one = WindowOf(t.oneSpace, t.bitRelative);
  g.longestSpace = zero.high > one.high ? zero.high : one.high;
  for (const StateForm& form : row.forms) {
    int64_t bytes = 0;
    for (const StateSection& s : form.sections) bytes += s.bytes;
    const int64_t levels = 16 * bytes * form.copies;
    if (levels < g.fewest) g.fewest = levels;
    if (form.sections.empty()) continue;
    const StateSection& s = form.sections[0];
    const int64_t from =
        static_cast<int64_t>(row.leader.size()) + (s.header && t.headerMark > 0 ? 2 : 0);
    const int64_t until = from + 2 * (8 * int64_t{s.bytes} + s.tailBits);
    if (from > g.bitsFrom) g.bitsFrom = from;
    if (until < g.bitsUntil) g.bitsUntil = until;
  }
  return g;
}

// A piece of the state of an IRP row: `width` bits of a parameter (or of `constant` where
// param is -1) from bit `shift`, in the family's bit order (`reversed`: the row's opposite).
struct StatePiece {
  int8_t param = -1;
  uint8_t width = 8;
  uint8_t shift = 0;
  uint64_t constant = 0;
  bool reversed = false;
};

// How an IRP row's decode shows as a state: the pieces appended, first bit highest.
struct StateView {
  const Protocol* row;
  std::span<const StatePiece> pieces;
  StateMeaning meaning = {};
};

// A view's state is one 64-bit number of at most eight bytes: its pieces, each narrower, fit
// in it, and each names a parameter a decode holds.
inline constexpr int kViewBytes = 8;
constexpr bool ViewFits(const StateView& view) {
  int bits = 0;
  for (const StatePiece& p : view.pieces) {
    if (p.width == 0 || p.width >= 64 || p.param >= kMaxParams) return false;
    bits += p.width;
  }
  return bits <= 8 * kViewBytes;
}

}  // namespace irproto

#endif  // IRPROTO_STATE_ROW_H

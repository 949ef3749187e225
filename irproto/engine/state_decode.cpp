/*
 * Scans the table of state rows for those a signal reads as, and turns a decode into a
 * description. NextStateDescription drives the scan: Find narrows the rows by first duration, gate
 * and first long space before the full match, then drops a decode that another matching row hides.
 * Positions passed in and out are row numbers, and a result is the row after the one found, so it
 * can be fed back as the next `from`. DescribeView takes a separate path for matches of IRP rows,
 * packing their parameters into state bytes through StateOfView and sharing the same byte
 * description.
 */
#include "irproto/engine/state_decode.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "irproto/engine/state_match.h"

namespace irproto {
namespace {

// Only the low `width` bits are kept: 0b0011 at width 4 becomes 0b1100.
uint64_t Reverse(uint64_t v, int width) {
  uint64_t r = 0;
  for (int i = 0; i < width; ++i) r |= ((v >> i) & 1) << (width - 1 - i);
  return r;
}

// A row that another matching row names in its hides is that row's lookalike, not a decode.
bool Hidden(const StateRow& row, const Signal& signal) {
  for (const StateRow* other : StateRows()) {
    for (const char* name : other->hides) {
      StateDecode d;
      // The name is compared first, so the costly full match runs only for rows that name this
      // one.
      if (std::strcmp(name, row.name) == 0 && MatchState(*other, signal, d)) return true;
    }
  }
  return false;
}

int32_t Find(const Signal& signal, int32_t from, StateDecode& out) {
  if (signal.count < StateFewestLevels()) return -1;
  const std::span<const StateRow* const> rows = StateRows();
  const std::span<const StateGate> gates = StateGates();
  int64_t longSpace = -1;  // worked out for the first row whose gate opens
  if (from < 0) from = 0;
  // Also keeps the shift by `from` below 64, as the table holds at most 64 rows.
  if (from >= static_cast<int32_t>(rows.size())) return -1;
  // Most rows, for most signals, open on another first duration.
  for (uint64_t open = StateRowsOpening(signal.At(0)) & ~uint64_t{0} << from; open != 0;
       open &= open - 1) {
    // Taking the lowest set bit first keeps the decodes in table order.
    const auto k = static_cast<size_t>(std::countr_zero(open));
    if (!GateOpens(gates[k], signal)) continue;
    if (longSpace < 0) longSpace = FirstLongSpace(signal, StateLongestBitSpace());
    if (FirstBitsCutShort(gates[k], longSpace)) continue;
    if (MatchOpenState(*rows[k], signal, out) && !Hidden(*rows[k], signal)) {
      return static_cast<int32_t>(k) + 1;
    }
  }
  return -1;
}

bool InPairs(const StateForm& form, int byte) {
  for (const StateCheck& c : form.checks) {
    const ByteSpan& s = c.spans[0];
    // Within a pair span the bytes at odd offsets from its first are the complements: for a span 3
    // to 6, bytes 4 and 6.
    if (c.kind == CheckKind::kPairs && byte > s.first && byte <= s.last &&
        (byte - s.first) % 2 == 1) {
      return true;
    }
  }
  return false;
}

int32_t RoleValue(const StateDecode& d, int8_t byte) {
  // A role the row lacks, or one past the end of this form, is given as -1.
  if (byte < 0 || byte >= d.count) return -1;
  const uint8_t v = d.bytes[byte];
  return static_cast<int32_t>(d.row->roles.reversed ? Reverse(v, 8) : v);
}

void Describe(const StateDecode& d, Description& out) {
  out.Clear();
  size_t n = 0;
  for (; n + 1 < kTextSize && d.row->name[n] != '\0'; ++n) out.protocol[n] = d.row->name[n];
  out.protocol[n] = '\0';
  out.device = RoleValue(d, d.row->roles.device);
  out.subdevice = RoleValue(d, d.row->roles.subdevice);
  out.command = RoleValue(d, d.row->roles.command);
  // A value-based family shows each byte once, without the complement sent after it.
  uint8_t shown[kMaxStateBytes];
  int count = 0;
  for (int b = 0; b < d.count; ++b) {
    if (!d.form->showsPairsOnce || !InPairs(*d.form, b)) shown[count++] = d.bytes[b];
  }
  DescribeStateBytes(d.form->meaning, shown, count, 8 * count, out);
}

}  // namespace

const StateRow* FindStateRow(const char* name) {
  for (const StateRow* row : StateRows()) {
    if (std::strcmp(row->name, name) == 0) return row;
  }
  return nullptr;
}

int32_t NextStateDescription(const Signal& signal, int32_t from, Description& out,
                             int32_t* following) {
  StateDecode d;
  const int32_t next = Find(signal, from, d);
  if (following != nullptr) {
    StateDecode after;
    // `next` is already the row after the first decode, so the second search starts there. Its
    // result is again one too far, hence the subtraction that gives the row itself.
    const int32_t afterNext = next >= 0 ? Find(signal, next, after) : -1;
    *following = afterNext >= 0 ? afterNext - 1 : -1;
  }
  if (next >= 0) Describe(d, out);
  return next;
}

// Pieces are joined with the first one highest, then written as a right-aligned big-endian number.
// A 4-bit 0xA followed by an 8-bit 0x5C gives 0xA5C: 12 bits, stored as the bytes 0A 5C.
int StateOfView(const StateView& view, const Values& values, uint8_t* bytes) {
  uint64_t state = 0;
  int bits = 0;
  for (const StatePiece& p : view.pieces) {
    const uint64_t mask = p.width >= 64 ? ~uint64_t{0} : (uint64_t{1} << p.width) - 1;
    uint64_t v = p.param >= 0 ? (values.value[p.param] >> p.shift) & mask : p.constant;
    if (p.reversed) v = Reverse(v, p.width);
    state = (state << p.width) | v;
    bits += p.width;
  }
  // The table's views fit (ViewFits); a wider one would still write no more than its room.
  const int count = std::min((bits + 7) / 8, kViewBytes);
  for (int b = 0; b < count; ++b) bytes[b] = static_cast<uint8_t>(state >> (8 * (count - 1 - b)));
  return bits;
}

void DescribeView(const Match& match, Description& out) {
  for (const StateView* view : StateViews()) {
    // The first view naming the match's row is used; without one, `out` stays as it was.
    if (view->row != match.row) continue;
    uint8_t bytes[kViewBytes];
    const int bits = StateOfView(*view, match.values, bytes);
    DescribeStateBytes(view->meaning, bytes, std::min((bits + 7) / 8, kViewBytes), bits, out);
    return;
  }
}

}  // namespace irproto

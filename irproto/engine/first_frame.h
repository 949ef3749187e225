// Rows whose first frame is bits of mark and space pairs at fixed places, some of them sent
// twice (a name's bits, or their complement, as NEC sends its command), fixed, or checked by a
// definition the frame's own fields decide: a frame whose bits disagree fails such a row where
// it reads them, after most of the frame is walked. The memo tells it at once, so that the row
// is not read from that start at all.
#ifndef IRPROTO_ENGINE_FIRST_FRAME_H
#define IRPROTO_ENGINE_FIRST_FRAME_H

#include <cstdint>
#include <span>

#include "irproto/engine/early_checks.h"
#include "irproto/engine/second_frame.h"
#include "irproto/engine/signal.h"
#include "irproto/engine/symbol_memo.h"
#include "irproto/protocol.h"

namespace irproto {

// Bit k of the frame is its k-th bit sent; the frame opens at its first pair.
struct FirstFrame {
  static constexpr int kMostDistances = 2;  // no row sends bits again at more
  bool usable = false;
  uint8_t coding = 0;  // of every bit
  uint8_t bits = 0;
  uint8_t distances = 0;
  // Bits that send again a bit sent distance[d] bits before them.
  uint8_t distance[kMostDistances] = {};
  uint64_t constant = 0;  // bit k: bit k is fixed, to its bit here
  uint64_t constantBits = 0;
  uint64_t same[kMostDistances] = {};     // bit k: bit k is bit k - distance[d]
  uint64_t flipped[kMostDistances] = {};  // bit k: bit k is its complement
  // The fields, so that a frame whose bits all read gives its names' values at once, for the
  // checks the walker makes where the frame ends. None where there are more.
  static constexpr int kMostFields = 8;
  struct Field {
    int8_t param = -1;
    uint8_t at = 0;  // its first bit
    uint8_t width = 0;
    uint8_t shift = 0;
    bool complement = false;
    bool msbFirst = false;
  };
  Field fields[kMostFields] = {};
  uint8_t fieldCount = 0;
  bool checksValues = false;
};

namespace first_frame_detail {

// The fields of the frame's bits, which follow its lead-in mark and space, as LayoutOf reads
// them; false where there are more than a frame's record holds.
constexpr bool FieldsOf(const Protocol& row, std::span<const Item> items, FirstFrame& f) {
  int at = 0;
  for (size_t i = 2; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.kind != ItemKind::kField && item.kind != ItemKind::kConstant) break;
    if (item.kind == ItemKind::kField) {
      if (f.fieldCount == FirstFrame::kMostFields) return false;
      f.fields[f.fieldCount++] = {static_cast<int8_t>(item.param),
                                  static_cast<uint8_t>(at),
                                  static_cast<uint8_t>(item.width),
                                  static_cast<uint8_t>(item.shift),
                                  item.complement,
                                  (row.order == BitOrder::kMsbFirst) != item.reversed};
    }
    at += item.width;
  }
  return true;
}

}  // namespace first_frame_detail

// The first frame, as the matcher reads it: the intro's, or the repeat's where there is none.
// Rows with an ending, whose first frame may be read as that, or with names the frames assign,
// are left alone.
constexpr FirstFrame FirstFrameOf(const Protocol& row) {
  using namespace second_frame_detail;
  FirstFrame f;
  if (!row.ending.empty() || row.variables != 0) return f;
  const std::span<const Item> list = row.intro.empty() ? row.repeat : row.intro;
  size_t length = 0;
  const Layout l = LayoutOf(row, list, length);
  if (!l.ok) return f;
  for (int k = 0; k < l.bits; ++k) {
    const Source& s = l.sources[k];
    if (s.param < 0) {
      f.constant |= uint64_t{1} << k;
      f.constantBits |= uint64_t{s.constantBit} << k;
      continue;
    }
    int m = k - 1;
    while (m >= 0 && (l.sources[m].param != s.param || l.sources[m].bit != s.bit)) --m;
    if (m < 0) continue;
    const auto distance = static_cast<uint8_t>(k - m);
    int d = 0;
    while (d < f.distances && f.distance[d] != distance) ++d;
    if (d == FirstFrame::kMostDistances) continue;  // told by the walk alone
    if (d == f.distances) f.distance[f.distances++] = distance;
    (l.sources[m].complement == s.complement ? f.same[d] : f.flipped[d]) |= uint64_t{1} << k;
  }
  f.coding = l.coding;
  f.bits = static_cast<uint8_t>(l.bits);
  f.checksValues = row.defined != 0 && first_frame_detail::FieldsOf(row, list, f);
  f.usable = f.constant != 0 || f.distances != 0 || f.checksValues;
  return f;
}

// The walker's checks where a frame ends, on the values its bits give: false where a name's
// bit disagrees with itself, or a definition whose names are read whole disagrees.
inline bool FirstFrameChecksHold(const FirstFrame& f, const Protocol& row, const EarlyChecks& early,
                                 uint64_t bits) {
  Values values;
  for (int i = 0; i < f.fieldCount; ++i) {
    const FirstFrame::Field& field = f.fields[i];
    const uint64_t mask = MaskOf(field.width);
    uint64_t v = bits >> field.at & mask;
    if (field.msbFirst) v = ReverseBits(v, field.width);
    if (field.complement) v = ~v & mask;
    const uint64_t place = mask << field.shift;
    uint64_t& value = values.value[field.param];
    uint64_t& known = values.known[field.param];
    if ((known & place & (value ^ v << field.shift)) != 0) return false;
    value = (value & ~place) | v << field.shift;
    known |= place;
  }
  return early.Hold(row, values);
}

// True only where the row's first frame fails from pair `start`: a bit that reads as a closed
// symbol, which the walker takes exactly as the memo has it, differs from the bit it sends
// again or from its fixed bit, or every bit reads and the checks where the frame ends fail.
// The walker reads these pairs anyway, so they are read here.
inline bool FirstFrameContradicts(const FirstFrame& f, const Protocol& row,
                                  const EarlyChecks& early, const Signal& signal, int64_t start,
                                  SymbolMemo& memo) {
  if (!f.usable) return false;
  const int64_t first = start + 1, end = first + f.bits;
  if (end > SymbolMemo::kPairs || signal.count < 2 * end) return false;
  SymbolMemo::Slot* slot = memo.For(row, row.codings[f.coding]);
  if (slot == nullptr) return false;
  memo.Cover(*slot, end);
  if (slot->pairs < end) return false;
  const uint64_t closed = BitsAt(slot->closed, first, f.bits);
  const uint64_t bits = BitsAt(slot->bits, first, f.bits);
  uint64_t wrong = (bits ^ f.constantBits) & f.constant & closed;
  for (int d = 0; d < f.distances; ++d) {
    const int distance = f.distance[d];
    const uint64_t differ = bits ^ bits << distance;
    wrong |= ((differ & f.same[d]) | (~differ & f.flipped[d])) & closed & closed << distance;
  }
  if (wrong != 0) return true;
  // Every bit read, the frame's values are what the walker would take.
  return f.checksValues && closed == MaskOf(f.bits) && !FirstFrameChecksHold(f, row, early, bits);
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_FIRST_FRAME_H

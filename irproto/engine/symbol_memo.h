// What the pairs of one signal read as against a coding, worked out once per signal and
// shared by the rows that read them alike, with the readers that take runs of them at once.
#ifndef IRPROTO_ENGINE_SYMBOL_MEMO_H
#define IRPROTO_ENGINE_SYMBOL_MEMO_H

#include <bit>
#include <cstdint>

#include "irproto/engine/signal.h"
#include "irproto/protocol.h"

namespace irproto {

// Two symbol readings compare closed first (a symbol that leaves half a duration behind only
// fits where the coding lets neighbours merge), then by the nearer fit.
inline bool BetterReading(bool closed, float cost, bool bestClosed, float bestCost) {
  if (closed != bestClosed) return closed;
  return cost < bestCost;
}

// Symbols of a coding whose every symbol is one mark and one space, read once per signal and
// shared by every row that reads them the same way: most rows of a family differ only in how
// they group the same bits. It belongs to one signal; a walker without one reads everything.
class SymbolMemo {
 public:
  static constexpr int kPairs = 512;  // longer signals read the rest the slow way
  static constexpr int kWords = kPairs / 64;
  static constexpr int kSlots = 4;
  // Pairs read at once: a divisor of 64, so that a block never spans two words of bits.
  static constexpr int kBlockPairs = 64;
  static constexpr uint8_t kUnread = 0xFF;
  static constexpr uint8_t kNoSymbol = 0xFE;
  static constexpr uint8_t kOpen = 0x80;  // the space runs on into what follows

  // One way of reading: a coding at a unit and tolerance, its windows worked out once, and the
  // reading at each pair of the signal. For codings of one bit per symbol, the pairs that read
  // as closed symbols and their bits also as bit sets, so that a field of them is taken at once.
  struct Slot {
    const Coding* coding = nullptr;
    float unitUs = 0;
    Tolerance tolerance;
    float markUs[kMaxSymbols];
    float markWindow[kMaxSymbols];
    float spaceUs[kMaxSymbols];
    float spaceWindow[kMaxSymbols];
    // For codings of two symbols: the whole µs each one's mark and space fit, exactly as the
    // windows above judge them, so that most pairs read without floating point.
    int64_t markLo[2], markHi[2], spaceLo[2], spaceHi[2];
    int64_t total;  // the signal's pairs, up to kPairs
    int64_t pairs;  // read so far, from the first
    uint8_t readings[kPairs];
    // Bit p: pair p is a closed symbol; its bit; its bit again at kPairs - 1 - p, where fields
    // sent most significant bit first read in order. A word more, so reads may run past.
    uint64_t closed[kWords + 1];
    uint64_t bits[kWords + 1];
    uint64_t reversedBits[kWords + 1];
    int64_t before[kPairs + 1];  // µs of the pairs before pair p
    // The enclosing memo's slot of the same reading, whose pairs read as these.
    const Slot* source = nullptr;
  };

  // `within`: the memo of a signal whose pairs from pair `atPair` on are this one's (a run of
  // its frames): what it has read already is copied rather than read again.
  explicit SymbolMemo(const Signal& signal, const SymbolMemo* within = nullptr, int64_t atPair = 0)
      : signal_(&signal), within_(within), atPair_(atPair) {}

  // Forgets every reading, to read `signal` from its start.
  void StartOver(const Signal& signal) {
    signal_ = &signal;
    within_ = nullptr;
    atPair_ = 0;
    used_ = 0;
  }
  // The readings of `coding` as `row` reads it; nullptr once every slot holds others, since
  // a slot given up would be read again by the rows that shared it.
  Slot* For(const Protocol& row, const Coding& coding);
  const Signal& signal() const { return *signal_; }
  // Reads the slot's pairs at least up to `pairs` (or all there are).
  void Cover(Slot& slot, int64_t pairs) const {
    while (slot.pairs < pairs && slot.pairs < slot.total) ReadBlock(slot);
  }

 private:
  void Start(Slot& slot) const;
  void ReadBlock(Slot& slot) const;
  bool CopyBlock(Slot& slot) const;
  // The slot reading `coding` as `row` does: its place, or -1.
  int IndexOf(const Protocol& row, const Coding& coding) const;
  const Slot* Holding(const Protocol& row, const Coding& coding) const;

  const Signal* signal_;
  const SymbolMemo* within_;
  int64_t atPair_;
  Slot slots_[kSlots];
  int used_ = 0;
};

// The 64 bits of a bit set from bit `at` on, the first lowest.
inline uint64_t WordAt(const uint64_t* set, int64_t at) {
  const auto bit = static_cast<uint64_t>(at);
  const uint64_t word = bit >> 6, shift = bit & 63;
  // The next word's bits shifted in twice, so that a shift of zero takes none of them.
  return set[word] >> shift | (set[word + 1] << 1) << (63 - shift);
}

// `count` bits of a bit set from bit `at` on; count is 1 to 64.
inline uint64_t BitsAt(const uint64_t* set, int64_t at, int count) {
  return WordAt(set, at) & MaskOf(count);
}

// How many closed symbols follow one another from pair `p`, up to `limit` (at most 64), of
// the pairs read.
inline int ClosedRun(const SymbolMemo::Slot& slot, int64_t p, int limit) {
  if (p >= slot.pairs) return 0;
  // Bits past the pairs read are clear, so the run ends there.
  return std::countr_one(BitsAt(slot.closed, p, limit));
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_SYMBOL_MEMO_H

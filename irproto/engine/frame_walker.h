// Walks a row's items over the durations of a signal, reading fields as it goes.
#ifndef IRPROTO_ENGINE_FRAME_WALKER_H
#define IRPROTO_ENGINE_FRAME_WALKER_H

#include <cstdint>
#include <span>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/signal.h"
#include "irproto/protocol.h"

namespace irproto {

enum class WalkStatus : uint8_t { kOk, kMismatch, kTruncated };

struct Cursor {
  int64_t index = 0;
  int64_t used = 0;  // µs of the current duration already taken by earlier items
  int64_t time = 0;
  int64_t frameStart = 0;
  bool atFrameStart = true;
};

// Symbols of a coding whose every symbol is one mark and one space, read once per signal and
// shared by every row that reads them the same way: most rows of a family differ only in how
// they group the same bits. It belongs to one signal; a walker without one reads everything.
class SymbolMemo {
 public:
  static constexpr int kPairs = 512;  // longer signals read the rest the slow way
  static constexpr int kWords = kPairs / 64;
  static constexpr int kSlots = 4;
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
    int64_t pairs;  // read: the signal's, up to kPairs
    uint8_t readings[kPairs];
    // Bit p: pair p is a closed symbol; its bit; its bit again at kPairs - 1 - p, where fields
    // sent most significant bit first read in order. A word more, so reads may run past.
    uint64_t closed[kWords + 1];
    uint64_t bits[kWords + 1];
    uint64_t reversedBits[kWords + 1];
    int64_t before[kPairs + 1];  // µs of the pairs before pair p
  };

  explicit SymbolMemo(const Signal& signal) : signal_(&signal) {}

  Slot& For(const Protocol& row, const Coding& coding);
  const Signal& signal() const { return *signal_; }

 private:
  void Read(Slot& slot) const;

  const Signal* signal_;
  Slot slots_[kSlots];
  int next_ = 0;
};

class FrameWalker {
 public:
  FrameWalker(const Protocol& row, const Signal& signal, Values& values, int64_t start,
              SymbolMemo* memo = nullptr)
      : row_(row), signal_(signal), values_(values), memo_(memo) {
    cursor_.index = start;
  }

  // Fails a field as soon as it contradicts its parameter's only acceptable value, rather than
  // after the whole signal is read. Only where that failure ends the match.
  void StopAtWrongFixedValue(const FixedParams& fixed) {
    fixedParams_ = fixed.params;
    fixedValues_ = fixed.values;
  }
  // Reads symbols of such codings without weighing costs: the same choices, made cheaper.
  // Only where shortcuts are wanted, so that reading in full stays the reference.
  void UseOppositeLevels(const OppositeLevels* byCoding) { opposite_ = byCoding; }
  WalkStatus Walk(std::span<const Item> items);
  int64_t index() const { return cursor_.index; }
  bool atFrameStart() const { return cursor_.atFrameStart; }

 private:
  struct Step {
    WalkStatus status;
    bool closed;  // the duration ended where the signal's did
    float cost;
  };

  Step Expect(Cursor& c, float us, bool mark) const;
  WalkStatus ReadOppositeSymbol(const OppositeLevels& coding, uint32_t& symbol);
  WalkStatus ChooseSymbol(const Coding& coding, const Cursor& from, uint32_t& symbol,
                          Cursor& best) const;
  WalkStatus ReadSymbol(const Coding& coding, uint32_t& symbol);
  WalkStatus ReadRememberedSymbol(const SymbolMemo::Slot& slot, uint32_t& symbol);
  int TakeClosedRun(const SymbolMemo::Slot& slot, int limit, bool msbFirst, int done,
                    uint64_t& value);
  WalkStatus ReadRememberedField(const Item& item, const SymbolMemo::Slot& slot);
  bool TakeWholeFields(std::span<const Item> items, size_t& i, const SymbolMemo::Slot& slot,
                       WalkStatus& status);
  WalkStatus ReadFields(std::span<const Item> items, size_t& i);
  WalkStatus ReadStreamField(const Item& item, const Coding& coding);
  void Assign(const Item& item);
  WalkStatus Store(const Item& item, uint64_t fieldValue);
  WalkStatus LeadOut(float nominalUs);
  bool DataLengthFits() const;
  float Us(float amount, bool micro) const { return micro ? amount : amount * row_.unitUs; }

  const Protocol& row_;
  const Signal& signal_;
  Values& values_;
  SymbolMemo* memo_;
  SymbolMemo::Slot* lastSlot_ = nullptr;
  const OppositeLevels* opposite_ = nullptr;
  uint32_t fixedParams_ = 0;  // bit i: parameter i has one acceptable value
  const uint64_t* fixedValues_ = nullptr;
  Cursor cursor_;
  // Bits of the last symbol read that no field has taken yet, the next lowest.
  uint64_t pendingBits_ = 0;
  int pendingCount_ = 0;
  // The current frame's bits: µs seen and nominal.
  int64_t dataUs_ = 0;
  float dataNominalUs_ = 0;
};

}  // namespace irproto

#endif  // IRPROTO_ENGINE_FRAME_WALKER_H

// Walks a row's items over the durations of a signal, reading fields as it goes.
#ifndef IRPROTO_ENGINE_FRAME_WALKER_H
#define IRPROTO_ENGINE_FRAME_WALKER_H

#include <cstdint>
#include <span>

#include "irproto/engine/frame_shape.h"
#include "irproto/engine/signal.h"
#include "irproto/engine/symbol_memo.h"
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
  // Fails a frame whose checks can no longer hold, rather than after the whole signal is read.
  // Only where that failure ends the match.
  void CheckAtFrameEnds(const EarlyChecks& checks) {
    early_ = checks.definitions != 0 ? &checks : nullptr;
  }
  // Reads symbols of such codings without weighing costs: the same choices, made cheaper.
  // Only where shortcuts are wanted, so that reading in full stays the reference.
  void UseOppositeLevels(const OppositeLevels* byCoding) { opposite_ = byCoding; }
  WalkStatus Walk(std::span<const Item> items);
  int64_t index() const { return cursor_.index; }
  bool atFrameStart() const { return cursor_.atFrameStart; }
  // Whether the walk came to a frame's end, whatever it found there.
  bool reachedFrameEnd() const { return reachedFrameEnd_; }

 private:
  struct Step {
    WalkStatus status;
    bool closed;  // the duration ended where the signal's did
    float cost;
  };

  Step Expect(Cursor& c, float us, bool mark) const;
  WalkStatus ExpectWhole(const Item& item);
  WalkStatus ReadOppositeSymbol(const OppositeLevels& coding, uint32_t& symbol);
  WalkStatus ChooseSymbol(const Coding& coding, const Cursor& from, uint32_t& symbol, Cursor& best,
                          Step* chosen = nullptr) const;
  bool ComputedUs(const Item& item, const Values& values, float& us, bool& mark) const;
  WalkStatus WalkSymbolItems(const Symbol& sym, Cursor& c, Values& values, Step& step,
                             float& nominalUs) const;
  WalkStatus ReadItemSymbol(const Coding& coding, uint32_t& symbol);
  WalkStatus ReadCell(const Coding& coding, uint32_t& symbol);
  WalkStatus ReadSymbol(const Coding& coding, uint32_t& symbol);
  WalkStatus ReadRememberedSymbol(SymbolMemo::Slot& slot, uint32_t& symbol);
  int TakeClosedRun(SymbolMemo::Slot& slot, int limit, bool msbFirst, int done, uint64_t& value);
  WalkStatus ReadRememberedField(const Item& item, SymbolMemo::Slot& slot);
  bool TakeWholeFields(std::span<const Item> items, size_t& i, SymbolMemo::Slot& slot,
                       WalkStatus& status);
  SymbolMemo::Slot* SlotFor(const Coding& coding);
  WalkStatus ReadFields(std::span<const Item> items, size_t& i);
  WalkStatus ReadStreamField(const Item& item, const Coding& coding);
  WalkStatus Assign(const Item& item);
  WalkStatus Store(const Item& item, uint64_t fieldValue);
  WalkStatus LeadOut(float nominalUs);
  WalkStatus EndInsideSpace();
  bool DataLengthFits() const;
  bool EarlyChecksHold() const;
  float Us(float amount, bool micro) const { return micro ? amount : amount * row_.unitUs; }

  const Protocol& row_;
  const Signal& signal_;
  Values& values_;
  SymbolMemo* memo_;
  SymbolMemo::Slot* lastSlot_ = nullptr;  // where the memo keeps lastCoding_
  const Coding* lastCoding_ = nullptr;
  const OppositeLevels* opposite_ = nullptr;
  const EarlyChecks* early_ = nullptr;
  bool reachedFrameEnd_ = false;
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

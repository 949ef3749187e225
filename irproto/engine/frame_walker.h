// Walks a row's items over the durations of a signal, reading fields as it goes.
#ifndef IRPROTO_ENGINE_FRAME_WALKER_H
#define IRPROTO_ENGINE_FRAME_WALKER_H

#include <cstdint>
#include <span>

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

class FrameWalker {
 public:
  FrameWalker(const Protocol& row, const Signal& signal, Values& values, int64_t start)
      : row_(row), signal_(signal), values_(values) {
    cursor_.index = start;
  }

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
  WalkStatus ReadSymbol(const Coding& coding, uint32_t& symbol);
  WalkStatus ReadField(const Item& item);
  WalkStatus Store(const Item& item, uint64_t fieldValue);
  WalkStatus LeadOut(float nominalUs);
  bool DataLengthFits() const;
  float Us(float amount, bool micro) const { return micro ? amount : amount * row_.unitUs; }

  const Protocol& row_;
  const Signal& signal_;
  Values& values_;
  Cursor cursor_;
  // The current frame's bits: µs seen and nominal.
  int64_t dataUs_ = 0;
  float dataNominalUs_ = 0;
};

}  // namespace irproto

#endif  // IRPROTO_ENGINE_FRAME_WALKER_H

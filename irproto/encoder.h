// Renders any protocol of the table into the durations a remote would send.
#ifndef IRPROTO_ENCODER_H
#define IRPROTO_ENCODER_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "irproto/engine/solve.h"
#include "irproto/protocol.h"

namespace irproto {

// Microseconds, mark first; `once` is sent one time, then `repeat` while the key is held.
struct Rendering {
  int32_t carrierHz = 0;
  std::vector<int32_t> once;
  std::vector<int32_t> repeat;
  std::vector<int32_t> ending;  // sent once after the last repeat
};

struct NamedValue {
  std::string_view name;  // as the protocol writes it: "D", "S", "F", "T", "U", ...
  int64_t value;
};

// Parameters not given take the protocol's default (S = 255 - D for NEC1) or their lowest
// value. False, with the reason in `error`, for an unknown protocol or parameter or a value
// out of range.
bool Render(std::string_view protocol, std::span<const NamedValue> params, Rendering& out,
            std::string& error);

// The same for a row and complete values; computed parameters are filled in.
Rendering RenderRow(const Protocol& row, Values values);

}  // namespace irproto

#endif  // IRPROTO_ENCODER_H

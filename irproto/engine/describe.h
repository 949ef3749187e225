// What a decode says to the user: name, numbers, code values and notes.
#ifndef IRPROTO_ENGINE_DESCRIBE_H
#define IRPROTO_ENGINE_DESCRIBE_H

#include <cstdint>

#include "irproto/engine/match.h"

namespace irproto {

inline constexpr int kTextSize = 256;

struct Description {
  char protocol[kTextSize] = {};
  int32_t device = -1;
  int32_t subdevice = -1;
  int32_t command = -1;
  int32_t hex[kHexSlots] = {-1, -1, -1, -1};
  char misc[kTextSize] = {};
};

void Describe(const Match& match, Description& out);

}  // namespace irproto

#endif  // IRPROTO_ENGINE_DESCRIBE_H

// What a decode says to the user: name, numbers, code values and notes.
#ifndef IRPROTO_ENGINE_DESCRIBE_H
#define IRPROTO_ENGINE_DESCRIBE_H

#include <cstddef>
#include <cstdint>

#include "irproto/engine/match.h"

namespace irproto {

inline constexpr int kTextSize = 256;

// The texts are read up to their NUL only, so an empty one costs one byte, not its buffer.
struct Description {
  char protocol[kTextSize];
  int32_t device;
  int32_t subdevice;
  int32_t command;
  int32_t hex[kHexSlots];
  char misc[kTextSize];

  Description() { Clear(); }
  void Clear() {
    protocol[0] = '\0';
    device = subdevice = command = -1;
    for (int32_t& h : hex) h = -1;
    misc[0] = '\0';
  }
};

void Describe(const Match& match, Description& out);
// Writes `value` in decimal at to[n] on, as snprintf("%d") would, moving n past it; `to` has
// room for the 11 characters it may take.
void WriteNumber(char* to, int& n, int32_t value);
// Adds a note to the decode's notes, after a blank; cut rather than overflowing.
void AppendNote(char (&text)[kTextSize], const char* piece);

// Notes added one after another, as AppendNote adds each, the text's length kept rather than
// measured again for every one.
class Notes {
 public:
  explicit Notes(char (&text)[kTextSize]);
  void Add(const char* piece);

 private:
  char (&text_)[kTextSize];
  size_t used_;
};

}  // namespace irproto

#endif  // IRPROTO_ENGINE_DESCRIBE_H

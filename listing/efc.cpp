#include "listing/efc.h"

int EfcFromHex(int32_t hex) {
  // Unsigned arithmetic: the shift-and-add must wrap, never overflow.
  const uint32_t h = static_cast<uint32_t>(hex);
  const uint32_t arithmeticShift = static_cast<uint32_t>(hex >> 5);
  const uint32_t t = h * 8u + arithmeticShift;
  return static_cast<int>((99u - (t ^ 0x51u)) & 0xFFu);
}

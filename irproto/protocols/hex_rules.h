// How a universal remote's executor takes a command: the code values of a decode.
#ifndef IRPROTO_PROTOCOLS_HEX_RULES_H
#define IRPROTO_PROTOCOLS_HEX_RULES_H

#include <cstdint>

#include "irproto/protocol.h"

namespace irproto {

constexpr uint32_t BitReverse(uint32_t value, int width) {
  uint32_t out = 0;
  for (int i = 0; i < width; ++i) out |= ((value >> i) & 1u) << (width - 1 - i);
  return out;
}

// "LSB-COMP": the byte reversed, then complemented.
constexpr int32_t LsbComp(uint32_t byte) {
  return static_cast<int32_t>(~BitReverse(byte & 0xFF, 8) & 0xFF);
}

// One byte of the command, sent LSB first.
inline void HexLsbComp(uint64_t f, int, int32_t codes[kHexSlots]) {
  codes[0] = LsbComp(static_cast<uint32_t>(f));
}

// A 16-bit command: the low byte, then the high byte as the alternative.
inline void HexLsbComp16(uint64_t f, int, int32_t codes[kHexSlots]) {
  codes[0] = LsbComp(static_cast<uint32_t>(f));
  codes[1] = LsbComp(static_cast<uint32_t>(f >> 8));
}

// The command reversed within its width and left-aligned in a byte.
inline void HexLsbAligned(uint64_t f, int bits, int32_t codes[kHexSlots]) {
  const int width = bits > 8 ? 8 : bits;
  const auto v = static_cast<uint32_t>(f) & ((1u << width) - 1);
  codes[0] = static_cast<int32_t>(BitReverse(v, width) << (8 - width));
}

// The command as sent, for MSB-first protocols.
inline void HexMsb(uint64_t f, int, int32_t codes[kHexSlots]) {
  codes[0] = static_cast<int32_t>(f & 0xFF);
}

}  // namespace irproto

#endif  // IRPROTO_PROTOCOLS_HEX_RULES_H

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

// One byte of F, sent LSB first.
template <int kF>
void HexLsbComp(const Values& v, int32_t codes[kHexSlots]) {
  codes[0] = LsbComp(static_cast<uint32_t>(v.value[kF]));
}

// A 16-bit F: the low byte, then the high byte as the alternative.
template <int kF>
void HexLsbComp16(const Values& v, int32_t codes[kHexSlots]) {
  codes[0] = LsbComp(static_cast<uint32_t>(v.value[kF]));
  codes[1] = LsbComp(static_cast<uint32_t>(v.value[kF] >> 8));
}

// F reversed within its width and left-aligned in a byte.
template <int kF, int kWidth>
void HexLsbAligned(const Values& v, int32_t codes[kHexSlots]) {
  uint32_t f = static_cast<uint32_t>(v.value[kF]) & ((1u << kWidth) - 1);
  codes[0] = static_cast<int32_t>(BitReverse(f, kWidth) << (8 - kWidth));
}

// F as sent, for MSB-first protocols.
template <int kF>
void HexMsb(const Values& v, int32_t codes[kHexSlots]) {
  codes[0] = static_cast<int32_t>(v.value[kF] & 0xFF);
}

}  // namespace irproto

#endif  // IRPROTO_PROTOCOLS_HEX_RULES_H

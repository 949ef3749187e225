// Calls the exported DecodeIR for one signal until it reports nothing more.
#ifndef TESTS_IRPROTO_DECODE_ALL_H
#define TESTS_IRPROTO_DECODE_ALL_H

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "decodeir.h"

namespace irproto_test {

struct Decoded {
  std::string protocol;
  int32_t device = -1;
  int32_t subdevice = -1;
  int32_t command = -1;
  int32_t hex[DECODEIR_HEX_CODES] = {-1, -1, -1, -1};
  std::string misc;
};

struct Capture {
  std::vector<int32_t> once;
  std::vector<int32_t> repeat;
  int32_t carrierHz = 0;
};

// Gives up after this many decodes, which no signal comes near.
inline constexpr int kDecodeCap = 64;

// `terminated` turns false if any text came back without a NUL in its 256 bytes.
inline std::vector<Decoded> DecodeAll(const Capture& c, bool* terminated = nullptr) {
  std::vector<int32_t> bursts = c.once;
  bursts.insert(bursts.end(), c.repeat.begin(), c.repeat.end());
  std::vector<Decoded> out;
  uint32_t context[2] = {0, 0};
  for (int i = 0; i < kDecodeCap; ++i) {
    char protocol[DECODEIR_TEXT_SIZE], misc[DECODEIR_TEXT_SIZE], error[DECODEIR_TEXT_SIZE];
    std::memset(protocol, 'x', sizeof protocol);
    std::memset(misc, 'x', sizeof misc);
    std::memset(error, 'x', sizeof error);
    Decoded d;
    DecodeIR(context, bursts.data(), c.carrierHz, static_cast<int32_t>(c.once.size() / 2),
             static_cast<int32_t>(c.repeat.size() / 2), protocol, &d.device, &d.subdevice,
             &d.command, d.hex, misc, error);
    bool ok = std::memchr(protocol, 0, sizeof protocol) && std::memchr(misc, 0, sizeof misc) &&
              std::memchr(error, 0, sizeof error);
    if (terminated != nullptr && !ok) *terminated = false;
    if (!ok || protocol[0] == '\0') break;
    d.protocol = protocol;
    d.misc = misc;
    out.push_back(d);
  }
  return out;
}

// What the protocol rows make of a signal: the description that comes instead when none of
// them decodes it is left out.
inline std::vector<Decoded> RowDecodes(const Capture& c) {
  std::vector<Decoded> out = DecodeAll(c);
  if (out.size() == 1 && out[0].protocol == "Unknown") out.clear();
  return out;
}

}  // namespace irproto_test

#endif  // TESTS_IRPROTO_DECODE_ALL_H

// The exported C entry points. The iteration state is the caller's: context word 0 holds the
// row to resume from and word 1 where the next decode is, found on the way, so the library
// keeps nothing between calls and a signal's rows are mostly read in one call.
#include <cstring>

#include "decodeir.h"
#include "irproto/engine/decoder.h"
#include "irproto/engine/describe.h"
#include "irproto/engine/fallback.h"
#include "irproto/registry.h"

namespace {

constexpr uint32_t kRowMask = 0x7fffffff;
constexpr uint32_t kFollowingKnown = 0x80000000;  // word 1: the next decode's row + 1 (0: none)

void CopyText(char* to, const char* from) {
  if (to == nullptr) return;
  // Most texts are empty, and a call to measure one costs more than the copy.
  if (from[0] == '\0') {
    to[0] = '\0';
    return;
  }
  size_t n = std::strlen(from);
  if (n >= DECODEIR_TEXT_SIZE) n = DECODEIR_TEXT_SIZE - 1;
  std::memcpy(to, from, n);
  to[n] = '\0';
}

void Set(int32_t* to, int32_t value) {
  if (to != nullptr) *to = value;
}

// Nothing below throws; noexcept makes the compiler hold us to it, since the header's C
// declarations cannot say so.
void DecodeNext(uint32_t* context, const int32_t* bursts, int32_t frequency, int32_t oncePairs,
                int32_t repeatPairs, char* protocol, int32_t* device, int32_t* subdevice,
                int32_t* command, int32_t* hexCodes, char* misc, char* error) noexcept {
  irproto::Description text;
  if (context != nullptr) {
    irproto::Signal signal = irproto::Signal::FromPairs(bursts, frequency, oncePairs, repeatPairs);
    int32_t from = static_cast<int32_t>(context[0] & kRowMask);
    // A zeroed context starts over whatever word 1 holds.
    const bool known = from != 0 && (context[1] & kFollowingKnown) != 0;
    const int32_t following = static_cast<int32_t>(context[1] & kRowMask) - 1;
    int32_t next = -1, after = -1;
    if (!known || following >= 0) {
      next = irproto::NextDescription(signal, known ? following : from, text, &after);
    }
    context[0] = next >= 0 ? static_cast<uint32_t>(next) : kRowMask;
    context[1] = next >= 0 ? kFollowingKnown | static_cast<uint32_t>(after + 1) : 0;
  }
  CopyText(protocol, text.protocol);
  Set(device, text.device);
  Set(subdevice, text.subdevice);
  Set(command, text.command);
  if (hexCodes != nullptr) {
    for (int i = 0; i < DECODEIR_HEX_CODES; ++i) hexCodes[i] = text.hex[i];
  }
  CopyText(misc, text.misc);
  CopyText(error, "");
}

// Other names the community gives some rows, and the row each names.
struct AltName {
  const char* alt;
  const char* row;
};
constexpr AltName kAltNames[] = {
    {"Motorola", "Blaupunkt"},  {"ruwido r-step", "CanalSat"},
    {"RC6-6-32", "MCE"},        {"RC6-6-24", "Replay"},
    {"RC6A", "Replay"},         {"GI Cable", "G.I.Cable"},
    {"IODATAn-x-y", "IODATAn"}, {"Samsung32", "NECx1-f16"},
    {"Pace", "PaceMSS"},        {"Pioneer-Mix", "Pioneer-2Part"},
    {"DirecTV", "DirecTV_P3"},  {"RCMM32", "Nokia32"},
};

const irproto::Protocol* FindByAnyName(const char* name) {
  if (const irproto::Protocol* row = irproto::FindProtocol(name)) return row;
  for (const AltName& a : kAltNames) {
    if (std::strcmp(name, a.alt) == 0) return irproto::FindProtocol(a.row);
  }
  return nullptr;
}

int32_t SupportLevel(const char* protocol) noexcept {
  if (protocol == nullptr) return DECODEIR_UNSUPPORTED;
  if (std::strcmp(protocol, irproto::kUnknownName) == 0) return DECODEIR_DECODES;
  const irproto::Protocol* row = FindByAnyName(protocol);
  if (row == nullptr) return DECODEIR_UNSUPPORTED;
  return row->decodeOnly ? DECODEIR_DECODES : DECODEIR_DECODES_AND_RENDERS;
}

}  // namespace

extern "C" DECODEIR_API void DecodeIR(uint32_t* context, const int32_t* bursts, int32_t frequency,
                                      int32_t oncePairs, int32_t repeatPairs, char* protocol,
                                      int32_t* device, int32_t* subdevice, int32_t* command,
                                      int32_t* hexCodes, char* misc, char* error) {
  DecodeNext(context, bursts, frequency, oncePairs, repeatPairs, protocol, device, subdevice,
             command, hexCodes, misc, error);
}

extern "C" DECODEIR_API int32_t ProtocolSupportLevel(const char* protocol) {
  return SupportLevel(protocol);
}

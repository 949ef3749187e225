#include "decodeir.h"

extern "C" void DecodeIR(uint32_t*, const int32_t*, int32_t, int32_t, int32_t, char* protocol,
                         int32_t*, int32_t*, int32_t*, int32_t*, char*, char*) {
  if (protocol) protocol[0] = '\0';
}

extern "C" int32_t ProtocolSupportLevel(const char*) { return DECODEIR_UNSUPPORTED; }

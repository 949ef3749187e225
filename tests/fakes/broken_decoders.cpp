// Decoders that break the contract, one per build flavour.
#include <cstring>

#include "decodeir.h"

#if defined(FAKE_ENDLESS)
// Never answers "nothing more".
extern "C" DECODEIR_API void DecodeIR(uint32_t*, const int32_t*, int32_t, int32_t, int32_t,
                                      char* protocol, int32_t*, int32_t*, int32_t*, int32_t*, char*,
                                      char*) {
  std::strcpy(protocol, "Endless");
}
#elif defined(FAKE_UNTERMINATED)
// Fills its texts to the last byte without a closing NUL.
extern "C" DECODEIR_API void DecodeIR(uint32_t* context, const int32_t*, int32_t, int32_t, int32_t,
                                      char* protocol, int32_t*, int32_t*, int32_t*, int32_t*,
                                      char* misc, char*) {
  if (context[0]++ != 0) return;
  std::memset(protocol, 'P', DECODEIR_TEXT_SIZE);
  std::memset(misc, 'M', DECODEIR_TEXT_SIZE);
}
#elif defined(FAKE_ALWAYS)
// Claims every signal once; used to show which library was loaded.
extern "C" DECODEIR_API void DecodeIR(uint32_t* context, const int32_t*, int32_t, int32_t, int32_t,
                                      char* protocol, int32_t*, int32_t*, int32_t*, int32_t*, char*,
                                      char*) {
  if (context[0]++ == 0) std::strcpy(protocol, "Planted");
}
#endif

#if !defined(FAKE_MISSING_SUPPORT_LEVEL)
extern "C" DECODEIR_API int32_t ProtocolSupportLevel(const char*) { return DECODEIR_DECODES; }
#else
extern "C" DECODEIR_API void DecodeIR(uint32_t*, const int32_t*, int32_t, int32_t, int32_t,
                                      char* protocol, int32_t*, int32_t*, int32_t*, int32_t*, char*,
                                      char*) {
  std::strcpy(protocol, "MissingEntry");
}
#endif

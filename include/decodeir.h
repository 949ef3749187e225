/* The IR protocol decoder's public interface: what the converter loads and
 * what the decoder library exports. Plain C so that any program can bind it. */
#ifndef DECODEIR_H
#define DECODEIR_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#if defined(DECODEIR_BUILDING_LIBRARY)
#define DECODEIR_API __declspec(dllexport)
#else
#define DECODEIR_API
#endif
#else
#define DECODEIR_API __attribute__((visibility("default")))
#endif

/* Every text the decoder writes fits in this many bytes, closing NUL included. */
#define DECODEIR_TEXT_SIZE 256
#define DECODEIR_HEX_CODES 4

/* The decoder's own iteration state for one signal: zero before the first
 * call, then handed unchanged to every further call for that signal. */
typedef struct DecoderContext {
  uint32_t words[2];
} DecoderContext;

/* One decode. The caller presets texts to zeros and numbers to -1; -1 means
 * "not given" and ends the hexCodes list. */
typedef struct DecodeResult {
  char protocol[DECODEIR_TEXT_SIZE]; /* empty: nothing more found */
  int32_t device;
  int32_t subdevice;
  int32_t command;
  int32_t hexCodes[DECODEIR_HEX_CODES];
  char misc[DECODEIR_TEXT_SIZE];
  char error[DECODEIR_TEXT_SIZE];
} DecodeResult;

/* Reports the next decode of a signal. bursts holds 2 * oncePairs durations of
 * the once part, then 2 * repeatPairs of the repeat part, in microseconds,
 * on and off alternating; frequency is the carrier in hertz, 0 if unknown. */
DECODEIR_API void DecodeIR(uint32_t* context, const int32_t* bursts, int32_t frequency,
                           int32_t oncePairs, int32_t repeatPairs, char* protocol,
                           int32_t* device, int32_t* subdevice, int32_t* command,
                           int32_t* hexCodes, char* misc, char* error);

/* How far the library supports a protocol by name. */
#define DECODEIR_UNSUPPORTED 0
#define DECODEIR_DECODES 1
#define DECODEIR_DECODES_AND_RENDERS 2
DECODEIR_API int32_t ProtocolSupportLevel(const char* protocol);

typedef void (*DecodeIrFunction)(uint32_t* context, const int32_t* bursts, int32_t frequency,
                                 int32_t oncePairs, int32_t repeatPairs, char* protocol,
                                 int32_t* device, int32_t* subdevice, int32_t* command,
                                 int32_t* hexCodes, char* misc, char* error);
typedef int32_t (*ProtocolSupportLevelFunction)(const char* protocol);

#ifdef __cplusplus
}
#endif

#endif /* DECODEIR_H */

// Binds the decoder library that sits beside the running executable.
#ifndef SIGCONV_DECODE_DECODER_LOADER_H_
#define SIGCONV_DECODE_DECODER_LOADER_H_

#include "decodeir.h"

struct DecoderLibrary {
  void* handle = nullptr;
  DecodeIrFunction decodeIr = nullptr;
};

// Loads the library from the executable's own folder only: a library found by
// bare name could come from the current folder, planted beside a capture file.
// Usable only when both entry points resolve; otherwise it is released at once.
bool LoadDecoder(DecoderLibrary* library);
void ReleaseDecoder(DecoderLibrary* library);

// Any further symbol of a loaded library, or null.
void* FindDecoderSymbol(const DecoderLibrary& library, const char* name);

#endif  // SIGCONV_DECODE_DECODER_LOADER_H_

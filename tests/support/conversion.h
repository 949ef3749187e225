#ifndef SIGCONV_TESTS_SUPPORT_CONVERSION_H_
#define SIGCONV_TESTS_SUPPORT_CONVERSION_H_

#include <string>

#include "capture_builder.h"
#include "decodeir.h"

// The listing that a capture file's bytes give, with an optional decoder.
std::string ConvertBytes(const Bytes& capture, DecodeIrFunction decoder = nullptr);

#endif  // SIGCONV_TESTS_SUPPORT_CONVERSION_H_

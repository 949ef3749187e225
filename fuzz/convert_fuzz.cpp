// Arbitrary bytes as a capture file, converted whole with our own decoder bound
// in: the reader, pairing, the decode loop, decode lines, EFC numbers and the
// timing block must neither crash nor read or write out of bounds.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/converter.h"
#include "decodeir.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  auto converter = std::make_unique<Converter>();
  converter->input = OpenMemoryInput(bytes);
  converter->listing = OpenScratchOutput();
  converter->decodeIr = DecodeIR;
  // A stream over bytes in hand has no read error, so a failed scan is a fault.
  if (converter->input != nullptr && converter->listing != nullptr && !converter->ScanRecords()) {
    __builtin_trap();
  }
  if (converter->input != nullptr) std::fclose(converter->input);
  if (converter->listing != nullptr) std::fclose(converter->listing);
  return 0;
}

// Arbitrary bytes as a capture file: the reader must neither crash nor read
// or write out of bounds, whatever the records claim.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/converter.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  auto converter = std::make_unique<Converter>();
  converter->input = OpenMemoryInput(bytes);
  converter->listing = OpenScratchOutput();
  if (converter->input != nullptr && converter->listing != nullptr) converter->ScanRecords();
  if (converter->input != nullptr) std::fclose(converter->input);
  if (converter->listing != nullptr) std::fclose(converter->listing);
  return 0;
}

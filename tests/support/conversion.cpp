/*
 * Runs a Converter over in-memory bytes, with scratch streams for input and listing, and returns
 * the listing, read before closing because the stream's content goes with it.
 */
#include "conversion.h"

#include <memory>

#include "core/converter.h"
#include "memory_file.h"

std::string ConvertBytes(const Bytes& capture, DecodeIrFunction decoder) {
  auto converter = std::make_unique<Converter>();
  converter->input = OpenMemoryInput(capture);
  converter->listing = OpenScratchOutput();
  converter->decodeIr = decoder;
  converter->ScanRecords();
  std::string listing = ReadAllOutput(converter->listing);
  std::fclose(converter->listing);
  std::fclose(converter->input);
  return listing;
}

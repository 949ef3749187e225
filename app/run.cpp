/*
 * Carries out one run, from the argument check to the exit status. The capture file is opened
 * first, because opening the listing compares the two; the converter then reads one stream and
 * writes the other. The decoder library stays loaded until the scan is over, since the converter
 * calls into it.
 */
#include "app/run.h"

#include <cstdio>

#include "app/file_identity.h"
#include "app/file_names.h"
#include "core/converter.h"
#include "decode/decoder_loader.h"

namespace {

constexpr int kUsageStatus = 1;
constexpr int kFailureStatus = -1;
// Large stream buffers: a listing is about twice its capture file's size, and
// small writes would cost more system calls than the conversion itself.
constexpr size_t kStreamBufferSize = 1 << 16;
char inputBuffer[kStreamBufferSize];
char listingBuffer[kStreamBufferSize];

}  // namespace

int RunConverter(int argc, char** argv, const RunHooks& hooks) {
  if (argc != 2) {
    std::fputs("use: sigconv filename\n", stderr);
    return kUsageStatus;
  }
  FileNames names;
  if (EndsInListingExtension(argv[1]) || !DeriveFileNames(argv[1], &names)) return kFailureStatus;

  std::FILE* input = nullptr;
  if (!OpenCapture(names.capture, &input)) return kFailureStatus;
  std::FILE* listing = nullptr;
  if (!OpenListing(input, names.listing, hooks.beforeListingOpen, &listing)) {
    std::fclose(input);
    return kFailureStatus;
  }

  // setvbuf has to precede any other operation on a stream, and the buffer has to outlive it.
  std::setvbuf(input, inputBuffer, _IOFBF, sizeof inputBuffer);
  std::setvbuf(listing, listingBuffer, _IOFBF, sizeof listingBuffer);

  DecoderLibrary library;
  // The result is not needed: a failed load leaves decodeIr null, and the listing is written
  // without decodes.
  LoadDecoder(&library);
  static Converter converter;
  converter.listing = listing;
  converter.input = input;
  converter.decodeIr = library.decodeIr;
  const bool readAll = converter.ScanRecords();
  // Read before fclose ends the stream; fclose flushes the last buffered bytes, so its own result
  // counts as well.
  const bool wroteAll = !std::ferror(listing);
  const bool closed = std::fclose(listing) == 0;
  std::fclose(input);
  ReleaseDecoder(&library);
  return readAll && wroteAll && closed ? 0 : kFailureStatus;
}

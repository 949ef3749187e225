/*
 * Keeps test input and output in scratch streams, which the caller closes.
 */
#include "memory_file.h"

#include "scratch_file.h"

std::FILE* OpenMemoryInput(const std::vector<uint8_t>& bytes) {
  std::FILE* file = OpenScratchFile();
  if (file == nullptr) return nullptr;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  return file;
}

std::FILE* OpenScratchOutput() { return OpenScratchFile(); }

std::string ReadAllOutput(std::FILE* output) {
  // C requires a flush or a reposition between writing a stream and reading it; the rewind makes
  // the text start at the first byte.
  std::fflush(output);
  std::rewind(output);
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, output)) > 0) text.append(buffer, got);
  return text;
}

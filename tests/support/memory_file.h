#ifndef SIGCONV_TESTS_SUPPORT_MEMORY_FILE_H_
#define SIGCONV_TESTS_SUPPORT_MEMORY_FILE_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A readable stream over a copy of `bytes`, positioned at its start.
std::FILE* OpenMemoryInput(const std::vector<uint8_t>& bytes);

// A writable stream whose text ReadAllOutput gives back; no named file is used.
std::FILE* OpenScratchOutput();
std::string ReadAllOutput(std::FILE* output);

#endif  // SIGCONV_TESTS_SUPPORT_MEMORY_FILE_H_

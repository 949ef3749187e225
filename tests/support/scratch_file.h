#ifndef SIGCONV_TESTS_SUPPORT_SCRATCH_FILE_H_
#define SIGCONV_TESTS_SUPPORT_SCRATCH_FILE_H_

#include <cstdio>

// A new binary read-write stream of no name that anyone else uses, removed
// when it is closed; null when none can be made.
std::FILE* OpenScratchFile();

#endif  // SIGCONV_TESTS_SUPPORT_SCRATCH_FILE_H_

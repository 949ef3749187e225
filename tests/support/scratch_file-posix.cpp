/*
 * Takes the stream from std::tmpfile, which suits POSIX as it is.
 */
#include "scratch_file.h"

std::FILE* OpenScratchFile() { return std::tmpfile(); }

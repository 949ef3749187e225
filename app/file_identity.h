#ifndef SIGCONV_APP_FILE_IDENTITY_H_
#define SIGCONV_APP_FILE_IDENTITY_H_

#include <cstdio>

// True when `path` names the very file that `open` reads, by any name or link.
bool IsSameFile(std::FILE* open, const char* path);

#endif  // SIGCONV_APP_FILE_IDENTITY_H_

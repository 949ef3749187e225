#include <sys/stat.h>

#include "app/file_identity.h"

bool IsSameFile(std::FILE* open, const char* path) {
  struct stat openInfo;
  struct stat pathInfo;
  if (fstat(fileno(open), &openInfo) != 0 || stat(path, &pathInfo) != 0) return false;
  return openInfo.st_dev == pathInfo.st_dev && openInfo.st_ino == pathInfo.st_ino;
}

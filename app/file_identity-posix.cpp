#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/file_identity.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes over `descriptor`: it is closed when no stream could be made of it.
bool StreamOf(int descriptor, const char* mode, std::FILE** stream) {
  *stream = fdopen(descriptor, mode);
  if (*stream == nullptr) close(descriptor);
  return *stream != nullptr;
}

}  // namespace

bool OpenCapture(const char* path, std::FILE** capture) {
  // Without O_NONBLOCK the open of a pipe would wait for a writer before its
  // kind could be seen.
  const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat info;
  const int flags = fcntl(descriptor, F_GETFL);
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(descriptor);
    return false;
  }
  return StreamOf(descriptor, "rb", capture);
}

bool OpenListing(std::FILE* capture, const char* path, void (*beforeOpen)(const char* path),
                 std::FILE** listing) {
  struct stat captureInfo;
  if (fstat(fileno(capture), &captureInfo) != 0) return false;
  if (beforeOpen != nullptr) beforeOpen(path);
  // Not O_TRUNC: nothing may change before the opened file is known.
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  struct stat listingInfo;
  const bool known = fstat(descriptor, &listingInfo) == 0 && !SameFile(captureInfo, listingInfo);
  // Only a regular file has a length to cut; a device such as /dev/full takes the writes.
  if (!known || (S_ISREG(listingInfo.st_mode) && ftruncate(descriptor, 0) != 0)) {
    close(descriptor);
    return false;
  }
  return StreamOf(descriptor, "w", listing);
}

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

#include "app/file_identity.h"

namespace {

// The sharing the C runtime's own fopen grants, so other readers and writers
// of either file meet what they always met.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;

bool Identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info) {
  return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, info) != 0;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// Takes over `handle`: it is closed when no stream could be made of it.
bool StreamOf(HANDLE handle, int flags, const char* mode, std::FILE** stream) {
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (descriptor == -1) {
    CloseHandle(handle);
    return false;
  }
  *stream = _fdopen(descriptor, mode);
  if (*stream == nullptr) _close(descriptor);
  return *stream != nullptr;
}

}  // namespace

bool OpenCapture(const char* path, std::FILE** capture) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open at all.
  const HANDLE handle = CreateFileA(path, GENERIC_READ, kShared, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  // A disk file; NUL, CON, a pipe or a serial port never ends like one.
  if (GetFileType(handle) != FILE_TYPE_DISK || !Identify(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(handle);
    return false;
  }
  return StreamOf(handle, _O_RDONLY | _O_BINARY, "rb", capture);
}

bool OpenListing(std::FILE* capture, const char* path, void (*beforeOpen)(const char* path),
                 std::FILE** listing) {
  BY_HANDLE_FILE_INFORMATION captureInfo;
  if (!Identify(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(capture))), &captureInfo)) {
    return false;
  }
  if (beforeOpen != nullptr) beforeOpen(path);
  // OPEN_ALWAYS, not CREATE_ALWAYS: nothing may change before the opened file is known.
  const HANDLE handle = CreateFileA(path, GENERIC_WRITE, kShared, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  BY_HANDLE_FILE_INFORMATION listingInfo;
  const bool known =
      !disk || (Identify(handle, &listingInfo) && !SameFile(captureInfo, listingInfo));
  // A new handle stands at the start, so this cuts the file to nothing.
  if (!known || (disk && SetEndOfFile(handle) == 0)) {
    CloseHandle(handle);
    return false;
  }
  return StreamOf(handle, _O_WRONLY | _O_TEXT, "w", listing);
}

#include <io.h>
#include <windows.h>

#include "app/file_identity.h"

namespace {

bool Identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info) {
  return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, info) != 0;
}

}  // namespace

bool IsSameFile(std::FILE* open, const char* path) {
  BY_HANDLE_FILE_INFORMATION openInfo;
  const auto openHandle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(open)));
  if (!Identify(openHandle, &openInfo)) return false;
  // No access rights asked: this only identifies the file, it never changes it.
  HANDLE pathHandle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION pathInfo;
  const bool known = Identify(pathHandle, &pathInfo);
  if (pathHandle != INVALID_HANDLE_VALUE) CloseHandle(pathHandle);
  return known && openInfo.dwVolumeSerialNumber == pathInfo.dwVolumeSerialNumber &&
         openInfo.nFileIndexHigh == pathInfo.nFileIndexHigh &&
         openInfo.nFileIndexLow == pathInfo.nFileIndexLow;
}

// Not std::tmpfile: the C runtime's makes its file in the root of the drive,
// which needs rights that users lack, and it picks the name before creating
// the file, so test processes running side by side can get the same one.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

#include "scratch_file.h"

std::FILE* OpenScratchFile() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t path[MAX_PATH + 1];
  // GetTempFileName creates the file, so the name is this process's alone.
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"sgs", 0, path) == 0) {
    return nullptr;
  }
  const HANDLE handle =
      CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DeleteFileW(path);
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (descriptor == -1) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "w+b");
  if (file == nullptr) _close(descriptor);
  return file;
}

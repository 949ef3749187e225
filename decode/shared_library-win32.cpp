#include <windows.h>

#include <cstring>
#include <string>

#include "decode/shared_library.h"

namespace {

constexpr wchar_t kLibraryFile[] = L"DecodeIR.dll";
// The longest path that Windows hands out for a module.
constexpr DWORD kMaxModulePath = 32768;

// The folder of the running executable, never the current folder. Wide
// characters, so that a folder name outside the ANSI code page still loads.
bool ExecutableFolder(std::wstring* folder) {
  std::wstring path(kMaxModulePath, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), kMaxModulePath);
  if (length == 0 || length >= kMaxModulePath) return false;
  path.resize(length);
  const size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return false;
  folder->assign(path, 0, separator + 1);
  return true;
}

HMODULE LoadFromFullPath(const std::wstring& path) {
  // No error box for a damaged library: the run goes on without it.
  DWORD previousMode = 0;
  const bool quiet = SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode) != 0;
  // The library's own dependencies come only from its folder and System32,
  // never from the current folder.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                  LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Systems without those flags refuse them as invalid.
  if (module == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) {
    module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  if (quiet) SetThreadErrorMode(previousMode, nullptr);
  return module;
}

}  // namespace

void* OpenLibraryBesideExecutable() {
  std::wstring path;
  if (!ExecutableFolder(&path)) return nullptr;
  path += kLibraryFile;
  return LoadFromFullPath(path);
}

void* LibrarySymbol(void* handle, const char* name) {
  FARPROC proc = GetProcAddress(static_cast<HMODULE>(handle), name);
  void* address = nullptr;
  static_assert(sizeof proc == sizeof address);
  std::memcpy(&address, &proc, sizeof proc);
  return address;
}

void CloseLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

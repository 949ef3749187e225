/*
 * Loads the decoder library by full path from the executable's folder and binds its decode entry
 * point. Success needs both looked-up symbols, though only the address of the first is kept; any
 * failure leaves the struct empty.
 */
#include <windows.h>

#include <cstring>
#include <string>

#include "decode/decoder_loader.h"

namespace {

constexpr char kLibraryFile[] = "DecodeIR.dll";

// The folder of the running executable, never the current folder.
bool ExecutableFolder(std::string* folder) {
  char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A truncated path is reported as the full buffer size, so that length is refused rather than
  // cut to a wrong folder.
  if (length == 0 || length >= MAX_PATH) return false;
  path[length] = '\0';
  char* slash = std::strrchr(path, '\\');
  char* forward = std::strrchr(path, '/');
  // Either separator may occur, and the later one ends the folder: in "C:\a/b.exe" that is the
  // "/", giving "C:\a/".
  if (forward != nullptr && (slash == nullptr || forward > slash)) slash = forward;
  if (slash == nullptr) return false;
  folder->assign(path, static_cast<size_t>(slash - path + 1));
  return true;
}

}  // namespace

void* FindDecoderSymbol(const DecoderLibrary& library, const char* name) {
  if (library.handle == nullptr) return nullptr;
  FARPROC proc = GetProcAddress(static_cast<HMODULE>(library.handle), name);
  void* address = nullptr;
  // The byte copy from function to object pointer is only valid while both have the same size.
  static_assert(sizeof proc == sizeof address);
  std::memcpy(&address, &proc, sizeof proc);
  return address;
}

bool LoadDecoder(DecoderLibrary* library) {
  *library = DecoderLibrary{};
  std::string path;
  if (!ExecutableFolder(&path)) return false;
  path += kLibraryFile;
  // A full path plus the altered search order keeps the library's own
  // dependencies from being looked up in the current folder too.
  HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) return false;
  library->handle = module;
  void* decode = FindDecoderSymbol(*library, "DecodeIR");
  void* support = FindDecoderSymbol(*library, "ProtocolSupportLevel");
  if (decode == nullptr || support == nullptr) {
    // Unloads the module and clears the handle, so the caller has nothing left to release.
    ReleaseDecoder(library);
    return false;
  }
  std::memcpy(&library->decodeIr, &decode, sizeof decode);
  return true;
}

// Pointers obtained from the library, copies of decodeIr included, must not be used after this. A
// second call finds a null handle and does nothing.
void ReleaseDecoder(DecoderLibrary* library) {
  if (library->handle != nullptr) FreeLibrary(static_cast<HMODULE>(library->handle));
  *library = DecoderLibrary{};
}

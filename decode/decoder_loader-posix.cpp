/*
 * Builds the library's full path from the executable's folder, loads it and keeps the handle and
 * the decode entry point together in one struct. A load that fails at any step leaves that struct
 * empty, so a null decodeIr means there is no decoder.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "decode/decoder_loader.h"

namespace {

constexpr char kLibraryFile[] = "DecodeIR.so";

// The folder of the running executable as the kernel knows it, whatever the
// current folder or argv[0] say.
bool ExecutableFolder(std::string* folder) {
  char path[PATH_MAX];
  // readlink adds no terminator, so one byte is held back for it.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  // The slash is kept, so the file name can be appended directly.
  folder->assign(path, static_cast<size_t>(slash - path + 1));
  return true;
}

}  // namespace

void* FindDecoderSymbol(const DecoderLibrary& library, const char* name) {
  // dlsym must not see a null handle: where RTLD_DEFAULT is null, it would search the whole
  // program instead.
  return library.handle == nullptr ? nullptr : dlsym(library.handle, name);
}

bool LoadDecoder(DecoderLibrary* library) {
  *library = DecoderLibrary{};
  std::string path;
  if (!ExecutableFolder(&path)) return false;
  path += kLibraryFile;
  // RTLD_NOW makes unresolved functions fail here rather than in the middle of a listing.
  library->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library->handle == nullptr) return false;
  void* decode = FindDecoderSymbol(*library, "DecodeIR");
  void* support = FindDecoderSymbol(*library, "ProtocolSupportLevel");
  if (decode == nullptr || support == nullptr) {
    ReleaseDecoder(library);
    return false;
  }
  // Copied as bytes, since a cast from an object to a function pointer is only conditionally
  // supported.
  std::memcpy(&library->decodeIr, &decode, sizeof decode);
  return true;
}

void ReleaseDecoder(DecoderLibrary* library) {
  if (library->handle != nullptr) dlclose(library->handle);
  *library = DecoderLibrary{};
}

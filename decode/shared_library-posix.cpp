#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "decode/shared_library.h"

namespace {

constexpr char kLibraryFile[] = "DecodeIR.so";

// The folder of the running executable as the kernel knows it, whatever the
// current folder or argv[0] say.
bool ExecutableFolder(std::string* folder) {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  folder->assign(path, static_cast<size_t>(slash - path + 1));
  return true;
}

}  // namespace

void* OpenLibraryBesideExecutable() {
  std::string path;
  if (!ExecutableFolder(&path)) return nullptr;
  // A path with a slash: dlopen searches nowhere else.
  path += kLibraryFile;
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* LibrarySymbol(void* handle, const char* name) { return dlsym(handle, name); }

void CloseLibrary(void* handle) { dlclose(handle); }

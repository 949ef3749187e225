/*
 * Binds the decoder through the shared-library helpers, which do the opening, symbol lookup and
 * closing, while the rule for a usable library is kept here: both symbols resolve, or it is closed
 * again.
 */
#include "decode/decoder_loader.h"

#include <cstring>

#include "decode/shared_library.h"

void* FindDecoderSymbol(const DecoderLibrary& library, const char* name) {
  return library.handle == nullptr ? nullptr : LibrarySymbol(library.handle, name);
}

// The struct is reset without closing an earlier handle, so a loaded library must be released
// before it is loaded into again.
bool LoadDecoder(DecoderLibrary* library) {
  *library = DecoderLibrary{};
  library->handle = OpenLibraryBesideExecutable();
  if (library->handle == nullptr) return false;
  void* decode = FindDecoderSymbol(*library, "DecodeIR");
  void* support = FindDecoderSymbol(*library, "ProtocolSupportLevel");
  if (decode == nullptr || support == nullptr) {
    ReleaseDecoder(library);
    return false;
  }
  // A bit cast: object and function pointers share a size on every target we build for.
  static_assert(sizeof decode == sizeof library->decodeIr);
  std::memcpy(&library->decodeIr, &decode, sizeof decode);
  return true;
}

// Resetting the struct also clears decodeIr, so no pointer into the closed library stays behind in
// it.
void ReleaseDecoder(DecoderLibrary* library) {
  if (library->handle != nullptr) CloseLibrary(library->handle);
  *library = DecoderLibrary{};
}

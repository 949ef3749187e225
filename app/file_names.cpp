/*
 * Turns the run's one argument into two names, measuring both before copying either, and
 * separately tests whether the argument already carries the listing's extension.
 */
#include "app/file_names.h"

#include <cctype>
#include <cstring>

namespace {

constexpr char kCaptureExtension[] = ".cml";
constexpr char kListingExtension[] = ".txt";
constexpr size_t kExtensionLength = 4;

}  // namespace

bool DeriveFileNames(const char* argument, FileNames* names) {
  const size_t length = std::strlen(argument);
  const char* lastDot = std::strrchr(argument, '.');
  const size_t captureLength = lastDot ? length : length + kExtensionLength;
  // "a.b.cml" has the stem "a.b" and gives the listing "a.b.txt"; "a" has no dot and gives "a.cml"
  // and "a.txt".
  const size_t stemLength = lastDot ? static_cast<size_t>(lastDot - argument) : length;
  const size_t listingLength = stemLength + kExtensionLength;
  // Equality is refused too, because the terminator needs a byte: 255 characters fit, 256 do not.
  if (captureLength >= kNameBufferSize || listingLength >= kNameBufferSize) return false;

  std::memcpy(names->capture, argument, length);
  names->capture[length] = '\0';
  if (!lastDot) std::memcpy(names->capture + length, kCaptureExtension, kExtensionLength + 1);
  std::memcpy(names->listing, argument, stemLength);
  std::memcpy(names->listing + stemLength, kListingExtension, kExtensionLength + 1);
  return true;
}

bool EndsInListingExtension(const char* argument) {
  const size_t length = std::strlen(argument);
  if (length < kExtensionLength) return false;
  const char* tail = argument + length - kExtensionLength;
  for (size_t i = 0; i < kExtensionLength; ++i) {
    // tolower is undefined for negative values, which a plain char above 0x7F may be.
    const auto c = static_cast<unsigned char>(tail[i]);
    if (std::tolower(c) != kListingExtension[i]) return false;
  }
  return true;
}

// The capture file's and the listing's names, both derived from the argument.
#ifndef SIGCONV_APP_FILE_NAMES_H_
#define SIGCONV_APP_FILE_NAMES_H_

#include <cstddef>

inline constexpr size_t kNameBufferSize = 256;

struct FileNames {
  char capture[kNameBufferSize];
  char listing[kNameBufferSize];
};

// The capture file is the argument, with ".cml" appended when it holds no
// "."; the listing is the argument cut at its last "." plus ".txt". Both
// tests look at the whole argument, directory part included. False, with
// nothing derived, when a name would not fit its buffer.
bool DeriveFileNames(const char* argument, FileNames* names);

// An argument ending in ".txt" in any letter case would name the capture
// file as its own listing (on file systems that ignore case, too).
bool EndsInListingExtension(const char* argument);

#endif  // SIGCONV_APP_FILE_NAMES_H_

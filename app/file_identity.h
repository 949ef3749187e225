// Opening the run's two files so that the listing can never be the capture
// file: the identity is decided on the files actually opened, never on names
// that another process could change in between.
#ifndef SIGCONV_APP_FILE_IDENTITY_H_
#define SIGCONV_APP_FILE_IDENTITY_H_

#include <cstdio>

// Opens `path` for binary reading. False, with nothing opened, unless it is a
// regular file (a link to one is followed): a folder, a pipe or a device is
// refused before any listing is touched.
bool OpenCapture(const char* path, std::FILE** capture);

// Opens `path` for text writing and empties it, but only once the file opened
// is known not to be `capture` under any name or link. False, with both files
// as they were, when it is the capture or cannot be opened or emptied. A
// listing that is not a regular file (a device) is written through as it is.
// `beforeOpen`, when given, is called with `path` at the last moment before
// the name is opened.
bool OpenListing(std::FILE* capture, const char* path, void (*beforeOpen)(const char* path),
                 std::FILE** listing);

#endif  // SIGCONV_APP_FILE_IDENTITY_H_

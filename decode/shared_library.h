// The platform's dynamic loader, reduced to what binding the decoder needs.
#ifndef SIGCONV_DECODE_SHARED_LIBRARY_H_
#define SIGCONV_DECODE_SHARED_LIBRARY_H_

// Opens the decoder library in the running executable's own folder, by full
// path; null when there is none or it cannot be loaded.
void* OpenLibraryBesideExecutable();
void* LibrarySymbol(void* handle, const char* name);
void CloseLibrary(void* handle);

#endif  // SIGCONV_DECODE_SHARED_LIBRARY_H_

// The listing's text pieces. Each goes to the stream the moment it is known.
#ifndef SIGCONV_LISTING_LISTING_WRITER_H_
#define SIGCONV_LISTING_LISTING_WRITER_H_

#include <cstdio>

void WriteSectionHeader(std::FILE* listing, const char* text1, const char* text2,
                        const char* text3);
// `name` is at most 21 characters; the tabs bring the next text to column 24.
void WriteNameColumn(std::FILE* listing, const char* name);
void WriteSignalEnd(std::FILE* listing);
void WriteListingEnd(std::FILE* listing);

#endif  // SIGCONV_LISTING_LISTING_WRITER_H_

#ifndef SIGCONV_LISTING_EFC_H_
#define SIGCONV_LISTING_EFC_H_

#include <cstdint>

// The 3-digit keypad number that some universal remotes take for a code value.
int EfcFromHex(int32_t hex);

#endif  // SIGCONV_LISTING_EFC_H_

/*
 * Formats the parts of a listing and writes them to a stdio stream. The free functions write
 * section headers, the name column and the newlines that end a signal or the listing. The
 * Converter methods use its fields: PrintTiming prints the stored durations, and WriteDecodeLine
 * relies on decodedAny, which it sets but nothing here clears, to indent each line after the
 * first.
 */
#include "listing/listing_writer.h"

#include <charconv>
#include <cstring>

#include "core/converter.h"
#include "listing/efc.h"
#include "listing/number_cache.h"

void WriteSectionHeader(std::FILE* listing, const char* text1, const char* text2,
                        const char* text3) {
  std::fprintf(listing, "%s", text1);
  std::fprintf(listing, " <%s> ", text2);
  std::fprintf(listing, "%s\n", text3);
}

void WriteNameColumn(std::FILE* listing, const char* name) {
  // The longest case, 21 characters, one tab and the terminator, takes 23 of the 24 bytes.
  char column[24];
  const size_t length = strnlen(name, 21);
  std::memcpy(column, name, length);
  const size_t tabs = length >= 16 ? 1 : length >= 8 ? 2 : 3;
  std::memset(column + length, '\t', tabs);
  column[length + tabs] = '\0';
  std::fprintf(listing, "%s", column);
}

void WriteSignalEnd(std::FILE* listing) { std::fputs("\n", listing); }

void WriteListingEnd(std::FILE* listing) { std::fputs("\n", listing); }

void Converter::WriteDecodeLine(const DecodeResult& result) {
  if (decodedAny) std::fputs("\t\t\t", listing);
  std::fprintf(listing, "(%s):", result.protocol);
  decodedAny = 1;
  if (result.device != -1) std::fprintf(listing, "%d", result.device);
  if (result.subdevice != -1) std::fprintf(listing, ".%d", result.subdevice);
  if (result.command != -1) std::fprintf(listing, ":%d", result.command);
  if (result.hexCodes[0] != -1) {
    std::fprintf(listing, " EFC=%03d", EfcFromHex(result.hexCodes[0]));
    // The codes end at the first -1, so a later one behind a gap is not printed.
    for (int i = 1; i < DECODEIR_HEX_CODES && result.hexCodes[i] != -1; ++i) {
      std::fprintf(listing, " or %03d", EfcFromHex(result.hexCodes[i]));
    }
  }
  if (result.misc[0] != '\0') std::fprintf(listing, " {%s}", result.misc);
  std::fputs("\n", listing);
}

// The block is formatted into one buffer and written at once: a capture may
// hold millions of durations, and per-number stream calls would dominate.
void Converter::PrintTiming() {
  // One cache serves all calls and Append changes it, so calls must not overlap in time.
  static NumberCache numbers;
  // "[" + frequency + "]", then per duration a separator, ";" and 11 bytes of text.
  char block[16 + kMaxDurations * 13];
  char* out = block;
  char* const end = block + sizeof block;
  *out++ = '[';
  out = std::to_chars(out, end, frequency).ptr;
  *out++ = ']';
  const int32_t count = onceCount + repeatCount;
  for (int32_t i = 0; i < count && i < kMaxDurations; ++i) {
    // The semicolon precedes the usual separator, so an odd onceCount of 3 gives "3;-4".
    if (i == onceCount) *out++ = ';';
    if (i % 2 == 1) {
      *out++ = '-';
    } else if (i % 32 != 0) {
      *out++ = ' ';
    } else if (i != 0) {
      *out++ = '\n';
    }
    out = numbers.Append(out, bursts[i]);
  }
  *out++ = '\n';
  std::fwrite(block, 1, static_cast<size_t>(out - block), listing);
}

// Decimal texts of recently printed numbers. A signal holds few distinct
// durations but prints each many times, so formatting dominates the listing.
#ifndef SIGCONV_LISTING_NUMBER_CACHE_H_
#define SIGCONV_LISTING_NUMBER_CACHE_H_

#include <charconv>
#include <cstdint>
#include <cstring>

class NumberCache {
 public:
  // Writes `value` in decimal at `out`, which must have room for 11 more
  // bytes, and returns the end of the text.
  char* Append(char* out, int32_t value) {
    Entry& entry = entries_[Slot(value)];
    if (entry.length == 0 || entry.value != value) {
      entry.value = value;
      entry.length = static_cast<uint8_t>(
          std::to_chars(entry.text, entry.text + sizeof entry.text, value).ptr - entry.text);
    }
    std::memcpy(out, entry.text, sizeof entry.text);
    return out + entry.length;
  }

 private:
  static constexpr int kSlotBits = 8;
  struct Entry {
    int32_t value = 0;
    uint8_t length = 0;  // 0: empty
    char text[11] = {};
  };
  static uint32_t Slot(int32_t value) {
    return (static_cast<uint32_t>(value) * 2654435761u) >> (32 - kSlotBits);
  }
  Entry entries_[1 << kSlotBits];
};

#endif  // SIGCONV_LISTING_NUMBER_CACHE_H_

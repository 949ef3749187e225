// Sizes and markers of the capture file's records.
#ifndef SIGCONV_CAPTURE_CAPTURE_FORMAT_H_
#define SIGCONV_CAPTURE_CAPTURE_FORMAT_H_

#include <cstddef>

inline constexpr int kSectionMarker = 0xBB;
inline constexpr int kSignalMarker = 0xCC;
// A marker is this many equal bytes in a row.
inline constexpr int kMarkerLength = 4;

inline constexpr size_t kTextFieldSize = 21;
inline constexpr size_t kSectionSkipped = 12;

inline constexpr size_t kSignalHeaderSize = 23;
// Offsets count from the first byte after the marker. 1000000000 divided by the period is the
// frequency: 25000 gives 40000.
inline constexpr size_t kCarrierPeriodOffset = 9;
// A single byte, hence at most 255 table entries; the period and both counts take two, low byte
// first.
inline constexpr size_t kTimingCountOffset = 11;
inline constexpr size_t kOnceCountOffset = 12;
inline constexpr size_t kRepeatCountOffset = 14;
inline constexpr size_t kTimingEntrySize = 3;
inline constexpr size_t kMaxTimingEntries = 255;

#endif  // SIGCONV_CAPTURE_CAPTURE_FORMAT_H_

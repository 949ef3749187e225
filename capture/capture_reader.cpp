#include <cstring>

#include "capture/capture_format.h"
#include "capture/timing_entry.h"
#include "core/converter.h"
#include "listing/listing_writer.h"

namespace {

// Missing bytes at the end of the input read as zero, never as what an
// earlier record left in the buffer.
void ReadBlock(std::FILE* input, void* buffer, size_t size) {
  std::memset(buffer, 0, size);
  if (size > 0) std::fread(buffer, 1, size, input);
}

uint16_t LittleEndian16(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void ReadSectionHeader(std::FILE* input, std::FILE* listing) {
  uint8_t skipped[kSectionSkipped];
  ReadBlock(input, skipped, sizeof skipped);
  // One byte more than a field, so that a field of 21 characters still ends.
  char texts[3][kTextFieldSize + 3];
  for (auto& text : texts) {
    std::memset(text, 0, sizeof text);
    ReadBlock(input, text, kTextFieldSize);
  }
  WriteSectionHeader(listing, texts[0], texts[1], texts[2]);
}

// Reads up to three more bytes equal to `marker`; false at the first other one.
bool CompleteMarker(std::FILE* input, int marker, int* last) {
  for (int i = 1; i < kMarkerLength; ++i) {
    *last = std::getc(input);
    if (*last != marker) return false;
  }
  return true;
}

}  // namespace

bool Converter::ScanRecords() {
  int last = 0;
  while (!std::feof(input) && !std::ferror(input)) {
    // A 0xBB that broke a run of 0xCC already counts as a marker's first byte.
    if (last != kSectionMarker) last = std::getc(input);
    if (last == kSectionMarker && CompleteMarker(input, kSectionMarker, &last)) {
      ReadSectionHeader(input, listing);
      last = 0;
      continue;
    }
    if (last != kSignalMarker) continue;
    if (CompleteMarker(input, kSignalMarker, &last)) ReadSignal();
  }
  WriteListingEnd(listing);
  return !std::ferror(input);
}

void Converter::ReadSignal() {
  uint8_t header[kSignalHeaderSize];
  ReadBlock(input, header, sizeof header);
  char name[kTextFieldSize + 3];
  ReadBlock(input, name, kTextFieldSize);
  name[kTextFieldSize] = '\0';
  WriteNameColumn(listing, name);

  const size_t timingCount = header[kTimingCountOffset];
  uint8_t entries[kMaxTimingEntries * kTimingEntrySize];
  ReadBlock(input, entries, timingCount * kTimingEntrySize);
  // Slot k holds the duration of index k; index 0 and indices past the
  // table name no duration.
  int32_t durationOf[kMaxTimingEntries + 1] = {};
  for (size_t i = 0; i < timingCount; ++i) {
    const uint8_t* entry = entries + i * kTimingEntrySize;
    durationOf[i + 1] = TimingEntryDuration(entry[0], entry[1], entry[2]);
  }

  onceCount = LittleEndian16(header + kOnceCountOffset);
  repeatCount = LittleEndian16(header + kRepeatCountOffset);
  const int32_t count = onceCount + repeatCount;
  if (count <= kMaxDurations) {
    uint8_t indices[kMaxDurations];
    ReadBlock(input, indices, static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) bursts[i] = durationOf[indices[i]];
  } else {
    // The index bytes stay unread and the scan resumes after the table; the
    // sequence would not fit, so the block shows none.
    onceCount = 0;
    repeatCount = 0;
  }

  const uint16_t carrierPeriod = LittleEndian16(header + kCarrierPeriodOffset);
  frequency = carrierPeriod == 0 ? 0 : static_cast<int32_t>(1000000000u / carrierPeriod);

  DecodeAll();
  PrintTiming();
  WriteSignalEnd(listing);
}

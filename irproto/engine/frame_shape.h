// What can be known of a row's first frame before reading it, worked out at compile time.
#ifndef IRPROTO_ENGINE_FRAME_SHAPE_H
#define IRPROTO_ENGINE_FRAME_SHAPE_H

#include <algorithm>
#include <cstdint>
#include <span>

#include "irproto/protocol.h"

namespace irproto {

inline constexpr int kMaxFamilyRows = 64;

// For codings whose every symbol is one mark and one space: where a row's first frame has its
// lead-out, and how long the spaces inside it can be, so most rows fail before reading bits.
struct FrameShape {
  bool fixed = false;  // false: durations merge in ways only reading can tell
  int32_t leadOutIndex = 0;
  float longestSpaceUs = 0;
  // Twice that, but never more than half a stated gap: some lead-ins are as long as the gap.
  float shortestLeadOutUs = 0;
};

namespace shape_detail {

constexpr bool IsPairCoding(const Coding& coding) {
  for (uint8_t s = 0; s < coding.count; ++s) {
    const Symbol& sym = coding.symbols[s];
    if (sym.count != 2 || sym.units[0] <= 0 || sym.units[1] >= 0) return false;
  }
  return true;
}

// Follows the levels of a frame, merging neighbours of one level as the air does.
class LevelCounter {
 public:
  constexpr void Add(bool mark, float us) {
    if (count_ == 0 && !mark) {
      valid_ = false;  // starts inside the gap before it
      return;
    }
    if (count_ > 0 && mark == lastMark_) {
      run_ += us;
    } else {
      ++count_;
      run_ = us;
    }
    lastMark_ = mark;
    if (!mark) longestSpace_ = std::max(longestSpace_, run_);
  }
  // `symbols` pairs of a mark and a space of at most `spaceUs`.
  constexpr void AddPairs(int symbols, float spaceUs) {
    if (symbols <= 0) return;
    Add(true, 0);
    Add(false, spaceUs);
    count_ += 2 * (symbols - 1);
    run_ = spaceUs;
  }
  constexpr bool valid() const { return valid_; }
  constexpr int32_t count() const { return count_; }
  constexpr float longestSpace() const { return longestSpace_; }

 private:
  bool valid_ = true;
  bool lastMark_ = false;
  int32_t count_ = 0;
  float run_ = 0;
  float longestSpace_ = 0;
};

constexpr float LongestSpace(const Protocol& row, const Coding& coding) {
  float longest = 0;
  for (uint8_t s = 0; s < coding.count; ++s) {
    longest = std::max(longest, -coding.symbols[s].units[1] * row.unitUs);
  }
  return longest;
}

}  // namespace shape_detail

constexpr FrameShape ShapeOfFirstFrame(const Protocol& row) {
  shape_detail::LevelCounter levels;
  for (const Item& item : row.intro.empty() ? row.repeat : row.intro) {
    switch (item.kind) {
    case ItemKind::kDuration: {
      float us = (item.amount < 0 ? -item.amount : item.amount) * (item.micro ? 1 : row.unitUs);
      levels.Add(item.amount > 0, us);
      break;
    }
    case ItemKind::kField:
    case ItemKind::kConstant: {
      const Coding& coding = row.codings[item.coding];
      if (!shape_detail::IsPairCoding(coding)) return {};
      int symbols = (item.width + coding.bitsPerSymbol - 1) / coding.bitsPerSymbol;
      levels.AddPairs(symbols, shape_detail::LongestSpace(row, coding));
      break;
    }
    case ItemKind::kExtent:
    case ItemKind::kGap: {
      float inside = levels.longestSpace();
      levels.Add(false, 0);
      if (!levels.valid()) return {};
      float least = 2 * inside;
      if (item.kind == ItemKind::kGap) {
        least = std::min(least, item.amount * (item.micro ? 1 : row.unitUs) / 2);
      }
      return {true, levels.count() - 1, inside, least};
    }
    }
    if (!levels.valid()) return {};
  }
  return {};
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_FRAME_SHAPE_H

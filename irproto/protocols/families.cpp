#include "irproto/protocols/families.h"

#include "irproto/registry.h"

namespace irproto {
namespace {

// Earlier families report first; a new family file adds one line here and one in families.h.
constexpr const Family* kFamilies[] = {
    &kNecFamily,        &kSonyFamily,           &kBiphaseFamily,       &kOtherFamily,
    &kKaseikyoFamily,   &kDenonSharpFamily,     &kBiphaseMakersFamily, &kPulseDistanceFamily,
    &kNecLikeFamily,    &kUnmodulatedFamily,    &kPulseWidthFamily,    &kX10Family,
    &kNrzFamily,        &kDirecTvFamily,        &kXmpFamily,           &kFourSymbolFamily,
    &kMoreMakersFamily, &kAirConditionerFamily,
};

}  // namespace

std::span<const Family* const> Families() { return kFamilies; }

int32_t RowCount() {
  // Families are other files' constants, so the count is worked out once, at first use.
  static const int32_t count = [] {
    int32_t n = 0;
    for (const Family* family : kFamilies) n += static_cast<int32_t>(family->rows.size());
    return n;
  }();
  return count;
}

const Protocol* RowAt(int32_t index) {
  if (index < 0) return nullptr;
  for (const Family* family : kFamilies) {
    if (static_cast<size_t>(index) < family->rows.size()) return family->rows[index];
    index -= static_cast<int32_t>(family->rows.size());
  }
  return nullptr;
}

const FrameShape& ShapeAt(int32_t index) {
  static constexpr FrameShape kUnknown{};
  for (const Family* family : kFamilies) {
    if (index >= 0 && static_cast<size_t>(index) < family->rows.size()) {
      return index < kMaxFamilyRows ? family->shapes[index] : kUnknown;
    }
    index -= static_cast<int32_t>(family->rows.size());
  }
  return kUnknown;
}

const FrameShape& ShapeOf(const Protocol* row) {
  int32_t index = 0;
  for (const Family* family : kFamilies) {
    for (const Protocol* r : family->rows) {
      if (r == row) return ShapeAt(index);
      ++index;
    }
  }
  return ShapeAt(-1);
}

const Protocol* FindProtocol(std::string_view name) {
  for (const Family* family : kFamilies) {
    for (const Protocol* row : family->rows) {
      if (name == row->name) return row;
    }
  }
  return nullptr;
}

}  // namespace irproto

#include "irproto/protocols/families.h"

#include <algorithm>
#include <array>
#include <iterator>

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

static_assert(std::size(kFamilies) <= kMostFamilies, "families are read by the slots they have");

// By the band of a lead-in's first level, and of its second: bit f, family f has a class that
// may open there.
struct FamilyBands {
  uint64_t in[kLeadInLevels][kLeadInBands] = {};
  int32_t strayBelow = 0;  // a first mark no shorter is no stray pulse for any row
};

const FamilyBands& Bands() {
  // Families are other files' constants, so the table is worked out once, at first use.
  static const FamilyBands bands = [] {
    FamilyBands b;
    for (size_t f = 0; f < std::size(kFamilies); ++f) {
      const Family& family = *kFamilies[f];
      b.strayBelow = std::max(b.strayBelow, family.strayBelow);
      for (int level = 0; level < kLeadInLevels; ++level) {
        for (int band = 0; band < kLeadInBands; ++band) {
          if (family.classesIn[level][band] != 0) b.in[level][band] |= uint64_t{1} << f;
        }
      }
    }
    return b;
  }();
  return bands;
}

// Every family's opening classes, numbered family by family, and by the band of a lead-in's
// first level and of its second the classes that may open there: one index for the whole
// table, so that a family none of whose classes opens is not looked at.
struct ClassIndex {
  static constexpr int kWords = 4;
  const OpeningClass* classes[64 * kWords] = {};
  uint8_t familyOf[64 * kWords] = {};
  uint64_t in[kLeadInLevels][kLeadInBands][kWords] = {};
  int32_t strayBelow = 0;  // a first mark no shorter is no stray pulse for any class
  bool whole = true;       // false: more classes than it holds, so each family is asked
};

const ClassIndex& Classes() {
  // Families are other files' constants, so the index is worked out once, at first use.
  static const ClassIndex index = [] {
    ClassIndex x;
    int n = 0;
    for (size_t f = 0; f < std::size(kFamilies); ++f) {
      const Family& family = *kFamilies[f];
      for (int c = 0; c < family.classCount; ++c, ++n) {
        if (n >= 64 * ClassIndex::kWords) {
          x.whole = false;
          return x;
        }
        x.classes[n] = &family.classes[c];
        x.familyOf[n] = static_cast<uint8_t>(f);
        x.strayBelow = std::max(x.strayBelow, family.classes[c].gate.strayBelow);
        for (int level = 0; level < kLeadInLevels; ++level) {
          for (int band = 0; band < kLeadInBands; ++band) {
            if ((family.classesIn[level][band] >> c & 1) != 0) {
              x.in[level][band][n / 64] |= uint64_t{1} << (n % 64);
            }
          }
        }
      }
    }
    return x;
  }();
  return index;
}

}  // namespace

uint64_t OpeningsByFamily(const SignalHead& head, const Signal& signal,
                          Openings (&out)[kMostFamilies]) {
  const ClassIndex& x = Classes();
  uint64_t families = 0;
  if (!x.whole) {
    for (size_t f = 0; f < std::size(kFamilies); ++f) {
      out[f] = kFamilies[f]->OpeningsOf(head, signal);
      if ((out[f].atStart | out[f].pastStray) != 0) families |= uint64_t{1} << f;
    }
    return families;
  }
  for (size_t f = 0; f < std::size(kFamilies); ++f) out[f] = {};
  // As Family::OpeningsOf: at the start, then past a stray pulse that a class allows.
  const auto open = [&](int start, bool pastStray) {
    for (int w = 0; w < ClassIndex::kWords; ++w) {
      uint64_t c = x.in[0][head.band[start]][w] & x.in[1][head.band[start + 1]][w];
      for (; c != 0; c &= c - 1) {
        const int n = 64 * w + std::countr_zero(c);
        const OpeningClass& k = *x.classes[n];
        if (pastStray && head.first[0] >= k.gate.strayBelow) continue;
        if (!k.OpensAt(head, signal, start)) continue;
        Openings& o = out[x.familyOf[n]];
        (pastStray ? o.pastStray : o.atStart) |= k.rows;
        families |= uint64_t{1} << x.familyOf[n];
      }
    }
  };
  open(0, false);
  if (signal.count >= 4 && head.first[0] < x.strayBelow) open(2, true);
  return families;
}

std::span<const Family* const> Families() { return kFamilies; }

uint64_t FamiliesOpening(const SignalHead& head, int64_t count) {
  const FamilyBands& b = Bands();
  const auto at = [&](int start) {
    return b.in[0][head.band[start]] & b.in[1][head.band[start + 1]];
  };
  uint64_t families = at(0);
  if (count >= 4 && head.first[0] < b.strayBelow) families |= at(2);
  return families;
}

std::span<const int32_t> FamilyFirstRows() {
  static const auto firsts = [] {
    std::array<int32_t, std::size(kFamilies)> f{};
    int32_t n = 0;
    for (size_t i = 0; i < std::size(kFamilies); ++i) {
      f[i] = n;
      n += static_cast<int32_t>(kFamilies[i]->rows.size());
    }
    return f;
  }();
  return firsts;
}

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
      return family->shapes[index];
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

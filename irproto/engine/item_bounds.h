// What the walker needs of a row's items that their row's unit and tolerance fix: worked
// out once, when the row is built, so that most durations and fields are judged with integer
// compares alone.
#ifndef IRPROTO_ENGINE_ITEM_BOUNDS_H
#define IRPROTO_ENGINE_ITEM_BOUNDS_H

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "irproto/protocol.h"

namespace irproto {

// The whole µs d for which the walker's arithmetic, (d + bias) - center, lies within the
// window: [low, high]. Worked out near the real-valued bounds, then settled by that arithmetic
// itself, so that integer compares judge exactly as the walker's floats do.
constexpr void ExactWholeMicroseconds(float bias, float center, float window, int64_t& low,
                                      int64_t& high) {
  const auto fits = [=](int64_t d) {
    const float diff = (static_cast<float>(d) + bias) - center;
    return diff <= window && diff >= -window;
  };
  const double mid = static_cast<double>(center) - static_cast<double>(bias);
  low = std::max<int64_t>(0, static_cast<int64_t>(mid - static_cast<double>(window)));
  high = std::max<int64_t>(0, static_cast<int64_t>(mid + static_cast<double>(window)));
  while (low > 0 && fits(low - 1)) --low;
  while (low <= high && !fits(low)) ++low;
  while (fits(high + 1)) ++high;
  while (high >= low && !fits(high)) --high;
}

// The whole µs that the walker takes a mark (or a space) of `us` nominal µs to be: its window
// of max(absolute, relative * us), the receiver's mark bias taken off marks, added to spaces.
constexpr void WholeBounds(float us, bool mark, const Tolerance& tol, int64_t& low, int64_t& high) {
  ExactWholeMicroseconds(mark ? -tol.markBiasUs : tol.markBiasUs, us,
                         std::max(tol.absoluteUs, tol.relative * us), low, high);
}

// Where the run of fields and constants of one coding that the walker takes at once, at most
// 64 bits, ends from item `i`: the item after it, with its bits in `total`.
constexpr size_t FieldRunEnd(std::span<const Item> items, size_t i, int& total) {
  const auto inRun = [&](const Item& item) {
    return (item.kind == ItemKind::kField || item.kind == ItemKind::kConstant) &&
           item.coding == items[i].coding && item.width > 0;
  };
  total = 0;
  size_t end = i;
  while (end < items.size() && inRun(items[end]) && total + items[end].width <= 64) {
    total += items[end++].width;
  }
  return end;
}

namespace bounds_detail {

// A duration's window, as the walker's Expect works it out for a level none of which is
// taken yet.
constexpr void AddLevelBounds(Item& item, float unitUs, const Tolerance& tol) {
  const float amount = item.amount < 0 ? -item.amount : item.amount;
  const float us = item.micro ? amount : amount * unitUs;
  if (!(us < static_cast<float>(std::numeric_limits<int32_t>::max()) / 2)) return;
  int64_t low = 0, high = 0;
  WholeBounds(us, item.amount > 0, tol, low, high);
  if (low > high || high >= std::numeric_limits<int32_t>::max()) return;
  item.low = static_cast<int32_t>(low);
  item.high = static_cast<int32_t>(high);
  item.wholeUs = static_cast<int32_t>(static_cast<int64_t>(us));
}

}  // namespace bounds_detail

// Fills in the items' precomputed parts; items of other kinds keep theirs unset.
constexpr void AddItemBounds(std::span<Item> items, float unitUs, const Tolerance& tol) {
  for (size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    if (item.kind == ItemKind::kDuration && item.amount != 0) {
      bounds_detail::AddLevelBounds(item, unitUs, tol);
    }
    if ((item.kind != ItemKind::kField && item.kind != ItemKind::kConstant) || item.width == 0) {
      continue;
    }
    int total = 0;
    const size_t end = FieldRunEnd(items, i, total);
    item.runItems = static_cast<uint8_t>(end - i);
    item.runBits = static_cast<uint8_t>(total);
  }
}

// The same for codings of two symbols, each judged as the symbol memo judges it.
constexpr void AddCodingBounds(std::span<Coding> codings, float unitUs, const Tolerance& tol) {
  for (Coding& coding : codings) {
    if (coding.count != 2) continue;
    for (int s = 0; s < 2; ++s) {
      const Symbol& sym = coding.symbols[s];
      WholeBounds(sym.units[0] * unitUs, true, tol, coding.markLow[s], coding.markHigh[s]);
      WholeBounds(-sym.units[1] * unitUs, false, tol, coding.spaceLow[s], coding.spaceHigh[s]);
    }
    coding.wholeUnitUs = unitUs;
    coding.wholeAbsoluteUs = tol.absoluteUs;
    coding.wholeRelative = tol.relative;
    coding.wholeBiasUs = tol.markBiasUs;
  }
}

}  // namespace irproto

#endif  // IRPROTO_ENGINE_ITEM_BOUNDS_H

#include "irproto/engine/decoder.h"

#include "irproto/engine/fallback.h"
#include "irproto/engine/lead_in.h"
#include "irproto/registry.h"

namespace irproto {
namespace {

constexpr FrameShape kNothingKnown{};

bool Hidden(const Match& match, const Signal& signal, SymbolMemo* memo) {
  for (const Family* family : Families()) {
    for (const HideRule& rule : family->hides) {
      if (rule.loser != match.row) continue;
      Match winner;
      const FrameShape& shape = memo != nullptr ? ShapeOf(rule.winner) : kNothingKnown;
      if (MatchRow(*rule.winner, shape, signal, winner, memo) &&
          (rule.when == nullptr || rule.when(winner))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

int32_t NextDecode(const Signal& signal, int32_t from, Match& out, Shortcuts shortcuts) {
  SymbolMemo memo(signal);
  SymbolMemo* shared = shortcuts == Shortcuts::kAll ? &memo : nullptr;
  if (from < 0) from = 0;
  // Family by family, as RowAt and ShapeAt number the rows, without looking each one up.
  int32_t first = 0;
  for (const Family* family : Families()) {
    const auto count = static_cast<int32_t>(family->rows.size());
    for (int32_t k = from > first ? from - first : 0; k < count; ++k) {
      const FrameShape& shape =
          shared != nullptr && k < kMaxFamilyRows ? family->shapes[k] : kNothingKnown;
      const Protocol& row = *family->rows[k];
      if (shared != nullptr && !LeadInMayFit(row, shape, signal)) continue;
      if (MatchRow(row, shape, signal, out, shared) && !Hidden(out, signal, shared)) {
        return first + k + 1;
      }
    }
    first += count;
  }
  return -1;
}

int32_t NextDescription(const Signal& signal, int32_t from, Description& out) {
  Match match;
  int32_t next = NextDecode(signal, from, match);
  if (next >= 0) {
    Describe(match, out);
    return next;
  }
  // Resuming past the last row finds nothing, so the description comes once.
  return from <= 0 && DescribeUnknown(signal, out) ? RowCount() : -1;
}

}  // namespace irproto

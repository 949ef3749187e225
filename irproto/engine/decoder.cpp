#include "irproto/engine/decoder.h"

#include "irproto/registry.h"

namespace irproto {
namespace {

bool Hidden(const Match& match, const Signal& signal) {
  for (const Family* family : Families()) {
    for (const HideRule& rule : family->hides) {
      if (rule.loser != match.row) continue;
      Match winner;
      if (MatchRow(*rule.winner, ShapeOf(rule.winner), signal, winner) &&
          (rule.when == nullptr || rule.when(winner))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

int32_t NextDecode(const Signal& signal, int32_t from, Match& out) {
  for (int32_t i = from < 0 ? 0 : from;; ++i) {
    const Protocol* row = RowAt(i);
    if (row == nullptr) return -1;
    if (MatchRow(*row, ShapeAt(i), signal, out) && !Hidden(out, signal)) return i + 1;
  }
}

}  // namespace irproto

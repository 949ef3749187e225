#include "irproto/protocols/families.h"

#include "irproto/registry.h"

namespace irproto {
namespace {

// Earlier families report first; a new family file adds one line here and one in families.h.
constexpr const Family* kFamilies[] = {
    &kNecFamily,
    &kSonyFamily,
};

}  // namespace

std::span<const Family* const> Families() { return kFamilies; }

int32_t RowCount() {
  int32_t count = 0;
  for (const Family* family : kFamilies) count += static_cast<int32_t>(family->rows.size());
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

const Protocol* FindProtocol(std::string_view name) {
  for (const Family* family : kFamilies) {
    for (const Protocol* row : family->rows) {
      if (name == row->name) return row;
    }
  }
  return nullptr;
}

}  // namespace irproto

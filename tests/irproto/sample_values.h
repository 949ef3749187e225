// Parameter sets for exercising a row: its edges, its defaults, and seeded random values.
#ifndef TESTS_IRPROTO_SAMPLE_VALUES_H
#define TESTS_IRPROTO_SAMPLE_VALUES_H

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "irproto/encoder.h"
#include "irproto/protocol.h"
#include "irproto/registry.h"

namespace irproto_test {

struct Sample {
  std::string label;
  irproto::Values values;
};

inline std::vector<Sample> Samples(const irproto::Protocol& row, int randomCount = 12) {
  std::vector<Sample> out;
  const uint32_t all = (1u << row.params.size()) - 1;
  auto add = [&](std::string label, uint32_t given, auto pick) {
    irproto::Values v;
    for (size_t i = 0; i < row.params.size(); ++i) v.value[i] = pick(row.params[i]);
    irproto::CompleteValues(row, given, v);
    out.push_back({std::move(label), v});
  };
  add("lowest", all, [](const irproto::Param& p) { return p.min; });
  add("highest", all, [](const irproto::Param& p) { return irproto::Highest(p); });
  std::mt19937_64 rng(20240611);
  auto random = [&](const irproto::Param& p) {
    return std::uniform_int_distribution<uint64_t>(p.min, irproto::Highest(p))(rng);
  };
  // Without the parameters that have defaults, so a decode shows them as defaults.
  uint32_t withoutDefaults = all;
  for (size_t i = 0; i < row.params.size(); ++i) {
    if (!row.params[i].defaultValue.empty()) withoutDefaults &= ~(1u << i);
  }
  add("defaults", withoutDefaults, random);
  for (int i = 0; i < randomCount; ++i) add("random" + std::to_string(i), all, random);
  return out;
}

inline std::vector<const irproto::Protocol*> AllRows() {
  std::vector<const irproto::Protocol*> rows;
  for (int32_t i = 0; irproto::RowAt(i) != nullptr; ++i) rows.push_back(irproto::RowAt(i));
  return rows;
}

inline std::string TestName(const irproto::Protocol* row) {
  std::string name = row->name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace irproto_test

namespace irproto {
// Names a row in test output rather than its address.
inline void PrintTo(const Protocol* row, std::ostream* os) { *os << row->name; }
}  // namespace irproto

#endif  // TESTS_IRPROTO_SAMPLE_VALUES_H

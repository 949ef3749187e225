// One check for the vector tables: a signal's row decodes, in order, as expected.
#ifndef TESTS_IRPROTO_EXPECT_DECODES_H
#define TESTS_IRPROTO_EXPECT_DECODES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "decode_all.h"

namespace irproto_test {

struct Want {
  const char* protocol;
  int32_t device, subdevice, command, hex0;
  const char* misc;
};

// Every row here gives at most one code value.
inline void ExpectDecodes(const Capture& capture, const std::vector<Want>& want) {
  std::vector<Decoded> got = RowDecodes(capture);
  ASSERT_EQ(got.size(), want.size()) << (got.empty() ? "nothing" : got[0].protocol);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].protocol, want[i].protocol);
    EXPECT_EQ(got[i].device, want[i].device);
    EXPECT_EQ(got[i].subdevice, want[i].subdevice);
    EXPECT_EQ(got[i].command, want[i].command);
    EXPECT_EQ(got[i].hex[0], want[i].hex0);
    EXPECT_EQ(got[i].hex[1], -1);
    EXPECT_EQ(got[i].misc, want[i].misc);
  }
}

// A capture written out by hand, and the decodes it must give.
struct Vector {
  const char* label;
  Capture capture;
  std::vector<Want> want;
};

inline void ExpectVectors(const std::vector<Vector>& table) {
  for (const Vector& v : table) {
    SCOPED_TRACE(v.label);
    ExpectDecodes(v.capture, v.want);
  }
}

}  // namespace irproto_test

#endif  // TESTS_IRPROTO_EXPECT_DECODES_H

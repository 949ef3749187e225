// Whatever else claims a row's signals must be a listed true ambiguity.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ambiguities.h"
#include "decode_all.h"
#include "irproto/encoder.h"
#include "receiver.h"
#include "sample_values.h"

namespace irproto_test {
namespace {

class CrossDecode : public testing::TestWithParam<const irproto::Protocol*> {};

TEST_P(CrossDecode, OnlyListedProtocolsShareRenders) {
  const irproto::Protocol& row = *GetParam();
  const std::string own = row.name;
  const std::string lone = row.loneName ? row.loneName : row.name;
  std::mt19937 rng(11);
  for (const Sample& sample : Samples(row, 40)) {
    irproto::Rendering r = irproto::RenderRow(row, sample.values);
    Capture split{r.once, r.repeat, r.carrierHz};
    Capture one{r.once.empty() ? r.repeat : r.once, {}, r.carrierHz};
    Distort(one.once, rng);
    for (const Capture& capture : {split, one}) {
      for (const Decoded& d : DecodeAll(capture)) {
        // The description of what no row reads is no claim on the signal.
        if (d.protocol == own || d.protocol == lone || d.protocol == "Unknown") continue;
        EXPECT_TRUE(Accepted(own, d.protocol))
            << sample.label << ": " << own << " also decodes as " << d.protocol;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CrossDecode, testing::ValuesIn(AllRows()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
}  // namespace irproto_test

// The engine reads codings no table row uses yet: rows written here, rendered and matched
// directly, with the engine as it is.
#include <gtest/gtest.h>

#include <random>

#include "irproto/encoder.h"
#include "irproto/engine/match.h"
#include "receiver.h"

namespace irproto_test {
namespace {

using namespace irproto;

enum : int { D, F, T };
constexpr Param kParams[] = {
    {"D", 5, Role::kDevice}, {"F", 7, Role::kCommand}, {"T", 1, Role::kExtra}};

// {36k,msb,889}<1,-1|-1,1>((1,~F:1:6,T:1,D:5,F:6,^114m)*)
constexpr Coding kRc5Bits[] = {{{1, -1}, {-1, 1}}};
constexpr Item kRc5Frame[] = {Dur(1),      Not(F, 1, 6), Field(T, 1),
                              Field(D, 5), Field(F, 6),  Extent(114)};
constexpr Protocol kRc5{.name = "RC5",
                        .carrier = {36000},
                        .unitUs = 889,
                        .order = BitOrder::kMsbFirst,
                        .codings = kRc5Bits,
                        .repeat = kRc5Frame,
                        .params = kParams};

// {36k,444,msb}<-1,1|1,-1>(6,-2,1:1,0:3,<-2,2|2,-2>(T:1),D:8,F:8,^107m)*
constexpr Param kRc6Params[] = {
    {"D", 8, Role::kDevice}, {"F", 8, Role::kCommand}, {"T", 1, Role::kExtra}};
constexpr Coding kRc6Bits[] = {{{-1, 1}, {1, -1}}, {{-2, 2}, {2, -2}}};
constexpr Item kRc6Frame[] = {
    Dur(6),      Dur(-2),     Const(1, 1), Const(0, 3), With(1, Field(T, 1)),
    Field(D, 8), Field(F, 8), Extent(107)};
constexpr Protocol kRc6{.name = "RC6",
                        .carrier = {36000},
                        .unitUs = 444,
                        .order = BitOrder::kMsbFirst,
                        .codings = kRc6Bits,
                        .repeat = kRc6Frame,
                        .params = kRc6Params,
                        .tolerance = {.absoluteUs = 300}};

// {38k,600,msb}<1,-1|1,-2|2,-1|2,-2>(10,-2,D:4,F:8,1,-50)+, without its checksum
constexpr Param kDirecParams[] = {{"D", 4, Role::kDevice}, {"F", 8, Role::kCommand}};
constexpr Coding kDirecBits[] = {{{1, -1}, {1, -2}, {2, -1}, {2, -2}}};
constexpr Item kDirecFrame[] = {Dur(10), Dur(-2), Field(D, 4), Field(F, 8), Dur(1), Gap(-50)};
constexpr Protocol kDirec{.name = "DirecTV",
                          .carrier = {38000},
                          .unitUs = 600,
                          .order = BitOrder::kMsbFirst,
                          .codings = kDirecBits,
                          .repeat = kDirecFrame,
                          .params = kDirecParams};

TEST(Codings, BiphaseAndFourSymbolRowsRoundTrip) {
  std::mt19937 rng(3);
  for (const Protocol* row : {&kRc5, &kRc6, &kDirec}) {
    for (int i = 0; i < 200; ++i) {
      Values v;
      for (size_t p = 0; p < row->params.size(); ++p) {
        v.value[p] = rng() & ((1u << row->params[p].bits) - 1);
      }
      Rendering r = RenderRow(*row, v);
      std::vector<int32_t> bursts = r.repeat;
      bursts.insert(bursts.end(), r.repeat.begin(), r.repeat.end());
      Distort(bursts, rng);
      Signal s =
          Signal::FromPairs(bursts.data(), r.carrierHz, static_cast<int32_t>(bursts.size() / 2), 0);
      Match m;
      ASSERT_TRUE(MatchRow(*row, FrameShape{}, s, m)) << row->name << " case " << i;
      for (size_t p = 0; p < row->params.size(); ++p) {
        EXPECT_EQ(m.values.value[p], v.value[p]) << row->name << " " << row->params[p].name;
      }
      EXPECT_EQ(m.repeats, 1);
    }
  }
}

}  // namespace
}  // namespace irproto_test

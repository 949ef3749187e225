// The engine reads codings beyond the table's: rows written here as IRP, rendered and matched
// directly, with the engine as it is.
#include <gtest/gtest.h>

#include <random>

#include "irproto/encoder.h"
#include "irproto/engine/match.h"
#include "irproto/irp/row.h"
#include "receiver.h"

namespace irproto_test {
namespace {

using namespace irproto;

constexpr RowText kRc5Text{
    .name = "RC5",
    .irp = "{36k,msb,889}<1,-1|-1,1>((1,~F:1:6,T:1,D:5,F:6,^114m)*)[D:0..31,F:0..127,T:0..1]",
    .subdevice = ""};
constexpr RowText kRc6Text{
    .name = "RC6",
    .irp =
        "{36k,444,msb}<-1,1|1,-1>(6,-2,1:1,0:3,<-2,2|2,-2>(T:1),D:8,F:8,^107m)*"
        "[D:0..255,F:0..255,T:0..1]",
    .subdevice = "",
    .tolerance = {.absoluteUs = 300}};
// Without its checksum.
constexpr RowText kDirecText{
    .name = "DirecTV",
    .irp = "{38k,600,msb}<1,-1|1,-2|2,-1|2,-2>(10,-2,D:4,F:8,1,-50)+[D:0..15,F:0..255]",
    .subdevice = ""};
// Fields that share and span two-bit symbols, as Nokia32's T:1,X:7 do.
constexpr RowText kSharedSymbolsText{
    .name = "Shared",
    .irp =
        "{36k,1p,msb}<6,-10|6,-16|6,-22|6,-28>((15,-10,D:8,S:8,T:1,X:7,F:8,6,^100m)*)"
        "[D:0..255,S:0..255,F:0..255,T:0..1,X:0..127]",
    .tolerance = {.absoluteUs = 50, .relative = 0.04f, .markBiasUs = 0}};

constexpr Protocol kRc5 = Row<kRc5Text>();
constexpr Protocol kRc6 = Row<kRc6Text>();
constexpr Protocol kDirec = Row<kDirecText>();
constexpr Protocol kShared = Row<kSharedSymbolsText>();

TEST(Codings, BiphaseAndFourSymbolRowsRoundTrip) {
  std::mt19937 rng(3);
  for (const Protocol* row : {&kRc5, &kRc6, &kDirec, &kShared}) {
    for (int i = 0; i < 200; ++i) {
      Values v;
      for (size_t p = 0; p < row->params.size(); ++p) {
        v.value[p] = rng() % (Highest(row->params[p]) + 1);
      }
      Rendering r = RenderRow(*row, v);
      std::vector<int32_t> bursts = r.repeat;
      bursts.insert(bursts.end(), r.repeat.begin(), r.repeat.end());
      if (row != &kShared) Distort(bursts, rng);  // its 1p marks leave no room for a bias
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

// 32 bits over two-bit symbols are 16 symbols, T and X sharing the ninth pair's symbol.
TEST(Codings, FieldsSharingSymbolsRenderSixteenSymbols) {
  Values v;
  Rendering r = RenderRow(kShared, v);
  // Lead-in pair, 16 symbols, the closing mark and its gap.
  EXPECT_EQ(r.repeat.size(), 2u * (1 + 16 + 1));
}

// The same row's frame written out by hand, symbol by symbol (msb: a pair's first bit is the
// symbol's high bit): D=0x12, S=0x34, then T=1 and X=5 sharing the ninth symbol, F=0xFF.
TEST(Codings, HandWrittenFrameOfSharedSymbols) {
  const double p = 1e6 / 36000;
  const int symbols[] = {0, 1, 0, 2, 0, 3, 1, 0, 2, 0, 1, 1, 3, 3, 3, 3};
  std::vector<int32_t> frame = {static_cast<int32_t>(15 * p), static_cast<int32_t>(10 * p)};
  for (int s : symbols) {
    frame.push_back(static_cast<int32_t>(6 * p));
    frame.push_back(static_cast<int32_t>((10 + 6 * s) * p));
  }
  frame.push_back(static_cast<int32_t>(6 * p));
  frame.push_back(80000);
  Signal sig = Signal::FromPairs(frame.data(), 36000, static_cast<int32_t>(frame.size() / 2), 0);
  Match m;
  ASSERT_TRUE(MatchRow(kShared, FrameShape{}, sig, m));
  const uint64_t want[] = {0x12, 0x34, 0xFF, 1, 5};  // D, S, F, T, X as the row names them
  const char* names[] = {"D", "S", "F", "T", "X"};
  for (int k = 0; k < 5; ++k) {
    for (size_t i = 0; i < kShared.params.size(); ++i) {
      if (std::string(kShared.params[i].name) == names[k]) {
        EXPECT_EQ(m.values.value[i], want[k]) << names[k];
      }
    }
  }
}

}  // namespace
}  // namespace irproto_test

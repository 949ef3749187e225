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

// Symbols of constant bitfields, which the compiler turns into the durations of the bitspec
// around them: the engine reads them as any coding.
// arctech's coding; its D-1 and S-1, two parameters to search for, are left to the solver.
constexpr RowText kArctechText{.name = "arctech",
                               .irp =
                                   "{0k,388}<1,-3|3,-1>(<0:2|2:2>(D:4,S:4),40:7,F:1,0:1,-10.2m)*"
                                   "[D:0..15,S:0..15,F:0..1]"};
constexpr Protocol kArctech = Row<kArctechText>();

TEST(Codings, SymbolsOfBitfieldsRoundTrip) {
  std::mt19937 rng(5);
  for (const Protocol* row : {&kArctech}) {
    for (int i = 0; i < 200; ++i) {
      Values v;
      for (size_t p = 0; p < row->params.size(); ++p) {
        const Param& param = row->params[p];
        if (param.role != Role::kHidden)
          v.value[p] = param.min + rng() % (Highest(param) - param.min + 1);
      }
      Rendering r = RenderRow(*row, v);
      ASSERT_FALSE(r.repeat.empty()) << row->name;
      std::vector<int32_t> bursts = r.repeat;
      bursts.insert(bursts.end(), r.repeat.begin(), r.repeat.end());
      Distort(bursts, rng);
      Signal s =
          Signal::FromPairs(bursts.data(), r.carrierHz, static_cast<int32_t>(bursts.size() / 2), 0);
      Match m;
      ASSERT_TRUE(MatchRow(*row, FrameShape{}, s, m)) << row->name << " case " << i;
      for (size_t p = 0; p < row->params.size(); ++p) {
        if (row->params[p].role == Role::kHidden) continue;
        EXPECT_EQ(m.values.value[p], v.value[p]) << row->name << " " << row->params[p].name;
      }
    }
  }
}

// What the engine does not read or send yet (a computed width, more names than Values hold):
// such rows never match and render nothing.
constexpr RowText kZenithText{
    .name = "Zenith",
    .irp = "{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,<1:2|2:2>(F:D),-90m)*[S:0..1,F:0..255,D:5..8]",
    .device = "",
    .subdevice = "S"};
// The catalogue's older Fujitsu air conditioner: 26 names.
constexpr RowText kFujitsuAirconOldText{
    .name = "Fujitsu_Aircon_old",
    .irp =
        "{38.4k,413}<1,-1|1,-3>(8, -4, A0:8, A1:8, A2:8, A3:8, A4:8, A5:8, A6:8, A7:8, A8:8, "
        "A9:8, A10:8, A11:8, A12:8, A13:8, A14:8, A15:8, 1, -104.3m)* {A0=20, A1=99, A2=0, "
        "A3=16, A4=16, A5=254, A6=9, A7=48, A8=16*A + wOn, A9=16*C + B, A10=16*E:4 + D:4, "
        "A11=tOff:8, A12=tOff:3:8+fOff*8+16*tOn:4, A13=tOn:7:8+128*fOn, A14=32, "
        "A15=256 -(A8+A9+A10+A11+A12+A13+80)%256} [A:0..15, wOn:0..1, B:0..15, C:0..15, "
        "D:0..15, E:0..15, tOff:0..1024, tOn:0..1024, fOff:0..1, fOn:0..1]",
    .device = "",
    .subdevice = "",
    .command = ""};
constexpr Protocol kZenith = Row<kZenithText>();
constexpr Protocol kFujitsuAirconOld = Row<kFujitsuAirconOldText>();

TEST(Codings, RowsTheEngineCannotReadYetNeverMatch) {
  // A frame whose field sends nothing: what a walker taking a width of none would read.
  const int32_t zenith[] = {520, 95200};
  struct Case {
    const Protocol* row;
    std::vector<int32_t> frame;
  };
  const Case cases[] = {{&kZenith, {std::begin(zenith), std::end(zenith)}},
                        {&kFujitsuAirconOld, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row->name);
    const Rendering r = RenderRow(*c.row, Values{});
    EXPECT_TRUE(r.once.empty() && r.repeat.empty() && r.ending.empty());
    if (c.frame.empty()) continue;
    const Signal s = Signal::FromPairs(c.frame.data(), c.row->carrier.nominalHz,
                                       static_cast<int32_t>(c.frame.size() / 2), 0);
    Match m;
    EXPECT_FALSE(MatchRow(*c.row, FrameShape{}, s, m));
  }
}

}  // namespace
}  // namespace irproto_test

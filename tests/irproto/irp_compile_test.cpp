// The IRP compiler at run time: what good strings compile to, the errors of bad ones, and the
// expressions' arithmetic.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "irproto/irp/compile.h"

namespace irproto_test {
namespace {

using irproto::CompiledIrp;
using irproto::CompileIrp;
using irproto::ItemKind;

// Entries of the catalogue that need more than durations and plain fields.
constexpr const char* kArctech =
    "{0k,388}<1,-3|3,-1>(<0:2|2:2>((D-1):4,(S-1):4),40:7,F:1,0:1,-10.2m)*"
    "[D:1..16,S:1..16,F:0..1]";
constexpr const char* kSejin =
    "{38.8k,310,msb}<-1|1>(<8:4|4:4|2:4|1:4>(3,3:2,D:8,F:8,S:8,E:4,C:4,-77))* "
    "{C = D:4 + D:4:4 + F:4 + F:4:4 + S:4 + S:4:4 + E} [D:0..255, S:0..255, F:0..255, E:0..15=0]";
constexpr const char* kZenith =
    "{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,<1:2|2:2>(F:D),-90m)*[S:0..1,F:0..255,D:5..8]";
constexpr const char* kZenith5 =
    "{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,<1:2|2:2>(F:D),-90m)*{D=5}[S:0..1,F:0..255]";
constexpr const char* kBangOlufsen =
    "{455k,3125,msb}<200u,-zeroGap,zeroGap=2,oneGap=3 | 200u,-oneGap,zeroGap=1,oneGap=2> "
    "(200u,-1,200u,-1,200u,-5,D:9,F:8,200u,-4,200u,-100m) {zeroGap=1, oneGap=3} "
    "[D:0..511,F:0..255]";
constexpr const char* kFujitsuAirconOld =
    "{38.4k,413}<1,-1|1,-3>(8, -4, A0:8, A1:8, A2:8, A3:8, A4:8, A5:8, A6:8, A7:8, A8:8, A9:8, "
    "A10:8, A11:8, A12:8, A13:8, A14:8, A15:8, 1, -104.3m)* {A0=20, A1=99, A2=0, A3=16, A4=16, "
    "A5=254, A6=9, A7=48, A8=16*A + wOn, A9=16*C + B, A10=16*E:4 + D:4, A11=tOff:8, "
    "A12=tOff:3:8+fOff*8+16*tOn:4, A13=tOn:7:8+128*fOn, A14=32, "
    "A15=256 -(A8+A9+A10+A11+A12+A13+80)%256} [A:0..15, wOn:0..1, B:0..15, C:0..15, D:0..15, "
    "E:0..15, tOff:0..1024, tOn:0..1024, fOff:0..1, fOn:0..1]";

// Rows are compiled as constants: these forms must stay within what constant evaluation does.
static_assert(CompileIrp(kArctech).ok() && CompileIrp(kSejin).ok() && CompileIrp(kZenith).ok());
static_assert(CompileIrp(kBangOlufsen).ok() && CompileIrp(kFujitsuAirconOld).ok());

// The value of one of a row's expressions, from `values` by name index.
int64_t ValueIn(const CompiledIrp& irp, irproto::ExprRef ref, const uint64_t* values = nullptr) {
  const irproto::NameSource names{values, irp.definitions, irp.pool};
  int64_t v = -1;
  EXPECT_TRUE(irproto::Evaluate(std::span(irp.pool).subspan(ref.start, ref.count), names, v));
  return v;
}

const irproto::Item* SymbolItems(const CompiledIrp& irp) {
  return irp.items + irp.introCount + irp.repeatCount + irp.endingCount;
}

struct Good {
  const char* irp;
  int32_t carrierHz;
  float unitUs;
  bool msb;
  int intro, repeat, ending;  // items in each part
  int bitsPerSymbol;          // of the first coding
};

TEST(IrpCompile, GoodStrings) {
  const Good cases[] = {
      // (...)* has no intro; (...)+ one copy in it; a frame before the repeat opens it.
      {"{38.4k,564}<1,-1|1,-3>(16,-8,D:8,S:8,F:8,~F:8,1,^108m)*[D:0..255,S:0..255,F:0..255]", 38400,
       564, false, 0, 8, 0, 1},
      {"{38k,540}<1,-1|1,-3>(16,-8,D:4,~D:4,F:8,~F:8,1,^105m,(16,-8,F:8,1,^105m)+)"
       "[D:0..15,F:0..255]",
       38000, 540, false, 13, 5, 0, 1},
      // The toggle between presses sends nothing: no ending.
      {"{36k,msb,889}<1,-1|-1,1>((1,~F:1:6,T:1,D:5,F:6,^114m)*,T=1-T)[D:0..31,F:0..127,T@:0..1=0]",
       36000, 889, true, 0, 6, 0, 1},
      // Start, data and stop frames; the unit before the carrier.
      {"{500,38k,25%}<-1,1|1,-1>(1,-5,1:1,254:8,255:8,-28,(1,-5,1:1,F:8,D:8,-220)*,"
       "1,-5,1:1,254:8,255:8,-200)[D:0..255,F:0..255]",
       38000, 500, false, 6, 6, 6, 1},
      // A counted repeat written out, and a unit of carrier periods: 1p at 36 kHz.
      {"{36k,1p,msb}<6,-10|6,-16|6,-22|6,-28>((15,-10,D:8,1,-2m)2)[D:0..255]", 36000, 1e6f / 36000,
       true, 10, 0, 0, 2},
      // Variations: the intro's pass sends 10, the repeat's 5.
      {"{38k,600,msb}<1,-1|1,-2|2,-1|2,-2>([10][5],-2,D:4,F:8,C:4,1,-50)+"
       "{C=7*(F:2:6)+5*(F:2:4)+3*(F:2:2)+(F:2)}[D:0..15,F:0..255]",
       38000, 600, true, 7, 7, 0, 2},
      // A whole stream that repeats, with a variation's third alternative: one more copy ends
      // it, T=9 in place of the repeats' T=8.
      {"{38k,500}<1,-1|1,-3>([T=0][T=8][T=9],8,-4,T:4,D:4,1,-20m)+[D:0..15]", 38000, 500, false, 7,
       7, 7, 1},
      // Comments are blanks; 16 symbols carry four bits each.
      {"{38k,136,msb}<1,-5|1,-6|1,-7|1,-8|1,-9|1,-10|1,-11|1,-12|1,-13|1,-14|1,-15|1,-16|1,-17|"
       "1,-18|1,-19|1,-20>(D:4,F:8,1,-79m/* gap */)*[D:0..15,F:0..255]",
       38000, 136, true, 0, 4, 0, 4},
      // Symbols of bitfields, sent by the bitspec around them; no carrier.
      {kArctech, 0, 388, false, 0, 6, 0, 1},
      // Symbols that assign; the bitspec's '|' and '>' end the assignments.
      {kBangOlufsen, 455000, 3125, true, 12, 0, 0, 1},
      // More names than a decode holds.
      {kFujitsuAirconOld, 38400, 413, false, 0, 20, 0, 1},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(c.irp);
    const CompiledIrp irp = CompileIrp(c.irp);
    ASSERT_TRUE(irp.ok()) << irp.error.message << " at " << irp.error.position;
    EXPECT_EQ(irp.carrierHz, c.carrierHz);
    EXPECT_FLOAT_EQ(irp.unitUs, c.unitUs);
    EXPECT_EQ(irp.order == irproto::BitOrder::kMsbFirst, c.msb);
    EXPECT_EQ(irp.introCount, c.intro);
    EXPECT_EQ(irp.repeatCount, c.repeat);
    EXPECT_EQ(irp.endingCount, c.ending);
    EXPECT_EQ(irp.codings[0].bitsPerSymbol, c.bitsPerSymbol);
  }
}

// Items of the lowered form: what each piece of notation becomes.
TEST(IrpCompile, ItemsOfTheNotation) {
  using irproto::ItemKind;
  const CompiledIrp irp = CompileIrp(
      "{40k,100}<1,-1|1,-3>(4500u,-45,D:-6,~F:4:2,3:2,(D^F):8,<-2,2|2,-2>(T:1),1,^20m,2,-3m)*"
      "[D:0..63,F:0..255,T:0..1]");
  ASSERT_TRUE(irp.ok()) << irp.error.message << " at " << irp.error.position;
  const irproto::Item* it = irp.items;
  EXPECT_EQ(it[0].kind, ItemKind::kDuration);  // 4500u: in µs
  EXPECT_TRUE(it[0].micro);
  EXPECT_FLOAT_EQ(it[0].amount, 4500);
  EXPECT_EQ(it[1].kind, ItemKind::kDuration);  // -45: a space inside the frame, in units
  EXPECT_FLOAT_EQ(it[1].amount, -45);
  EXPECT_TRUE(it[2].reversed);  // D:-6
  EXPECT_EQ(it[2].width, 6);
  EXPECT_TRUE(it[3].complement);  // ~F:4:2
  EXPECT_EQ(it[3].shift, 2);
  EXPECT_EQ(it[4].kind, ItemKind::kConstant);  // 3:2
  EXPECT_EQ(it[4].constant, 3u);
  // (D^F):8 is a field of a definition of its own.
  ASSERT_GE(it[5].param, 0);
  EXPECT_FALSE(irp.definitions[it[5].param].empty());
  EXPECT_EQ(it[6].coding, 1);                // the nested bitspec
  EXPECT_EQ(it[8].kind, ItemKind::kExtent);  // ^20m
  EXPECT_FLOAT_EQ(it[8].amount, 20000);
  EXPECT_EQ(it[10].kind, ItemKind::kGap);  // -3m closes the frame
  EXPECT_FLOAT_EQ(it[10].amount, 3000);
}

struct Bad {
  const char* irp;
  const char* message;
  int position;
};

TEST(IrpCompile, BadStringsSayWhatAndWhere) {
  const Bad cases[] = {
      {"{38k,564}<1,-1|1,-3|1,-5>(D:8,1,-20m)*[D:0..255]",
       "a bitspec whose size is not a power of two", 9},
      {"{38k,564}<1,-1|1,-3>(D:8,X:4,1,-20m)*[D:0..255]", "an unknown name", 25},
      {"{38k,564}<1,-1|1,-3>(D:8,1,-20m)*{C=C+1}[D:0..255]", "a definition that uses itself", 34},
      {"{38k,564}<1,-1|1,-3>(D:8,1,-20m)*[D:0..255,D:0..3]", "a parameter given twice", 43},
      {"{38k,564}<1,-1|1,-3>(D:8,1,-20m)*[D:9..2]", "a range whose top is below its bottom", 39},
      {"{38k,564}<1,-1|1,-3>(D,1,-20m)*[D:0..255]", "a field needs a width", 22},
      {"{38k,564}<1,-1|1,-3>(D:8,1,-20m*[D:0..255]", "',' or ')' is expected", 31},
      {"{38k,564,fast}<1,-1|1,-3>(D:8,1,-20m)*[D:0..255]",
       "an unknown word in the general settings", 9},
      {"{38k,564}<1,-1|1,-3>(D:8,1,-20m)+(F:8,1,-20m)*[D:0..255,F:0..255]",
       "unexpected text after the protocol", 33},
      {"{38k,564}<1,-1|1,-3>((D:8,1,-20m)*,(D:8,1,-9m)*)[D:0..255]",
       "more than one repeating irstream", 35},
      {"{38k,564}<1,-1|1,-3>(D:80,1,-20m)*[D:0..255]", "a field wider than 64 bits", 23},
      {"{38k,564}<1,-1|1,-3>(D:8,0,-20m)*[D:0..255]", "a duration of zero", 25},
      {"{38k,564}", "no bitspec", 9},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.irp);
    const CompiledIrp irp = CompileIrp(c.irp);
    ASSERT_FALSE(irp.ok());
    EXPECT_STREQ(irp.error.message, c.message);
    EXPECT_EQ(irp.error.position, c.position);
  }
}

// Expressions as IRP reads them, over D = 12 (0b1100) and F = 0xA5.
TEST(IrpCompile, ExpressionArithmetic) {
  struct Case {
    const char* text;
    int64_t value;
  };
  const Case cases[] = {
      {"D+F*2", 12 + 0xA5 * 2},
      {"(D+F)*2", (12 + 0xA5) * 2},
      {"1-#F%2", 1},
      {"2**3**2", 512},
      {"-D", -12},
      {"~D:4", 3},
      {"F:4:4", 0xA},
      {"F::4", 0xA},
      {"D:-4", 3},
      {"D^F", 12 ^ 0xA5},
      {"D<<2|1", 49},
      {"D>F || D==12", 1},
      {"D>3 ? F : 0", 0xA5},
      {"-7/2", -3},
      {"-7%2", -1},
      {"!D", 0},
      {"#D", 2},
      {"D&F&&1", 1},
      {"-(D+F:4+F:4:4):4", 5},
      {"D!=12", 0},
      {"0x10+0b11", 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CompiledIrp irp = CompileIrp("{38k,1}<1,-1|1,-3>(D:8,F:8,1,-9m)*[D:0..255,F:0..255]");
    ASSERT_TRUE(irp.ok());
    const irproto::ExprRef ref = irproto::CompileCondition(irp, c.text);
    ASSERT_TRUE(irp.ok()) << irp.error.message << " at " << irp.error.position;
    const uint64_t values[irproto::kMaxParams] = {12, 0xA5};
    const irproto::NameSource names{values, irp.definitions, irp.pool};
    int64_t v = 0;
    ASSERT_TRUE(irproto::Evaluate(std::span(irp.pool).subspan(ref.start, ref.count), names, v));
    EXPECT_EQ(v, c.value);
  }
}

// Symbols of constant bitfields become the durations that the bitspec around them sends, in
// the row's bit order, neighbours of one level merged.
TEST(IrpCompile, SymbolsOfBitfieldsAsDurations) {
  struct Case {
    const char* irp;
    int coding;
    std::vector<std::vector<float>> symbols;
  };
  const Case cases[] = {
      {kArctech, 1, {{1, -3, 1, -3}, {1, -3, 3, -1}}},
      {kSejin, 1, {{1, -3}, {-1, 1, -2}, {-2, 1, -1}, {-3, 1}}},
      // Two bits a symbol around them: in msb order 6 is 01 then 10, in lsb order 10 then 01.
      {"{38k,100,msb}<1,-1|1,-2|1,-3|1,-4>(<6:4|9:4>(D:2),-20m)*[D:0..3]",
       1,
       {{1, -2, 1, -3}, {1, -3, 1, -2}}},
      {"{38k,100}<1,-1|1,-2|1,-3|1,-4>(<6:4|9:4>(D:2),-20m)*[D:0..3]",
       1,
       {{1, -3, 1, -2}, {1, -2, 1, -3}}},
      // A duration beside the bitfield, in µs as written.
      {"{38k,100}<1,-1|1,-3>(<200u,0:1|1:1,-2>(D:4),-20m)*[D:0..15]", 1, {{3, -1}, {1, -5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.irp);
    const CompiledIrp irp = CompileIrp(c.irp);
    ASSERT_TRUE(irp.ok()) << irp.error.message << " at " << irp.error.position;
    EXPECT_EQ(irp.symbolItemCount, 0);
    const irproto::Coding& coding = irp.codings[c.coding];
    ASSERT_EQ(coding.count, c.symbols.size());
    for (size_t s = 0; s < c.symbols.size(); ++s) {
      SCOPED_TRACE(s);
      ASSERT_EQ(coding.symbols[s].count, c.symbols[s].size());
      for (size_t d = 0; d < c.symbols[s].size(); ++d) {
        EXPECT_FLOAT_EQ(coding.symbols[s].units[d], c.symbols[s][d]);
      }
    }
  }
}

// Symbols that durations cannot say are items after the ending, every symbol of their bitspec.
TEST(IrpCompile, SymbolsOfItems) {
  {
    // Six durations a symbol: the bitfields stay bitfields of the bitspec around them.
    const CompiledIrp irp = CompileIrp(kZenith5);
    ASSERT_TRUE(irp.ok()) << irp.error.message << " at " << irp.error.position;
    ASSERT_EQ(irp.symbolItemCount, 2);
    const irproto::Item* items = SymbolItems(irp);
    for (int s = 0; s < 2; ++s) {
      SCOPED_TRACE(s);
      const irproto::Symbol& sym = irp.codings[1].symbols[s];
      EXPECT_EQ(sym.count, 0);
      ASSERT_EQ(sym.itemCount, 1);
      const irproto::Item& bits = items[sym.itemStart];
      EXPECT_EQ(bits.kind, ItemKind::kConstant);
      EXPECT_EQ(bits.constant, s == 0 ? 1u : 2u);
      EXPECT_EQ(bits.width, 2);
      EXPECT_EQ(bits.coding, 0);
    }
  }
  {
    const CompiledIrp irp = CompileIrp(kBangOlufsen);
    ASSERT_TRUE(irp.ok()) << irp.error.message << " at " << irp.error.position;
    const int zeroGap = irp.IndexOf("zeroGap"), oneGap = irp.IndexOf("oneGap");
    ASSERT_GE(zeroGap, 0);
    ASSERT_GE(oneGap, 0);
    // The definitions are the variables' first values; the symbols then set them.
    for (const int name : {zeroGap, oneGap}) {
      EXPECT_TRUE(irp.definitions[name].empty());
      EXPECT_EQ(irp.params[name].role, irproto::Role::kHidden);
    }
    EXPECT_EQ(ValueIn(irp, irp.params[zeroGap].defaultValue), 1);
    EXPECT_EQ(ValueIn(irp, irp.params[oneGap].defaultValue), 3);
    struct Sent {
      int gapName;
      int64_t zeroGapAfter, oneGapAfter;
    };
    const Sent sent[] = {{zeroGap, 2, 3}, {oneGap, 1, 2}};
    const irproto::Item* items = SymbolItems(irp);
    uint64_t values[irproto::kMaxIrpNames] = {};
    values[zeroGap] = 7;
    values[oneGap] = 9;
    for (int s = 0; s < 2; ++s) {
      SCOPED_TRACE(s);
      const irproto::Symbol& sym = irp.codings[0].symbols[s];
      EXPECT_EQ(sym.count, 0);
      ASSERT_EQ(sym.itemCount, 4);
      const irproto::Item* it = items + sym.itemStart;
      EXPECT_EQ(it[0].kind, ItemKind::kDuration);
      EXPECT_TRUE(it[0].micro);
      EXPECT_FLOAT_EQ(it[0].amount, 200);
      EXPECT_EQ(it[1].kind, ItemKind::kComputedDuration);  // a space of that many units
      EXPECT_FLOAT_EQ(it[1].amount, -1);
      EXPECT_EQ(ValueIn(irp, it[1].expr, values), sent[s].gapName == zeroGap ? 7 : 9);
      EXPECT_EQ(it[2].kind, ItemKind::kAssign);
      EXPECT_EQ(it[2].param, zeroGap);
      EXPECT_EQ(ValueIn(irp, it[2].expr), sent[s].zeroGapAfter);
      EXPECT_EQ(it[3].kind, ItemKind::kAssign);
      EXPECT_EQ(it[3].param, oneGap);
      EXPECT_EQ(ValueIn(irp, it[3].expr), sent[s].oneGapAfter);
    }
  }
}

// F:D: a width the definitions fix makes a plain field; a parameter's range bounds any other.
TEST(IrpCompile, ComputedWidths) {
  struct Case {
    const char* irp;
    ItemKind kind;
    int width, shift;
    bool reversed;
  };
  const Case cases[] = {
      {kZenith, ItemKind::kComputedField, 8, 0, false},
      {kZenith5, ItemKind::kField, 5, 0, false},
      {"{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,F:-W:2,-90m)*{W=2*D,D=3}[S:0..1,F:0..255]",
       ItemKind::kField, 6, 2, true},
      {"{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,F:(D+1),-90m)*[S:0..1,F:0..255,D:5..8]",
       ItemKind::kComputedField, 64, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.irp);
    const CompiledIrp irp = CompileIrp(c.irp);
    ASSERT_TRUE(irp.ok()) << irp.error.message << " at " << irp.error.position;
    const irproto::Item& field = irp.items[1];
    EXPECT_EQ(field.kind, c.kind);
    EXPECT_EQ(field.param, irp.IndexOf("F"));
    EXPECT_EQ(field.width, c.width);
    EXPECT_EQ(field.shift, c.shift);
    EXPECT_EQ(field.reversed, c.reversed);
    // The width's expression stays for a width that decides nothing before the values do.
    EXPECT_EQ(field.expr.empty(), c.kind == ItemKind::kField);
  }
  // A range written for the widest width: a fixed width's row sends no more than its bits, a
  // field beside it of the same parameter keeps the range as written.
  struct Range {
    const char* irp;
    uint64_t highest;
  };
  const Range ranges[] = {
      {kZenith, 255},
      {kZenith5, 31},
      {"{40k,520,msb}<1,-10|1,-1,1,-8>(S:1,<1:2|2:2>(F:D),F:3:5,-90m)*{D=5}[S:0..1,F:0..255]", 255},
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.irp);
    const CompiledIrp irp = CompileIrp(r.irp);
    ASSERT_TRUE(irp.ok()) << irp.error.message << " at " << irp.error.position;
    EXPECT_EQ(irproto::Highest(irp.params[irp.IndexOf("F")]), r.highest);
  }
  const CompiledIrp irp = CompileIrp(kZenith);
  uint64_t values[irproto::kMaxIrpNames] = {};
  values[irp.IndexOf("D")] = 7;
  EXPECT_EQ(ValueIn(irp, irp.items[1].expr, values), 7);
}

// Names past what a decode holds: definitions reach the parameters at any index.
TEST(IrpCompile, MoreNamesThanADecodeHolds) {
  const CompiledIrp irp = CompileIrp(kFujitsuAirconOld);
  ASSERT_TRUE(irp.ok()) << irp.error.message << " at " << irp.error.position;
  EXPECT_EQ(irp.paramCount, 26);
  uint64_t values[irproto::kMaxIrpNames] = {};
  values[irp.IndexOf("A")] = 1;
  values[irp.IndexOf("wOn")] = 1;
  values[irp.IndexOf("fOn")] = 1;
  // The parameters come after the sixteen names the irstream sends, past what a decode holds.
  EXPECT_EQ(irp.IndexOf("A"), 16);
  EXPECT_GT(irp.paramCount, irproto::kMaxParams);
  const int a15 = irp.IndexOf("A15");
  // A8 = 17 and A13 = 128: 256 - (17 + 128 + 80) % 256.
  EXPECT_EQ(ValueIn(irp, irp.definitions[a15], values), 31);

  std::string names, ranges;
  for (int i = 0; i <= irproto::kMaxIrpNames; ++i) {
    std::string name(1, 'P');
    name += std::to_string(i);
    names.append(name).append(":1,");
    ranges.append(i == 0 ? "" : ",").append(name).append(":0..1");
  }
  std::string tooMany = "{38k,1}<1,-1|1,-3>(";
  tooMany.append(names).append("1,-9m)*[").append(ranges).append("]");
  const CompiledIrp over = CompileIrp(tooMany);
  ASSERT_FALSE(over.ok());
  EXPECT_STREQ(over.error.message, "too many names");
  EXPECT_EQ(over.error.position, static_cast<int>(tooMany.find("P32:1")));
}

TEST(IrpCompile, BadSymbolsAndWidthsSayWhatAndWhere) {
  const Bad cases[] = {
      {"{38k,100}<0:1|1:1>(D:8,-20m)*[D:0..255]", "a bitfield in a symbol that no bitspec encloses",
       10},
      {"{38k,100}<1,-1|1,-3>(<1,-4|D:E>(F:2),-20m)*[D:0..3,E:1..2,F:0..3]",
       "a symbol's bitfield of a computed width", 27},
      {"{38k,100}<1,|1,-3>(D:8,-20m)*[D:0..255]", "a duration or a bitfield is expected", 12},
      {"{38k,100}<1,-1|1,-3>(<1,-4|2,-x>(F:2),-20m)*[F:0..3]", "an unknown name", 30},
      // '|' ends an assignment in a symbol: this is three symbols.
      {"{38k,100}<1,-1|1,-3>(<1,-4,X=1|1,X=2|3>(F:2),-20m)*[F:0..3]",
       "a bitspec whose size is not a power of two", 21},
      {"{40k,520}<1,-10|1,-8>(S:1,F:D,-90m)*{D=70}[S:0..1,F:0..255]",
       "a field width outside 1 to 64", 26},
      {"{40k,520}<1,-10|1,-8>(S:1,F:D,-90m)*[S:0..1,F:0..255,D:0..8]",
       "a field width that may be zero", 26},
      {"{40k,520}<1,-10|1,-8>(S:1,F:D,-90m)*[S:0..1,F:0..255,D:1..100]",
       "a field width that may exceed 64", 26},
      {"{40k,520}<1,-10|1,-8>(S:1,5:D,-90m)*[S:0..1,D:1..8]", "a constant of a computed width", 26},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.irp);
    const CompiledIrp irp = CompileIrp(c.irp);
    ASSERT_FALSE(irp.ok());
    EXPECT_STREQ(irp.error.message, c.message);
    EXPECT_EQ(irp.error.position, c.position);
  }
}

// Every entry of the catalogue compiles, as rows written from it must.
TEST(IrpCompile, EveryCatalogueEntry) {
  std::ifstream in(IRPROTO_CATALOGUE_PATH);
  ASSERT_TRUE(in) << IRPROTO_CATALOGUE_PATH;
  std::string line;
  int entries = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string irp = line.substr(tab + 1);
    SCOPED_TRACE(line.substr(0, tab));
    const auto compiled = std::make_unique<CompiledIrp>(CompileIrp(irp));
    EXPECT_TRUE(compiled->ok()) << compiled->error.message << " at " << compiled->error.position
                                << ": "
                                << irp.substr(static_cast<size_t>(compiled->error.position));
    ++entries;
  }
  EXPECT_EQ(entries, 217);
}

}  // namespace
}  // namespace irproto_test

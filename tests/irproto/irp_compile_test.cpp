// The IRP compiler at run time: what good strings compile to, the errors of bad ones, and the
// expressions' arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "irproto/irp/compile.h"

namespace irproto_test {
namespace {

using irproto::CompiledIrp;
using irproto::CompileIrp;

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
      // Comments are blanks; 16 symbols carry four bits each.
      {"{38k,136,msb}<1,-5|1,-6|1,-7|1,-8|1,-9|1,-10|1,-11|1,-12|1,-13|1,-14|1,-15|1,-16|1,-17|"
       "1,-18|1,-19|1,-20>(D:4,F:8,1,-79m/* gap */)*[D:0..15,F:0..255]",
       38000, 136, true, 0, 4, 0, 4},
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

}  // namespace
}  // namespace irproto_test

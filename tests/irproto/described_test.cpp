// Every signal of at least one pair gets a line: a decode, or else the description of what it
// looks like. Learned signals, the table's rows rendered and cut short, protocols the table
// does not decode (or did not, described as if it did not), small captures made by hand, and
// random durations.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "air.h"
#include "decode_all.h"
#include "irproto/encoder.h"
#include "irproto/engine/fallback.h"
#include "irproto/irp/row.h"
#include "learned_corpus.h"
#include "sample_values.h"

namespace irproto_test {
namespace {

std::string Listed(const std::vector<int32_t>& durations) {
  std::ostringstream out;
  for (int32_t d : durations) out << d << ' ';
  return out.str();
}

// The lines of a capture, which must be at least one, terminated and within the text.
std::vector<Decoded> Lines(const Capture& capture) {
  bool terminated = true;
  std::vector<Decoded> got = DecodeAll(capture, &terminated);
  EXPECT_TRUE(terminated);
  for (const Decoded& d : got) EXPECT_LE(d.misc.size(), 255u) << d.misc;
  return got;
}

Capture Split(const std::vector<int32_t>& durations, size_t oncePairs, int32_t carrierHz) {
  const auto at = durations.begin() + static_cast<std::ptrdiff_t>(2 * oncePairs);
  return {{durations.begin(), at}, {at, durations.end()}, carrierHz};
}

TEST(Described, LearnedCorpus) {
  const std::vector<Learned> corpus = LoadCorpus();
  ASSERT_FALSE(corpus.empty());
  for (const Learned& s : corpus) {
    SCOPED_TRACE(s.file + " " + s.name);
    const size_t pairs = s.durations.size() / 2;
    // All once, the first frame once and the rest repeated, all repeated.
    for (size_t once : {pairs, static_cast<size_t>(FirstFramePairs(s.durations)), size_t{0}}) {
      EXPECT_FALSE(Lines(Split(s.durations, once, s.carrierHz)).empty()) << once << " once";
    }
  }
}

// As rendered, and every leading part of it sent twice, cut after each pair: a cut frame is
// mostly one no row decodes.
TEST(Described, RowsRenderedAndCut) {
  for (const irproto::Protocol* row : AllRows()) {
    for (const Sample& sample : Samples(*row, 2)) {
      SCOPED_TRACE(std::string(row->name) + ", " + sample.label);
      const irproto::Rendering r = irproto::RenderRow(*row, sample.values);
      EXPECT_FALSE(Lines({r.once, r.repeat, r.carrierHz}).empty()) << "as rendered";
      std::vector<int32_t> all = r.once;
      for (int copy = 0; copy < 2; ++copy) all.insert(all.end(), r.repeat.begin(), r.repeat.end());
      for (size_t pairs = 1; 2 * pairs <= all.size(); ++pairs) {
        const std::vector<int32_t> cut(all.begin(), all.begin() + 2 * pairs);
        if (Lines({cut, {}, r.carrierHz}).empty()) {
          ADD_FAILURE() << "no line for the first " << pairs << " pairs: " << Listed(cut);
          break;
        }
      }
    }
  }
}

// Protocols the table has no row for, from their IRP strings where the compiler takes them.
constexpr irproto::RowText kBoseText{.name = "Bose",
                                     .irp =
                                         "{38.0k,500,msb}<1,-1|1,-3>(2,-3,F:8,~F:8,1,-50m)* "
                                         "[F:0..255]",
                                     .device = "",
                                     .subdevice = ""};
constexpr irproto::RowText kMetz19Text{
    .name = "Metz19",
    .irp =
        "{37.9k,106,msb}<4,-9|4,-16>((8,-22,T:1,D:3,~D:3,F:6,~F:6,4,-125m)*,T=1-T)"
        "[D:0..7,F:0..63,T@:0..1=0]",
    .subdevice = ""};
constexpr irproto::RowText kVellemanText{
    .name = "Velleman",
    .irp = "{38k,msb}<700,-5060|700,-7590>(1:1,T:1,D:3,F:6,700,-55m)* [D:0..7,F:0..63,T@:0..1=0]",
    .subdevice = ""};
constexpr irproto::RowText kGrundig16Text{
    .name = "Grundig16",
    .irp =
        "{35.7k,578,msb}<-4,2|-3,1,-1,1|-2,1,-2,1|-1,1,-3,1>(806u,-2960u,1346u,T:1,F:8,D:7,"
        "-100)*[D:0..127,F:0..255,T@:0..1=0]",
    .subdevice = ""};
constexpr irproto::RowText kCanonText{.name = "Canon",
                                      .irp = "{33k,1}<16p,-240p|16p,-175p>(F:1)2[F:0..1]",
                                      .device = "",
                                      .subdevice = ""};
constexpr irproto::RowText kJerroldText{.name = "Jerrold",
                                        .irp = "{0k,44}<1,-7.5m|1,-11.5m>(F:5,1,-23.5m)* [F:0..31]",
                                        .device = "",
                                        .subdevice = ""};
constexpr irproto::Protocol kBose = irproto::Row<kBoseText>();
constexpr irproto::Protocol kMetz19 = irproto::Row<kMetz19Text>();
constexpr irproto::Protocol kVelleman = irproto::Row<kVellemanText>();
constexpr irproto::Protocol kGrundig16 = irproto::Row<kGrundig16Text>();
constexpr irproto::Protocol kCanon = irproto::Row<kCanonText>();
constexpr irproto::Protocol kJerrold = irproto::Row<kJerroldText>();

// The frame sent once and then `copies` times repeated, all in the once part.
Capture Rendered(const irproto::Protocol& row, std::initializer_list<irproto::NamedValue> given,
                 int copies) {
  irproto::Values values;
  uint32_t mask = 0;
  for (const irproto::NamedValue& v : given) {
    for (size_t i = 0; i < row.params.size(); ++i) {
      if (row.params[i].name == v.name) {
        values.value[i] = v.value;
        mask |= 1u << i;
      }
    }
  }
  irproto::CompleteValues(row, mask, values);
  const irproto::Rendering r = irproto::RenderRow(row, values);
  Capture c{r.once, {}, r.carrierHz};
  for (int i = 0; i < copies; ++i) c.once.insert(c.once.end(), r.repeat.begin(), r.repeat.end());
  return c;
}

// Zenith, {40k,520,msb}<1,-10|1,-1,1,-8>(S:1,<1:2|2:2>(F:D),-90m): each bit of F is two of
// the outer coding, 1 as 1,0 and 0 as 0,1.
Capture Zenith(int s, int f, int d) {
  Air air(520);
  auto outer = [&](int bit) {
    if (bit != 0) air.Mark(1).Space(1).Mark(1).Space(8);
    if (bit == 0) air.Mark(1).Space(10);
  };
  outer(s);
  for (int i = d - 1; i >= 0; --i) {
    outer((f >> i) & 1);
    outer(((f >> i) & 1) ^ 1);
  }
  std::vector<int32_t> out = air.durations();
  out.back() += 90000;
  return {out, {}, 40000};
}

// B&O at 455 kHz, 200 µs marks and spaces of 3125 µs units: 1,1,5, D:9 and F:8 MSB first,
// a bit's space set by the bit before it, then 4 and a 100 ms gap.
Capture BangOlufsen(int d, int f) {
  std::vector<int32_t> out;
  auto pulse = [&](int units) {
    out.push_back(200);
    out.push_back(3125 * units);
  };
  pulse(1), pulse(1), pulse(5);
  const uint32_t bits = static_cast<uint32_t>(d) << 8 | static_cast<uint32_t>(f);
  int zeroGap = 1, oneGap = 3;
  for (int i = 16; i >= 0; --i) {
    const bool one = (bits >> i) & 1;
    pulse(one ? oneGap : zeroGap);
    zeroGap = one ? 1 : 2;
    oneGap = one ? 2 : 3;
  }
  pulse(4);
  out.push_back(200);
  out.push_back(100000);
  return {out, {}, 455000};
}

// Pulse distance as `mark`,-`zero` | `mark`,-`one`, LSB first, then a mark and a gap.
std::vector<int32_t> PulseDistance(int32_t mark, int32_t zero, int32_t one, uint32_t value,
                                   int bits) {
  std::vector<int32_t> out;
  for (int i = 0; i < bits; ++i) {
    out.push_back(mark);
    out.push_back((value >> i) & 1 ? one : zero);
  }
  out.push_back(mark);
  out.push_back(30000);
  return out;
}

std::vector<int32_t> Times(const std::vector<int32_t>& frame, int copies) {
  std::vector<int32_t> out;
  for (int i = 0; i < copies; ++i) out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

struct Case {
  const char* label;
  Capture capture;
  const char* misc;
};

// What the description says of a capture, whether or not a row decodes it.
std::string DescriptionOf(const Capture& c) {
  std::vector<int32_t> bursts = c.once;
  bursts.insert(bursts.end(), c.repeat.begin(), c.repeat.end());
  const irproto::Signal signal = irproto::Signal::FromPairs(
      bursts.data(), c.carrierHz, static_cast<int32_t>(c.once.size() / 2),
      static_cast<int32_t>(c.repeat.size() / 2));
  irproto::Description d;
  EXPECT_TRUE(irproto::DescribeUnknown(signal, d)) << Listed(bursts);
  EXPECT_STREQ(d.protocol, "Unknown");
  return d.misc;
}

// Protocols of shapes the description has to read, described as if no row decoded them.
TEST(Described, ShapesOfOtherProtocols) {
  const Case cases[] = {
      // A lead-in mark of two units only, and its space as long as a 1.
      // F=0x12: 00010010 and 11101101 sent, 0x48 and 0xB7 as read LSB first.
      {"Bose", Rendered(kBose, {{"F", 0x12}}, 2),
       "2 frames; lead-in 1000,-1500 pulse distance <500,-500|500,-1500> 16 bits 48B7 x2"},
      // A 2.3 ms lead-in space longer than any bit's. T=1 D=6 F=11: 1 110 001 001011 110100.
      {"Metz19", Rendered(kMetz19, {{"D", 6}, {"F", 11}, {"T", 1}}, 1),
       "lead-in 848,-2332 pulse distance <424,-954|424,-1696> 19 bits 477A01"},
      // The spaces of a 1 are longer than kGapUs, yet the frame stays one.
      // D=5 F=35: 1 0 101 100011.
      {"Velleman", Rendered(kVelleman, {{"D", 5}, {"F", 35}}, 2),
       "2 frames; pulse distance <700,-5060|700,-7590> 11 bits 3506 x2"},
      // Unmodulated 44 µs marks, which read as receiver noise.
      {"Jerrold", Rendered(kJerrold, {{"F", 0x16}}, 2),
       "2 frames; pulse distance <44,-7500|44,-11500> 5 bits 16 x2"},
      // Frames of one pair, or of two with no gap: the pulses are all there is to tell.
      {"Canon F=0", Rendered(kCanon, {{"F", 0}}, 0), "2 frames; 1 pulse <485> x2; no data"},
      {"Canon F=1", Rendered(kCanon, {{"F", 1}}, 0), "2 pulses <485,-5303>; no data"},
      // Symbols of two bits that begin with a space: no coding of ours.
      // T=1 F=0xA5 D=0x33: symbols 11 01 00 10 10 11 00 11, 28 durations after the first 3.
      {"Grundig16", Rendered(kGrundig16, {{"D", 0x33}, {"F", 0xA5}, {"T", 1}}, 1),
       "raw 32 durations"},
      // S=1 D=5 F=0x15: outer 1, then 10 01 10 01 10; the spaces 8 and 10 units long read
      // as one kind, and the last outer bit's is the gap.
      {"Zenith", Zenith(1, 0x15, 5), "pulse distance <520,-520|520,-4576> 16 bits BAAE"},
      // Spaces of five lengths from 1 to 5 units, three of them past kGapUs.
      {"B&O", BangOlufsen(0x15A, 0x3C), "raw 44 durations"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(DescriptionOf(c.capture), c.misc) << Listed(c.capture.once);
  }
}

TEST(Described, SmallCaptures) {
  const Case cases[] = {
      {"frames of one pair each",
       {Times({500, 20000}, 6), {}, 38000},
       "6 frames; 1 pulse <500> x6; no data"},
      {"unmodulated 20 µs marks",
       {PulseDistance(20, 1000, 2000, 0x96, 8), {}, 0},
       "pulse distance <20,-1000|20,-2000> 8 bits 96"},
      {"marks of three lengths",
       {{500, 500, 1000, 500, 1500, 500, 500, 500, 1000, 500, 1500, 20000}, {}, 38000},
       "raw 12 durations"},
      // A level at or below zero never lasted: no mark at all.
      {"a pair of zero", {{0, 0}, {}, 38000}, "raw 2 durations"},
      {"a pair below zero", {{-5, INT32_MIN}, {}, 38000}, "raw 2 durations"},
      // A toy's frame as learned: the lead-in under one and a half of the longest other mark.
      {"learned toy frame",
       {{16696, 5637, 5659, 5641, 11560, 5666, 5632, 5667, 11561, 100000}, {}, 38000},
       "lead-in 16696,-5637 pulse width <5645,-5658|11560,-5658> 4 bits 0A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<Decoded> got = Lines(c.capture);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].protocol, "Unknown");
    EXPECT_EQ(got[0].misc, c.misc);
  }
}

// Durations of every kind, in lists of 1 to 64 pairs split anywhere: none goes without a line.
TEST(Described, RandomDurations) {
  std::mt19937 rng(20250101);
  std::uniform_int_distribution<int> pairCount(1, 64), kind(0, 9);
  std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX), typical(100, 20000),
      tiny(0, 120), negative(INT32_MIN, -1), huge(1 << 30, INT32_MAX);
  const int32_t carriers[] = {38000, 0, 455000, -5};
  for (int n = 0; n < 3000; ++n) {
    const int pairs = pairCount(rng);
    // Some lists from a few lengths with jitter, as codings are, the rest from all kinds.
    const bool levels = n % 2 == 0;
    int32_t level[3] = {typical(rng), typical(rng), typical(rng)};
    std::vector<int32_t> durations(2 * static_cast<size_t>(pairs));
    for (int32_t& d : durations) {
      const int k = kind(rng);
      if (levels && k < 7) {
        d = level[k % 3] + static_cast<int32_t>(rng() % 101) - 50;
      } else if (k == 0) {
        d = 0;
      } else if (k == 1) {
        d = tiny(rng);
      } else if (k == 2) {
        d = negative(rng);
      } else if (k == 3) {
        d = huge(rng);
      } else if (k == 4) {
        d = any(rng);
      } else {
        d = typical(rng);
      }
    }
    const auto once = static_cast<size_t>(rng() % static_cast<uint32_t>(pairs + 1));
    const Capture capture = Split(durations, once, carriers[n % 4]);
    if (Lines(capture).empty()) {
      ADD_FAILURE() << "no line, " << once << " pairs once: " << Listed(durations);
      break;
    }
  }
}

}  // namespace
}  // namespace irproto_test

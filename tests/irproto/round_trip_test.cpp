// Every row of the table, rendered with many parameters, distorted like a real receiver and
// decoded through the exported entry point, comes back as itself with the same parameters.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ambiguities.h"
#include "decode_all.h"
#include "irproto/encoder.h"
#include "irproto/registry.h"
#include "receiver.h"
#include "sample_values.h"

namespace irproto_test {
namespace {

using irproto::Protocol;
using irproto::Role;
using irproto::Values;

// Shapes a row cannot come back from, by label, and why.
struct Exception {
  const char* row;
  const char* shape;
};
constexpr Exception kExceptions[] = {
    // Its symbols lie one 105 µs unit apart, so the catalogue's windows are under half a unit:
    // narrower than this receiver's spread of bias and jitter. The noise pulse is longer than
    // half its shortest mark, so it reads as a mark of the frame.
    {"Humax 4Phase", "distorted, all in the once part"},
    {"Humax 4Phase", "distorted, final gap 2^30"},
    {"Humax 4Phase", "one frame"},
    {"Humax 4Phase", "leading noise pulse"},
    // Needs a repeat: its once part alone is the bare lead-in.
    {"JVC_squashed", "one frame"},
    // Its 50 µs spaces are shorter than the receiver's 40-100 µs mark bias, which wipes out
    // the difference between its bits.
    {"Barco", "distorted, all in the once part"},
    {"Barco", "distorted, final gap 2^30"},
    {"Barco", "one frame"},
    // The frame ends on a bit's space, which a capture's final gap swallows.
    {"Canon", "one frame"},
    // Renders hold no ending frame, so the last of F12x's frames is read as its ending: E = F.
    {"F12x", "distorted, all in the once part"},
    // A run of cells of one level is counted from its length alone, and 5 % jitter moves a run
    // of more than ten cells by more than half a cell.
    {"Lutron", "distorted, all in the once part"},
    {"Lutron", "distorted, final gap 2^30"},
    {"Lutron", "one frame"},
    {"PCTV", "one frame"},
    // Needs a repeat, and no other row takes its first two frames alone.
    {"X10.n", "one frame"},
    // The frame of its first part is the bare lead-in; its frames are DirecTV_P3's after it.
    {"DirecTV_3FG", "one frame"},
    // Nibble spaces 136 µs apart: the receiver's ±5 % moves the longer ones by more than half
    // that, and the checksums then fail.
    {"XMP", "distorted, all in the once part"},
    {"XMP", "distorted, final gap 2^30"},
    {"XMP", "one frame"},
    {"XMP-1", "distorted, all in the once part"},
    {"XMP-1", "distorted, final gap 2^30"},
    {"XMP-1", "one frame"},
    {"XMP-2", "distorted, all in the once part"},
    {"XMP-2", "distorted, final gap 2^30"},
    {"XMP-2", "one frame"},
    {"XMPff", "distorted, all in the once part"},
    {"XMPff", "distorted, final gap 2^30"},
    {"XMPff", "one frame"},
    {"XMPff-1", "distorted, all in the once part"},
    {"XMPff-1", "distorted, final gap 2^30"},
    {"XMPff-1", "one frame"},
    {"XMPff-2", "distorted, all in the once part"},
    {"XMPff-2", "distorted, final gap 2^30"},
    {"XMPff-2", "one frame"},
    {"Velodyne", "distorted, all in the once part"},
    {"Velodyne", "distorted, final gap 2^30"},
    {"Velodyne", "one frame"},
    // Spaces 167 µs apart: the strongest bias beyond the one allowed for, with the jitter of the
    // longest space, can pass the midpoint, and these frames have no check to catch it.
    {"Nokia12", "distorted, all in the once part"},
    {"Nokia12", "distorted, final gap 2^30"},
    {"Nokia12", "one frame"},
    {"Nokia32", "distorted, all in the once part"},
    {"Nokia32", "distorted, final gap 2^30"},
    {"Nokia32", "one frame"},
};

bool Excepted(const std::string& row, const std::string& shape) {
  for (const Exception& e : kExceptions) {
    if (row == e.row && shape == e.shape) return true;
  }
  return false;
}

struct Shape {
  std::string label;
  Capture capture;
  std::string expected;  // the protocol that must come first
};

// The numbers a decode under `name` must show for values given by parameter name.
Decoded Expected(const std::string& name, const Protocol& from, const Values& values) {
  const Protocol* row = irproto::FindProtocol(name);
  Decoded d;
  d.protocol = name;
  if (row == nullptr) return d;
  Values mapped;
  for (size_t i = 0; i < row->params.size(); ++i) {
    for (size_t j = 0; j < from.params.size(); ++j) {
      if (std::string(row->params[i].name) == from.params[j].name) {
        mapped.value[i] = values.value[j];
      }
    }
  }
  for (size_t i = 0; i < row->params.size(); ++i) {
    const irproto::Param& p = row->params[i];
    auto v = static_cast<int32_t>(mapped.value[i]);
    if (p.role == Role::kDevice) d.device = v;
    if (p.role == Role::kCommand) d.command = v;
    if (p.role == Role::kSubdevice && !irproto::IsDefaultValue(*row, mapped, i)) {
      d.subdevice = v;
    }
    if (p.role == Role::kExtra) {
      if (!d.misc.empty()) d.misc.push_back(' ');
      d.misc.append(p.name).append("=").append(std::to_string(v));
    }
  }
  return d;
}

std::vector<int32_t> Concat(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Shape> Shapes(const Protocol& row, const irproto::Rendering& r, std::mt19937& rng) {
  const std::string own = row.name;
  const std::string lone = row.loneName ? row.loneName : row.name;
  const std::vector<int32_t>& first = r.once.empty() ? r.repeat : r.once;
  std::vector<Shape> shapes;
  shapes.push_back({"as rendered", {r.once, r.repeat, r.carrierHz}, own});
  if (!r.repeat.empty()) {
    Capture all{Concat(Concat(r.once, r.repeat), r.repeat), {}, r.carrierHz};
    Distort(all.once, rng);
    SetFinalGap(all.once, 100000);
    shapes.push_back({"distorted, all in the once part", all, own});
    Capture huge{r.once, r.repeat, r.carrierHz};
    Distort(huge.once, rng);
    Distort(huge.repeat, rng);
    SetFinalGap(huge.repeat, 1 << 30);
    shapes.push_back({"distorted, final gap 2^30", huge, own});
  }
  Capture one{first, {}, r.carrierHz};
  Distort(one.once, rng);
  SetFinalGap(one.once, 100000);
  shapes.push_back({"one frame", one, lone});
  Capture noisy{Concat({60, 3000}, r.once), r.repeat, r.carrierHz};
  shapes.push_back({"leading noise pulse", noisy, own});
  return shapes;
}

void ExpectDecodedFirst(const Protocol& row, const Values& values, const Shape& shape) {
  std::vector<Decoded> decodes = DecodeAll(shape.capture);
  Decoded want = Expected(shape.expected, row, values);
  ASSERT_FALSE(decodes.empty()) << "nothing decoded";
  size_t at = 0;
  while (at < decodes.size() && decodes[at].protocol != shape.expected) ++at;
  if (at == decodes.size()) {
    // Hidden in favour of a protocol that truly shares this signal.
    EXPECT_TRUE(Accepted(row.name, decodes[0].protocol)) << "decoded as " << decodes[0].protocol;
    return;
  }
  for (size_t i = 0; i < at; ++i) {
    EXPECT_TRUE(Accepted(row.name, decodes[i].protocol)) << decodes[i].protocol << " came first";
  }
  const Decoded& got = decodes[at];
  EXPECT_EQ(got.device, want.device);
  EXPECT_EQ(got.subdevice, want.subdevice);
  EXPECT_EQ(got.command, want.command);
  EXPECT_EQ(got.misc.rfind(want.misc, 0), 0u)
      << "misc '" << got.misc << "' should start with '" << want.misc << "'";
}

class RoundTrip : public testing::TestWithParam<const Protocol*> {};

TEST_P(RoundTrip, DecodesAsItself) {
  const Protocol& row = *GetParam();
  std::mt19937 rng(7);
  for (const Sample& sample : Samples(row)) {
    irproto::Rendering r = irproto::RenderRow(row, sample.values);
    for (const Shape& shape : Shapes(row, r, rng)) {
      if (Excepted(row.name, shape.label)) continue;
      SCOPED_TRACE(sample.label + ", " + shape.label);
      ExpectDecodedFirst(row, sample.values, shape);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RoundTrip, testing::ValuesIn(AllRows()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
}  // namespace irproto_test

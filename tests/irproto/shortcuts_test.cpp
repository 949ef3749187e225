// The decoder's shortcuts (rows rejected at their lead-in or lead-out, symbols and whole fields
// shared between rows, a call starting right at the decode the call before found on its way,
// runs of frames sparing the first frames the rows found unreadable) must never change a
// decode: every signal here gives the same sequence of decodes with them as when every row is
// read in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "irproto/encoder.h"
#include "irproto/engine/decoder.h"
#include "irproto/engine/frame_runs.h"
#include "irproto/engine/frame_shape.h"
#include "irproto/engine/opening_prefix.h"
#include "irproto/engine/state_decode.h"
#include "irproto/engine/symbol_memo.h"
#include "irproto/registry.h"
#include "learned_corpus.h"
#include "receiver.h"
#include "sample_values.h"

namespace irproto_test {
namespace {

using irproto::Match;
using irproto::Shortcuts;

struct Case {
  std::string label;
  std::vector<int32_t> durations;
  int32_t oncePairs;
  int32_t carrierHz;
};

std::string Show(const Match& m) {
  std::ostringstream s;
  s << m.row->name;
  for (int i = 0; i < irproto::kMaxParams; ++i) {
    s << ' ' << m.values.value[i] << '/' << m.values.known[i];
  }
  s << " r" << m.repeats << (m.partial ? " partial" : "") << (m.carrierUnknown ? " guessed" : "");
  return s.str();
}

enum class Mode { kInFull, kShortcuts, kHopping };

std::vector<std::string> Decodes(const Case& c, Mode mode) {
  const auto pairs = static_cast<int32_t>(c.durations.size() / 2);
  irproto::Signal signal =
      irproto::Signal::FromPairs(c.durations.data(), c.carrierHz, c.oncePairs, pairs - c.oncePairs);
  const Shortcuts shortcuts = mode == Mode::kInFull ? Shortcuts::kNone : Shortcuts::kAll;
  std::vector<std::string> out;
  int32_t from = 0;
  while (out.size() < 64) {
    Match m;
    int32_t following = -2;
    const int32_t next = irproto::NextDecode(signal, from, m, shortcuts,
                                             mode == Mode::kHopping ? &following : nullptr);
    if (next < 0) break;
    out.push_back(Show(m));
    from = mode != Mode::kHopping ? next : following >= 0 ? following : irproto::RowCount();
  }
  return out;
}

// Counts the cases where any row decodes, so a harness that decodes nothing cannot pass.
int CheckAll(const std::vector<Case>& cases) {
  int decoded = 0;
  for (const Case& c : cases) {
    std::vector<std::string> fast = Decodes(c, Mode::kShortcuts);
    EXPECT_EQ(fast, Decodes(c, Mode::kInFull)) << c.label;
    EXPECT_EQ(fast, Decodes(c, Mode::kHopping)) << c.label;
    decoded += !fast.empty();
  }
  return decoded;
}

// The runs of frames read after the rows, sparing the first frames the rows found unreadable,
// and reading every one; with shortcuts, or every row's leading frames in full.
std::vector<std::string> RunsOf(const Case& c, bool spared, Shortcuts shortcuts = Shortcuts::kAll) {
  const auto pairs = static_cast<int32_t>(c.durations.size() / 2);
  irproto::Signal signal =
      irproto::Signal::FromPairs(c.durations.data(), c.carrierHz, c.oncePairs, pairs - c.oncePairs);
  irproto::UnreadFirstFrames unread;
  Match m;
  int32_t following = -1;
  irproto::NextDecode(signal, 0, m, Shortcuts::kAll, &following, &unread);
  irproto::RunDecode runs[irproto::kMostRunDecodes];
  const int count = irproto::RunDecodes(signal, runs, spared ? &unread : nullptr, shortcuts);
  std::vector<std::string> out;
  for (int k = 0; k < count; ++k) {
    out.push_back(Show(runs[k].match) + (runs[k].match.oddRepeat ? " odd" : "") + " +" +
                  std::to_string(runs[k].otherFrames) + (runs[k].strayPulse ? " stray" : ""));
  }
  return out;
}

// Counts the cases with runs of frames, so a harness that finds none cannot pass.
int CheckRuns(const std::vector<Case>& cases) {
  int found = 0;
  for (const Case& c : cases) {
    std::vector<std::string> spared = RunsOf(c, true);
    EXPECT_EQ(spared, RunsOf(c, false)) << c.label;
    EXPECT_EQ(spared, RunsOf(c, false, Shortcuts::kNone)) << c.label;
    found += !spared.empty();
  }
  return found;
}

// Every description of a signal, one call after another as the C entry point makes them.
// `resume`: runs of frames are taken up where the call before pointed, the last of them from
// its own run; otherwise each run from the position that reads every run before it again.
// `resumed` counts the calls that took the last up from its run.
std::vector<std::string> Descriptions(const Case& c, bool resume, int& resumed) {
  const auto pairs = static_cast<int32_t>(c.durations.size() / 2);
  irproto::Signal signal =
      irproto::Signal::FromPairs(c.durations.data(), c.carrierHz, c.oncePairs, pairs - c.oncePairs);
  const auto rows = static_cast<int32_t>(irproto::RowCount() + irproto::StateRows().size());
  std::vector<std::string> out;
  int32_t from = 0, runs = 0;
  while (out.size() < 16) {
    irproto::Description text;
    int32_t following = -2;
    const int32_t next = irproto::NextDescription(signal, from, text, &following);
    if (next < 0) break;
    std::ostringstream line;
    line << text.protocol << ' ' << text.device << ' ' << text.subdevice << ' ' << text.command
         << ' ' << text.hex[0] << ' ' << text.misc;
    out.push_back(line.str());
    if (next > rows) ++runs;  // a run decode's position
    if (following < 0) break;
    if (following > rows + 1 + irproto::kMostRunDecodes) ++resumed;
    from = resume || following <= rows ? following : rows + 1 + runs;
  }
  return out;
}

// Counts the cases whose last run decode was taken up from its run, so that a harness that
// never does cannot pass.
int CheckResumedRuns(const std::vector<Case>& cases) {
  int resumed = 0;
  for (const Case& c : cases) {
    int ignored = 0;
    EXPECT_EQ(Descriptions(c, true, resumed), Descriptions(c, false, ignored)) << c.label;
  }
  return resumed;
}

// Each signal split three ways, with a stray pulse before it, and under other carriers.
void AddVariants(const std::string& label, const std::vector<int32_t>& d, int32_t carrierHz,
                 std::vector<Case>& out) {
  const auto pairs = static_cast<int32_t>(d.size() / 2);
  for (int32_t once : {pairs, 0, FirstFramePairs(d)}) {
    out.push_back({label, d, once, carrierHz});
    std::vector<int32_t> stray = {90, 300};
    stray.insert(stray.end(), d.begin(), d.end());
    out.push_back({label + " stray pulse", stray, once + 1, carrierHz});
    out.push_back({label + " 0 Hz", d, once, 0});
    out.push_back({label + " 40 kHz", d, once, 40000});
  }
}

TEST(Shortcuts, LearnedCorpusDecodesAsInFull) {
  std::vector<Case> cases;
  for (const Learned& s : LoadCorpus()) {
    AddVariants(s.file + " " + s.name, s.durations, s.carrierHz, cases);
  }
  ASSERT_GT(cases.size(), 400u);
  EXPECT_GT(CheckAll(cases), 100);
  EXPECT_GT(CheckRuns(cases), 10);
  CheckResumedRuns(cases);
}

// The openings a scan takes from one index of every family's classes are those each family
// finds itself: for the corpus and every row's rendering, each with a stray pulse before it,
// and with its first two durations at and around the edges of every class's windows.
TEST(Shortcuts, OpeningsOfTheWholeTableAreEachFamilysOwn) {
  std::vector<std::vector<int32_t>> signals;
  for (const Learned& s : LoadCorpus()) signals.push_back(s.durations);
  for (const irproto::Protocol* row : AllRows()) {
    irproto::Rendering r = irproto::RenderRow(*row, Samples(*row, 1)[0].values);
    std::vector<int32_t> d = r.once;
    d.insert(d.end(), r.repeat.begin(), r.repeat.end());
    if (d.size() >= 4) signals.push_back(d);
  }
  for (const irproto::Family* family : irproto::Families()) {
    for (int c = 0; c < family->classCount; ++c) {
      const irproto::RowGate& g = family->classes[c].gate;
      for (int level = 0; level < g.levels && level < 2; ++level) {
        for (int32_t edge : {g.low[level], g.high[level]}) {
          for (int32_t delta : {-1, 0, 1}) {
            std::vector<int32_t> d = {
                g.low[0], g.low[1] > 0 ? g.low[1] : 500, 560, 1690, 560, 560, 560, 40000};
            // An open-ended window's edge is the largest duration there is.
            d[level] = static_cast<int32_t>(
                std::clamp<int64_t>(int64_t{edge} + delta, 1, std::numeric_limits<int32_t>::max()));
            signals.push_back(d);
          }
        }
      }
    }
  }
  const size_t kept = signals.size();
  for (size_t i = 0; i < kept; ++i) {
    std::vector<int32_t> stray = {90, 300};
    stray.insert(stray.end(), signals[i].begin(), signals[i].end());
    signals.push_back(stray);
  }
  // A first mark at and just under the longest a class takes for a stray pulse, before the
  // class's lead-in.
  for (const irproto::Family* family : irproto::Families()) {
    for (int c = 0; c < family->classCount; ++c) {
      const irproto::RowGate& g = family->classes[c].gate;
      if (g.strayBelow <= 1 || g.levels == 0) continue;
      for (int32_t mark : {g.strayBelow - 1, g.strayBelow}) {
        signals.push_back(
            {mark, 300, g.low[0], g.levels > 1 ? g.low[1] : 500, 560, 1690, 560, 40000});
      }
    }
  }
  int opened = 0;
  for (const std::vector<int32_t>& d : signals) {
    const auto pairs = static_cast<int32_t>(d.size() / 2);
    const irproto::Signal signal = irproto::Signal::FromPairs(d.data(), 38000, pairs, 0);
    const irproto::SignalHead head = irproto::SignalHead::Of(signal);
    irproto::Openings all[irproto::kMostFamilies];
    const uint64_t families = irproto::OpeningsByFamily(head, signal, all);
    const std::span<const irproto::Family* const> table = irproto::Families();
    for (size_t f = 0; f < table.size(); ++f) {
      const irproto::Openings own = table[f]->OpeningsOf(head, signal);
      EXPECT_EQ(all[f].atStart, own.atStart) << "family " << f << ", " << d[0] << " " << d[1];
      EXPECT_EQ(all[f].pastStray, own.pastStray) << "family " << f << ", " << d[0] << " " << d[1];
      EXPECT_EQ((families >> f & 1) != 0, (own.atStart | own.pastStray) != 0) << "family " << f;
      opened += own.pastStray != 0;
    }
  }
  EXPECT_GT(opened, 100);  // past stray pulses, and so at the start too
}

// Captures of one NEC-like frame and then another sent three times, bits at random as no row
// reads them whole, and some with the first frame again at the end: their two run decodes,
// the second read from its own run, and the first frame again a decode shown already.
TEST(Shortcuts, RunsTakenUpFromTheirOwnDecodeAsInFull) {
  std::mt19937 rng(3);
  const auto frame = [&rng] {
    std::vector<int32_t> d = {9000, 4500};
    for (int b = 0; b < 32; ++b) d.insert(d.end(), {560, rng() % 2 ? 1690 : 560});
    d.insert(d.end(), {560, 40000});
    return d;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 40; ++i) {
    std::vector<int32_t> d = frame();
    const std::vector<int32_t> other = frame();
    const std::vector<int32_t> first = d;
    for (int k = 0; k < 3; ++k) d.insert(d.end(), other.begin(), other.end());
    if (i % 2 == 1) d.insert(d.end(), first.begin(), first.end());
    // A frame after them that no row reads, told of by the decode before it.
    if (i % 4 >= 2) d.insert(d.end(), {i % 8 < 4 ? 9000 : 3000, 3000, 560, 40000});
    cases.push_back({"capture " + std::to_string(i), d, 34, 38000});
  }
  EXPECT_GT(CheckResumedRuns(cases), 30);
  // The calls read the runs on in the whole signal's readings: each run decode as every
  // row's leading frames read in full find it.
  int withRuns = 0;
  for (const Case& c : cases) {
    const auto pairs = static_cast<int32_t>(c.durations.size() / 2);
    const irproto::Signal signal = irproto::Signal::FromPairs(c.durations.data(), c.carrierHz,
                                                              c.oncePairs, pairs - c.oncePairs);
    irproto::RunDecode runs[irproto::kMostRunDecodes];
    const int count = irproto::RunDecodes(signal, runs, nullptr, Shortcuts::kNone);
    std::vector<std::string> full;
    for (int k = 0; k < count; ++k) {
      irproto::Description text;
      irproto::Describe(runs[k].match, text);
      full.push_back(std::string(text.protocol) + ' ' + std::to_string(text.device) + ' ' +
                     std::to_string(text.subdevice) + ' ' + std::to_string(text.command));
    }
    int ignored = 0;
    std::vector<std::string> called;
    for (const std::string& line : Descriptions(c, true, ignored)) {
      std::istringstream words(line);
      std::string protocol, device, subdevice, command;
      words >> protocol >> device >> subdevice >> command;
      called.push_back(protocol + ' ' + device + ' ' + subdevice + ' ' + command);
    }
    EXPECT_EQ(called, full) << c.label;
    withRuns += !full.empty();
  }
  EXPECT_EQ(withRuns, static_cast<int>(cases.size()));
  // And each after a stray pulse, which the first run reads past.
  std::vector<Case> strays;
  for (const Case& c : cases) {
    std::vector<int32_t> d = {90, 300};
    d.insert(d.end(), c.durations.begin(), c.durations.end());
    strays.push_back({c.label + " stray pulse", d, c.oncePairs + 1, c.carrierHz});
  }
  EXPECT_GT(CheckRuns(strays), 30);
}

TEST(Shortcuts, RenderedRowsDecodeAsInFull) {
  std::vector<Case> cases;
  std::mt19937 rng(5);
  for (const irproto::Protocol* row : AllRows()) {
    for (const Sample& sample : Samples(*row, 4)) {
      irproto::Rendering r = irproto::RenderRow(*row, sample.values);
      for (int repeats = 0; repeats < 3; ++repeats) {
        std::vector<int32_t> d = r.once;
        for (int i = 0; i < repeats; ++i) d.insert(d.end(), r.repeat.begin(), r.repeat.end());
        if (d.empty()) continue;
        const std::string label =
            std::string(row->name) + " " + sample.label + " x" + std::to_string(repeats);
        AddVariants(label, d, r.carrierHz, cases);
        std::vector<int32_t> distorted = d;
        Distort(distorted, rng);
        SetFinalGap(distorted, 1 << 30);
        AddVariants(label + " distorted", distorted, r.carrierHz, cases);
        // Cut off inside the last frame.
        if (d.size() > 8) {
          std::vector<int32_t> cut(d.begin(), d.end() - 6);
          AddVariants(label + " cut", cut, r.carrierHz, cases);
        }
      }
    }
  }
  EXPECT_GT(CheckAll(cases), static_cast<int>(cases.size() / 2));
  EXPECT_GT(CheckRuns(cases), 10);
}

// Durations near every row's own timings, at random: the shortcuts' edges, where a window
// ends, are where they could go wrong.
TEST(Shortcuts, NearMissesDecodeAsInFull) {
  std::vector<Case> cases;
  std::mt19937 rng(11);
  for (const irproto::Protocol* row : AllRows()) {
    for (const Sample& sample : Samples(*row, 2)) {
      irproto::Rendering r = irproto::RenderRow(*row, sample.values);
      std::vector<int32_t> d = r.once;
      d.insert(d.end(), r.repeat.begin(), r.repeat.end());
      for (int k = 0; k < 20 && !d.empty(); ++k) {
        std::vector<int32_t> v = d;
        std::uniform_real_distribution<double> scale(0.6, 1.4);
        for (int32_t& x : v) {
          if (rng() % 3 == 0) x = static_cast<int32_t>(x * scale(rng));
        }
        AddVariants(std::string(row->name) + " near miss " + std::to_string(k), v, r.carrierHz,
                    cases);
      }
    }
  }
  EXPECT_GT(CheckAll(cases), 0);
  CheckRuns(cases);
}

// A coding of more than two symbols whose marks are all one (XMP's sixteen) is read by the
// space alone, the mark judged once: spaces near a symbol's own, where neighbours' windows
// overlap, and anywhere across them all, and a mark at either edge of its window, must read
// alike.
TEST(Shortcuts, SymbolsOfOneMarkDecodeAsInFull) {
  std::vector<Case> cases;
  std::mt19937 rng(5);
  for (const irproto::Protocol* row : AllRows()) {
    const irproto::Coding* coding = nullptr;
    for (const irproto::Coding& c : row->codings) {
      bool oneMark = c.pairs && c.count > 2;
      for (uint8_t s = 1; s < c.count; ++s) {
        oneMark = oneMark && c.symbols[s].units[0] == c.symbols[0].units[0];
      }
      if (oneMark) coding = &c;
    }
    if (coding == nullptr) continue;
    const irproto::Tolerance& tol = row->tolerance;
    const auto us = [&](float units) { return std::abs(units) * row->unitUs; };
    const auto window = [&](float at) { return std::max(tol.absoluteUs, tol.relative * at); };
    const float mark = us(coding->symbols[0].units[0]);
    const auto shortest = static_cast<int32_t>(us(coding->symbols[0].units[1]));
    const auto longest = static_cast<int32_t>(us(coding->symbols[coding->count - 1].units[1]));
    for (const Sample& sample : Samples(*row, 2)) {
      irproto::Rendering r = irproto::RenderRow(*row, sample.values);
      std::vector<int32_t> d = r.once;
      d.insert(d.end(), r.repeat.begin(), r.repeat.end());
      const auto once = static_cast<int32_t>(r.once.size() / 2);
      // The symbols' pairs, not a lead-in's or a stop mark's.
      std::vector<size_t> symbols;
      for (size_t i = 2; i + 1 < d.size(); i += 2) {
        if (d[i] == static_cast<int32_t>(mark) && d[i + 1] <= longest) symbols.push_back(i);
      }
      if (symbols.empty()) continue;
      for (int k = 0; k < 30; ++k) {
        std::vector<int32_t> v = d;
        for (int n = 0; n < 3; ++n) {
          const size_t i = symbols[rng() % symbols.size()];
          const auto w = static_cast<int32_t>(window(static_cast<float>(v[i + 1]))) + 20;
          v[i + 1] = k % 2 == 0 ? v[i + 1] + static_cast<int32_t>(rng() % (2 * w + 1)) - w
                                : shortest - 200 +
                                      static_cast<int32_t>(rng() % (longest - shortest + 401));
        }
        cases.push_back(
            {std::string(row->name) + " spaces " + std::to_string(k), v, once, r.carrierHz});
      }
      for (int n = 0; n < 4; ++n) {
        const size_t i = symbols[rng() % symbols.size()];
        for (float side : {-1.0f, 1.0f}) {
          for (float step : {-1.0f, 0.0f, 1.0f}) {
            std::vector<int32_t> v = d;
            v[i] = static_cast<int32_t>(
                std::lround(mark + tol.markBiasUs + side * (window(mark) + step)));
            cases.push_back(
                {std::string(row->name) + " mark " + std::to_string(v[i]), v, once, r.carrierHz});
          }
        }
      }
    }
  }
  ASSERT_FALSE(cases.empty());
  EXPECT_GT(CheckAll(cases), 0);
}

// Rows whose first frame ends where the gate knows: that lead-out set right at the least the
// gate lets through, and at the walker's own bound for the frame as sent (half of it, less the
// receiver's mark bias), must read alike.
TEST(Shortcuts, LeadOutEdgesDecodeAsInFull) {
  std::vector<Case> cases;
  for (const irproto::Protocol* row : AllRows()) {
    const irproto::RowGate& gate = irproto::ShapeOf(row).gate;
    if (gate.leadOutIndex < 0) continue;
    const auto at = static_cast<size_t>(gate.leadOutIndex);
    for (const Sample& sample : Samples(*row, 2)) {
      irproto::Rendering r = irproto::RenderRow(*row, sample.values);
      std::vector<int32_t> d = r.once;
      for (int i = 0; i < 2; ++i) d.insert(d.end(), r.repeat.begin(), r.repeat.end());
      if (at + 1 >= d.size()) continue;
      const int32_t halved = d[at] / 2 - static_cast<int32_t>(row->tolerance.markBiasUs);
      for (int32_t edge : {gate.leadOutLeast, halved}) {
        for (int32_t delta = -3; delta <= 3; ++delta) {
          std::vector<int32_t> v = d;
          v[at] = std::max(1, edge + delta);
          cases.push_back({std::string(row->name) + " lead-out " + std::to_string(v[at]), v,
                           static_cast<int32_t>(r.once.size() / 2), r.carrierHz});
        }
      }
    }
  }
  ASSERT_FALSE(cases.empty());
  EXPECT_GT(CheckAll(cases), 0);
}

// A row's first mark is checked against the gate's whole-µs window before it is read: that
// mark set at and around both of its edges, the row's frames sent as they are, must read
// alike.
TEST(Shortcuts, LeadInEdgesDecodeAsInFull) {
  std::vector<Case> cases;
  for (const irproto::Protocol* row : AllRows()) {
    const irproto::RowGate& gate = irproto::ShapeOf(row).gate;
    if (gate.levels == 0) continue;
    for (const Sample& sample : Samples(*row, 4)) {
      irproto::Rendering r = irproto::RenderRow(*row, sample.values);
      std::vector<int32_t> d = r.once;
      d.insert(d.end(), r.repeat.begin(), r.repeat.end());
      if (d.size() < 2) continue;
      for (int32_t edge : {gate.low[0], gate.high[0]}) {
        for (int32_t delta = -3; delta <= 3; ++delta) {
          if (edge == INT32_MAX || edge + delta < 1) continue;
          std::vector<int32_t> v = d;
          v[0] = edge + delta;
          cases.push_back({std::string(row->name) + " lead-in " + std::to_string(v[0]), v,
                           static_cast<int32_t>(r.once.size() / 2), r.carrierHz});
        }
      }
    }
  }
  ASSERT_FALSE(cases.empty());
  EXPECT_GT(CheckAll(cases), 0);
}

// A row's opening durations are checked against whole-µs windows before it is read, with a
// duration that may run on into biphase symbols after them: each duration set at and around
// every edge of those windows must read alike.
TEST(Shortcuts, OpeningEdgesDecodeAsInFull) {
  std::vector<Case> cases;
  for (const irproto::Protocol* row : AllRows()) {
    const irproto::OpeningPrefix& prefix = irproto::ShapeOf(row).prefix;
    if (prefix.count == 0 && !prefix.lead.bounded) continue;
    irproto::Rendering r = irproto::RenderRow(*row, Samples(*row, 1)[0].values);
    std::vector<int32_t> d = r.once;
    d.insert(d.end(), r.repeat.begin(), r.repeat.end());
    const auto addEdges = [&](size_t level, int64_t low, int64_t high) {
      for (int64_t edge : {low, high}) {
        for (int64_t delta = -1; delta <= 1; ++delta) {
          if (level >= d.size() || edge + delta < 1 || edge + delta > 1000000) continue;
          std::vector<int32_t> v = d;
          v[level] = static_cast<int32_t>(edge + delta);
          cases.push_back({std::string(row->name) + " opening " + std::to_string(v[level]) +
                               " at " + std::to_string(level),
                           v, static_cast<int32_t>(r.once.size() / 2), r.carrierHz});
        }
      }
    };
    size_t at = prefix.skipped;
    for (int i = 0; i < prefix.count; ++i) {
      const irproto::OpeningPrefix::Step& step = prefix.steps[i];
      for (int w = step.first; w < step.first + step.levels * step.choices; ++w) {
        addEdges(at + static_cast<size_t>((w - step.first) % step.levels), prefix.low[w],
                 prefix.high[w]);
      }
      at += step.levels;
    }
    if (prefix.lead.bounded) addEdges(at, prefix.lead.low, prefix.lead.high);
  }
  ASSERT_FALSE(cases.empty());
  EXPECT_GT(CheckAll(cases), static_cast<int>(cases.size() / 10));
  CheckRuns(cases);
}

// A bit's space as the other symbol of its two-symbol coding sends it, whichever it was.
struct OtherSymbol {
  float spaces[2];
  OtherSymbol(const irproto::Protocol& row, const irproto::Coding& coding)
      : spaces{-coding.symbols[0].units[1] * row.unitUs, -coding.symbols[1].units[1] * row.unitUs} {
  }
  void Flip(int32_t& space) const {
    const bool wasZero = std::abs(space - spaces[0]) < std::abs(space - spaces[1]);
    space = static_cast<int32_t>(spaces[wasZero ? 1 : 0]);
  }
};

// Rows whose second frame sends bits the first has read are turned away when the two
// disagree: two frames as sent, then each bit of either frame sent as the other symbol, one
// at a time, and such a bit beside a pair of the other frame that does not read, must read
// alike.
TEST(Shortcuts, SecondFramesDecodeAsInFull) {
  std::vector<Case> cases;
  int rows = 0;
  for (const irproto::Protocol* row : AllRows()) {
    const irproto::SecondFrame& second = irproto::ShapeOf(row).second;
    if (!second.usable) continue;
    ++rows;
    const OtherSymbol other(*row, row->codings[second.coding]);
    for (const Sample& sample : Samples(*row, 2)) {
      irproto::Rendering r = irproto::RenderRow(*row, sample.values);
      std::vector<int32_t> d = r.once;
      d.insert(d.end(), r.repeat.begin(), r.repeat.end());
      if (r.once.empty()) d.insert(d.end(), r.repeat.begin(), r.repeat.end());
      const std::string label = std::string(row->name) + " " + sample.label;
      cases.push_back({label, d, static_cast<int32_t>(d.size() / 2), r.carrierHz});
      for (int64_t first : {int64_t{1}, second.SecondPair()}) {
        for (int k = 0; k < second.bits; ++k) {
          const auto at = static_cast<size_t>(2 * (first + k));
          if (at + 1 >= d.size()) continue;
          std::vector<int32_t> v = d;
          other.Flip(v[at + 1]);
          cases.push_back(
              {label + " bit " + std::to_string(k) + " of pair " + std::to_string(first), v,
               static_cast<int32_t>(v.size() / 2), r.carrierHz});
        }
      }
      // The first bit of one frame sent as the other symbol, and the last of the other frame
      // with a space that runs on: they disagree where both frames read, and one does not read.
      for (const int64_t flipped : {int64_t{1}, second.SecondPair()}) {
        const int64_t spoilt = flipped == 1 ? second.SecondPair() : 1;
        const auto flip = static_cast<size_t>(2 * flipped + 1);
        const auto open = static_cast<size_t>(2 * (spoilt + second.bits - 1) + 1);
        if (open >= d.size() || flip >= d.size()) continue;
        std::vector<int32_t> v = d;
        other.Flip(v[flip]);
        v[open] = static_cast<int32_t>(5 * std::max(other.spaces[0], other.spaces[1]));
        cases.push_back({label + " flipped at " + std::to_string(flipped) + ", open at " +
                             std::to_string(spoilt),
                         v, static_cast<int32_t>(v.size() / 2), r.carrierHz});
      }
    }
  }
  EXPECT_GT(rows, 5);
  // Each row's two frames as sent decode, and so do some frames spoilt elsewhere.
  EXPECT_GT(CheckAll(cases), 2 * rows);
}

// A run's memo takes from the memo of the signal it lies in what that one has read: each of
// its slots must hold what reading the run afresh gives, wherever the run begins and ends,
// and the bits past the pairs read stay clear.
TEST(Shortcuts, RunReadingsTakenUpAsReadAfresh) {
  std::mt19937 rng(7);
  std::vector<int32_t> d;
  for (int i = 0; i < 300; ++i) {
    d.push_back(300 + static_cast<int32_t>(rng() % 700));
    d.push_back(rng() % 9 == 0 ? 40000 : 300 + static_cast<int32_t>(rng() % 2400));
  }
  const auto pairs = static_cast<int32_t>(d.size() / 2);
  const irproto::Signal signal = irproto::Signal::FromPairs(d.data(), 38000, pairs, 0);
  for (const char* name : {"NEC1", "XMP"}) {
    const irproto::Protocol& row = *irproto::FindProtocol(name);
    const irproto::Coding& coding = row.codings[0];
    irproto::SymbolMemo whole(signal);
    irproto::SymbolMemo::Slot* all = whole.For(row, coding);
    ASSERT_NE(all, nullptr);
    whole.Cover(*all, 200);  // some way past the runs' first blocks, not to the end
    for (int64_t at : {0, 17, 63, 64, 65, 100}) {
      for (int64_t end : {at + 10, at + 64, at + 90, int64_t{pairs}}) {
        const irproto::Signal run{signal.durations + 2 * at, 2 * (end - at), 2 * (end - at),
                                  signal.carrierHz};
        irproto::SymbolMemo taken(run, &whole, at), afresh(run);
        irproto::SymbolMemo::Slot* a = taken.For(row, coding);
        irproto::SymbolMemo::Slot* b = afresh.For(row, coding);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        for (int64_t upTo : {int64_t{1}, int64_t{65}, end - at}) {
          taken.Cover(*a, upTo);
          afresh.Cover(*b, upTo);
          const std::string label =
              std::string(name) + " from " + std::to_string(at) + " to " + std::to_string(end);
          ASSERT_EQ(a->pairs, b->pairs) << label;
          EXPECT_TRUE(std::equal(a->readings, a->readings + a->pairs, b->readings)) << label;
          EXPECT_TRUE(std::equal(a->before, a->before + a->pairs + 1, b->before)) << label;
          const int words = static_cast<int>((a->pairs + 63) / 64);
          for (int w = 0; w <= words && w <= irproto::SymbolMemo::kWords; ++w) {
            EXPECT_EQ(a->closed[w], b->closed[w]) << label << " word " << w;
            EXPECT_EQ(a->bits[w], b->bits[w]) << label << " word " << w;
            if (w < words) {  // a word not read yet holds nothing of the bits reversed
              const int r = irproto::SymbolMemo::kWords - 1 - w;
              EXPECT_EQ(a->reversedBits[r], b->reversedBits[r]) << label << " word " << w;
            }
          }
        }
      }
    }
  }
}

// What the memo is told of a first frame's bits: NEC1 sends its command again complemented,
// Roku sends seven bits of its command so, each part closed by a fixed bit; Anthem's fields
// give the values its checksum is checked on. Apple's S is defined as a constant, so the walker
// holds it as fixed, as it does a parameter of one value.
TEST(Shortcuts, FirstFramesKnowTheirRepeatedAndFixedBits) {
  const irproto::FirstFrame& nec = irproto::ShapeOf(irproto::FindProtocol("NEC1")).first;
  ASSERT_TRUE(nec.usable);
  EXPECT_EQ(nec.bits, 32);
  EXPECT_EQ(nec.constant, 0u);
  ASSERT_EQ(nec.distances, 1);
  EXPECT_EQ(nec.distance[0], 8);
  EXPECT_EQ(nec.same[0], 0u);
  EXPECT_EQ(nec.flipped[0], 0xFF000000u);
  const irproto::FirstFrame& roku = irproto::ShapeOf(irproto::FindProtocol("Roku")).first;
  ASSERT_TRUE(roku.usable);
  EXPECT_EQ(roku.constant, 0x80800000u);
  EXPECT_EQ(roku.constantBits, 0x80000000u);
  ASSERT_EQ(roku.distances, 1);
  EXPECT_EQ(roku.flipped[0], 0x7F000000u);
  EXPECT_FALSE(irproto::ShapeOf(irproto::FindProtocol("RC5")).first.usable);
  // Anthem's checksum is a definition that the frame's own fields decide.
  const irproto::FirstFrame& anthem = irproto::ShapeOf(irproto::FindProtocol("Anthem")).first;
  ASSERT_TRUE(anthem.checksValues);
  ASSERT_EQ(anthem.fieldCount, 5);
  EXPECT_EQ(anthem.fields[4].at, 24);
  EXPECT_EQ(anthem.fields[4].width, 8);
  const irproto::Protocol* apple = irproto::FindProtocol("Apple");
  const irproto::FixedParams& fixed = irproto::ShapeOf(apple).fixedParams;
  const auto s = static_cast<size_t>(
      std::find_if(apple->params.begin(), apple->params.end(),
                   [](const irproto::Param& p) { return std::string(p.name) == "S"; }) -
      apple->params.begin());
  ASSERT_LT(s, apple->params.size());
  EXPECT_EQ(fixed.params, 1u << s);
  EXPECT_EQ(fixed.values[s], 135u);
}

// Runs of frames turn a row away at a frame whose bits disagree: a frame of the row, then
// another with one of its first frame's bits sent as the other symbol, must read alike.
TEST(Shortcuts, FirstFramesDecodeAsInFull) {
  std::vector<Case> cases;
  int rows = 0;
  for (const irproto::Protocol* row : AllRows()) {
    const irproto::FirstFrame& first = irproto::ShapeOf(row).first;
    if (!first.usable) continue;
    ++rows;
    const OtherSymbol other(*row, row->codings[first.coding]);
    const std::vector<Sample> samples = Samples(*row, 2);
    const irproto::Rendering a = irproto::RenderRow(*row, samples.front().values);
    const irproto::Rendering b = irproto::RenderRow(*row, samples.back().values);
    const std::vector<int32_t>& head = a.once.empty() ? a.repeat : a.once;
    const std::vector<int32_t>& tail = b.once.empty() ? b.repeat : b.once;
    for (int k = 0; k < first.bits; ++k) {
      const auto at = static_cast<size_t>(2 * (1 + k) + 1);
      if (at >= tail.size()) continue;
      std::vector<int32_t> v = head;
      v.insert(v.end(), tail.begin(), tail.end());
      other.Flip(v[head.size() + at]);
      cases.push_back({std::string(row->name) + " bit " + std::to_string(k), v,
                       static_cast<int32_t>(v.size() / 2), a.carrierHz});
    }
  }
  EXPECT_GT(rows, 5);
  CheckAll(cases);
  EXPECT_GT(CheckRuns(cases), rows);
}

// The whole-µs bounds of two-symbol codings are worked out when the table compiles; the memo
// judges pairs by them, so they must be what the same arithmetic gives when a signal is read.
TEST(Shortcuts, CodingBoundsAreThoseWorkedOutAtRunTime) {
  int checked = 0;
  for (const irproto::Protocol* row : AllRows()) {
    const irproto::Tolerance& tol = row->tolerance;
    for (const irproto::Coding& coding : row->codings) {
      if (coding.count != 2) continue;
      ASSERT_EQ(coding.wholeUnitUs, row->unitUs) << row->name;
      for (int s = 0; s < 2; ++s) {
        const float mark = coding.symbols[s].units[0] * row->unitUs;
        const float space = -coding.symbols[s].units[1] * row->unitUs;
        int64_t low = 0, high = 0;
        irproto::ExactWholeMicroseconds(-tol.markBiasUs, mark,
                                        std::max(tol.absoluteUs, tol.relative * mark), low, high);
        EXPECT_EQ(coding.markLow[s], low) << row->name;
        EXPECT_EQ(coding.markHigh[s], high) << row->name;
        irproto::ExactWholeMicroseconds(tol.markBiasUs, space,
                                        std::max(tol.absoluteUs, tol.relative * space), low, high);
        EXPECT_EQ(coding.spaceLow[s], low) << row->name;
        EXPECT_EQ(coding.spaceHigh[s], high) << row->name;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

// Biphase rows read their symbols in whole µs: every duration set right at those windows'
// edges, and at the edges of what a merged duration leaves to the next half, must read alike.
TEST(Shortcuts, BiphaseWindowEdgesDecodeAsInFull) {
  std::vector<Case> cases;
  for (const irproto::Protocol* row : AllRows()) {
    std::vector<int32_t> edges;
    for (const irproto::OppositeLevels& o : irproto::ShapeOf(row).opposite) {
      if (!o.usable) continue;
      for (int s = 0; s < 2; ++s) {
        for (int half = 0; half < 2; ++half) {
          for (int64_t at : {o.low[s][half], o.high[s][half]}) {
            for (int64_t edge : {at - 1, at, at + 1}) {
              edges.push_back(static_cast<int32_t>(edge));
              edges.push_back(static_cast<int32_t>(edge + o.runOnUs[0]));
            }
          }
        }
      }
    }
    if (edges.empty()) continue;
    for (const Sample& sample : Samples(*row, 2)) {
      irproto::Rendering r = irproto::RenderRow(*row, sample.values);
      std::vector<int32_t> d = r.once;
      d.insert(d.end(), r.repeat.begin(), r.repeat.end());
      for (size_t i = 0; i < d.size(); ++i) {
        for (int32_t edge : edges) {
          std::vector<int32_t> v = d;
          v[i] = edge;
          cases.push_back({std::string(row->name) + " edge " + std::to_string(edge) + " at " +
                               std::to_string(i),
                           v, static_cast<int32_t>(v.size() / 2), r.carrierHz});
        }
      }
    }
  }
  ASSERT_FALSE(cases.empty());
  EXPECT_GT(CheckAll(cases), static_cast<int>(cases.size() / 10));
}

}  // namespace
}  // namespace irproto_test

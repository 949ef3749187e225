// Air conditioners, heaters and fans: messages written out by hand from each family's timing
// and byte layout, the same with their rule broken, the learned corpus's air conditioners,
// and every byte-array row rendered, distorted and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "decode_all.h"
#include "irproto/engine/state_decode.h"
#include "irproto/engine/state_match.h"
#include "irproto/registry.h"
#include "learned_corpus.h"
#include "receiver.h"

namespace irproto_test {
namespace {

// A message as a family's description gives it, in µs: a leader, sections of pulse-distance
// bytes each after a header (where there is one) and a gap, a stop mark after each section,
// then a footer; copies after `copyGap`, complemented where the family sends them so.
struct Wire {
  std::vector<int32_t> leader;  // marks > 0, spaces < 0
  int32_t headerMark, headerSpace, bit, zero, one;
  bool msb;
  std::vector<int32_t> gaps;               // before sections 2, 3, ...
  std::vector<std::pair<int, int>> tails;  // by section: bits after its bytes, and their value
  std::vector<int32_t> footer;
  int copies;
  bool complementedCopy;
  int32_t copyGap;
  std::vector<bool> headerless = {};  // by section: sent without a header of its own
};

std::vector<int32_t> Durations(const Wire& w, const std::vector<std::vector<uint8_t>>& sections) {
  std::vector<int32_t> d;
  for (int32_t l : w.leader) d.push_back(l < 0 ? -l : l);
  auto bits = [&](uint32_t v, int count, bool msb) {
    for (int k = 0; k < count; ++k) {
      d.push_back(w.bit);
      d.push_back(((v >> (msb ? count - 1 - k : k)) & 1) != 0 ? w.one : w.zero);
    }
  };
  for (int c = 0; c < w.copies; ++c) {
    for (size_t s = 0; s < sections.size(); ++s) {
      if (s > 0) d.push_back(w.gaps[s - 1]);
      if (s == 0 && c > 0) d.push_back(w.copyGap);
      if (s >= w.headerless.size() || !w.headerless[s]) {
        d.push_back(w.headerMark);
        d.push_back(w.headerSpace);
      }
      for (uint8_t b : sections[s]) {
        bits(c > 0 && w.complementedCopy ? static_cast<uint8_t>(~b) : b, 8, w.msb);
      }
      if (s < w.tails.size()) bits(w.tails[s].second, w.tails[s].first, w.msb);
      d.push_back(w.bit);
    }
  }
  for (int32_t l : w.footer) d.push_back(l < 0 ? -l : l);
  d.push_back(100000);
  return d;
}

struct HandWritten {
  const char* family;
  Wire wire;
  std::vector<std::vector<uint8_t>> sections;
  size_t breakAt;  // a byte, counted over all sections, whose change breaks the rule
  const char* misc;
  uint8_t breakBits = 0x01;
};

// Bytes from each family's layout, checksums worked out by hand.
const HandWritten kHandWritten[] = {
#include "air_conditioners_vectors.inc"
};

// The decode of `family` among a signal's decodes, where a catalogue row of the same frame
// (TCL_AC, Keeprite, the 48-NEC forms ...) comes first; nullptr where it is missing or where
// anything else comes before it.
const Decoded* FamilyDecode(const std::vector<Decoded>& got, const std::string& family) {
  for (const Decoded& d : got) {
    if (d.protocol == family) return &d;
    if (irproto::FindProtocol(d.protocol) == nullptr) return nullptr;
  }
  return nullptr;
}

std::vector<Decoded> DecodeDurations(std::vector<int32_t> d) {
  Capture c{std::move(d), {}, 38000};
  return DecodeAll(c);
}

TEST(AirConditioners, HandWrittenMessagesDecode) {
  for (const HandWritten& v : kHandWritten) {
    SCOPED_TRACE(v.family);
    std::vector<Decoded> got = DecodeDurations(Durations(v.wire, v.sections));
    const Decoded* d = FamilyDecode(got, v.family);
    ASSERT_NE(d, nullptr) << (got.empty() ? "nothing" : got[0].protocol);
    EXPECT_EQ(d->misc, v.misc);
  }
}

TEST(AirConditioners, BrokenRuleIsNotTheFamily) {
  for (const HandWritten& v : kHandWritten) {
    SCOPED_TRACE(v.family);
    std::vector<std::vector<uint8_t>> broken = v.sections;
    size_t at = v.breakAt;
    for (auto& s : broken) {
      if (at < s.size()) {
        s[at] ^= v.breakBits;
        break;
      }
      at -= s.size();
    }
    for (const Decoded& d : DecodeDurations(Durations(v.wire, broken))) {
      EXPECT_NE(d.protocol, v.family) << d.misc;
    }
  }
}

// Learned signals (1-based lines of the corpus) that the air conditioners' families name,
// as their families' layouts read them.
struct LearnedCase {
  int line;
  const char* family;
  const char* misc;
};
const LearnedCase kLearned[] = {
#include "air_conditioners_learned.inc"
};

TEST(AirConditioners, LearnedSignalsReadAsTheirFamilies) {
  const std::vector<Learned> corpus = LoadCorpus();
  for (const LearnedCase& c : kLearned) {
    const Learned& s = corpus.at(static_cast<size_t>(c.line - 1));
    SCOPED_TRACE(std::to_string(c.line) + " " + s.file + " " + s.name);
    std::vector<Decoded> got = DecodeAll(Capture{s.durations, {}, s.carrierHz});
    const Decoded* d = FamilyDecode(got, c.family);
    ASSERT_NE(d, nullptr) << (got.empty() ? "nothing" : got[0].protocol);
    EXPECT_EQ(d->misc, c.misc);
  }
}

// A lookalike whose valid frames another row reads first.
bool ReadAsLookalike(const std::string& rendered, const std::string& decoded) {
  return rendered == "Kelon168" && decoded == "Whirlpool_AC";
}

// A row whose first section the scan finds cut short by a long space never reads in full:
// over the learned corpus, and over every row's renders cut off and followed by others.
TEST(AirConditioners, FirstBitsCutShortNeverHidesADecode) {
  std::vector<std::vector<int32_t>> signals;
  for (const Learned& s : LoadCorpus()) signals.push_back(s.durations);
  for (const irproto::StateRow* row : irproto::StateRows()) {
    for (const irproto::StateForm& form : row->forms) {
      uint8_t bytes[irproto::kMaxStateBytes] = {};
      irproto::ApplyChecks(form.checks, bytes, irproto::FormBytes(form));
      std::vector<int32_t> d(4096);
      const int64_t count = irproto::RenderState(*row, form, bytes, 100000, d);
      ASSERT_GT(count, 0);
      d.resize(static_cast<size_t>(count));
      signals.push_back(d);
      for (size_t cut : {d.size() / 4, d.size() / 2}) {
        std::vector<int32_t> shortened(d.begin(), d.begin() + static_cast<int64_t>(cut / 2 * 2));
        shortened.back() = 40000;
        shortened.insert(shortened.end(), d.begin(), d.end());
        signals.push_back(shortened);
      }
    }
  }
  int cutShort = 0;
  for (std::vector<int32_t>& d : signals) {
    if (d.size() % 2 == 1) d.push_back(100000);
    const irproto::Signal signal =
        irproto::Signal::FromPairs(d.data(), 38000, static_cast<int32_t>(d.size() / 2), 0);
    const int64_t longSpace = irproto::FirstLongSpace(signal, irproto::StateLongestBitSpace());
    const std::span<const irproto::StateGate> gates = irproto::StateGates();
    for (size_t k = 0; k < gates.size(); ++k) {
      if (!irproto::GateOpens(gates[k], signal) || !irproto::FirstBitsCutShort(gates[k], longSpace))
        continue;
      ++cutShort;
      irproto::StateDecode decode;
      EXPECT_FALSE(irproto::MatchState(*irproto::StateRows()[k], signal, decode))
          << irproto::StateRows()[k]->name;
    }
  }
  EXPECT_GT(cutShort, 100);
}

// Every byte-array row is decode-only; its renderer exists for this loop back.
TEST(AirConditioners, StateRowsComeBackFromTheirRenders) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const irproto::StateRow* row : irproto::StateRows()) {
    for (const irproto::StateForm& form : row->forms) {
      const int n = irproto::FormBytes(form);
      for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(std::string(row->name) + " " + std::to_string(n) + " bytes, sample " +
                     std::to_string(k));
        uint8_t bytes[irproto::kMaxStateBytes];
        for (int b = 0; b < n; ++b) bytes[b] = static_cast<uint8_t>(k == 0 ? 0 : byte(rng));
        irproto::ApplyChecks(form.checks, bytes, n);
        ASSERT_TRUE(irproto::ChecksHold(form.checks, bytes, n));
        std::vector<int32_t> d(4096);
        const int64_t count = irproto::RenderState(*row, form, bytes, 100000, d);
        ASSERT_GT(count, 0);
        d.resize(static_cast<size_t>(count));
        if (k % 2 == 1) {
          // Rows told apart by their header mark alone keep theirs: the receiver's jitter and
          // bias together exceed half the distance between such headers.
          const std::vector<int32_t> header(d.begin(), d.begin() + 2);
          Distort(d, rng);
          if (row->timing.headerRelative < 0.1f) std::copy(header.begin(), header.end(), d.begin());
        }
        SetFinalGap(d, 100000);
        std::vector<Decoded> got = DecodeDurations(d);
        ASSERT_FALSE(got.empty());
        if (ReadAsLookalike(row->name, got[0].protocol)) continue;
        EXPECT_NE(FamilyDecode(got, row->name), nullptr) << got[0].protocol;
        irproto::Description want;
        irproto::StateDecode expected;
        ASSERT_TRUE(irproto::MatchState(
            *row,
            irproto::Signal::FromPairs(d.data(), 38000, static_cast<int32_t>(d.size() / 2), 0),
            expected));
        EXPECT_EQ(std::vector<uint8_t>(expected.bytes, expected.bytes + n),
                  std::vector<uint8_t>(bytes, bytes + n));
      }
    }
  }
}

}  // namespace
}  // namespace irproto_test

// The learned corpus: every signal, split the ways a capture file may split it, decodes
// without fault; a few signals checked by eye must decode as recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_all.h"
#include "learned_corpus.h"

namespace irproto_test {
namespace {

// "all-once", "all-repeat", or "first-frame": the first frame, ending at the first space of
// 7 ms or more, is the once part and the rest the repeat part.
Capture Split(const Learned& s, const std::string& how) {
  Capture c;
  c.carrierHz = s.carrierHz;
  const size_t cut = how == "all-once"      ? s.durations.size()
                     : how == "first-frame" ? 2 * static_cast<size_t>(FirstFramePairs(s.durations))
                                            : 0;
  c.once.assign(s.durations.begin(), s.durations.begin() + cut);
  c.repeat.assign(s.durations.begin() + cut, s.durations.end());
  return c;
}

const char* const kSplits[] = {"all-once", "first-frame", "all-repeat"};

TEST(Corpus, EverySignalDecodesCleanly) {
  std::vector<Learned> corpus = LoadCorpus();
  ASSERT_GT(corpus.size(), 400u);
  for (const Learned& s : corpus) {
    for (const char* how : kSplits) {
      SCOPED_TRACE(s.file + " " + s.name + " " + how);
      Capture c = Split(s, how);
      bool terminated = true;
      std::vector<Decoded> decodes = DecodeAll(c, &terminated);
      EXPECT_TRUE(terminated);
      EXPECT_LT(decodes.size(), static_cast<size_t>(kDecodeCap));
      for (const Decoded& d : decodes) {
        EXPECT_NE(ProtocolSupportLevel(d.protocol.c_str()), DECODEIR_UNSUPPORTED) << d.protocol;
      }
    }
  }
}

TEST(Corpus, CuratedExpectations) {
  std::vector<Learned> corpus = LoadCorpus();
  std::ifstream in(IRPROTO_EXPECTATIONS_PATH);
  nlohmann::json expectations = nlohmann::json::parse(in);
  ASSERT_FALSE(expectations.empty());
  for (const nlohmann::json& e : expectations) {
    SCOPED_TRACE(e["file"].get<std::string>() + " " + e["name"].get<std::string>());
    const Learned* found = nullptr;
    for (const Learned& s : corpus) {
      if (s.file == e["file"] && s.name == e["name"]) found = &s;
    }
    ASSERT_NE(found, nullptr);
    std::vector<Decoded> decodes = DecodeAll(Split(*found, e["split"]));
    const nlohmann::json& want = e["decodes"];
    ASSERT_EQ(decodes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(decodes[i].protocol, want[i][0]);
      EXPECT_EQ(decodes[i].device, want[i][1]);
      EXPECT_EQ(decodes[i].subdevice, want[i][2]);
      EXPECT_EQ(decodes[i].command, want[i][3]);
      EXPECT_EQ(decodes[i].misc, want[i][4]);
    }
  }
}

}  // namespace
}  // namespace irproto_test

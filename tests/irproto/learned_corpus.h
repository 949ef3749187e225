// The learned signals of tests/data/corpus, read once per program.
#ifndef TESTS_IRPROTO_LEARNED_CORPUS_H
#define TESTS_IRPROTO_LEARNED_CORPUS_H

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace irproto_test {

struct Learned {
  std::string file, name;
  int32_t carrierHz;
  std::vector<int32_t> durations;  // whole pairs: an odd count gets a 100 ms final gap
};

inline std::vector<Learned> LoadCorpus() {
  std::vector<Learned> out;
  std::ifstream in(IRPROTO_CORPUS_PATH);
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json j = nlohmann::json::parse(line);
    Learned s{j["file"], j["name"], j["frequency"], j["durations"].get<std::vector<int32_t>>()};
    if (s.durations.size() % 2 == 1) s.durations.push_back(100000);
    out.push_back(std::move(s));
  }
  return out;
}

// Pairs in the first frame, which ends at the first space of 7 ms or more.
inline int32_t FirstFramePairs(const std::vector<int32_t>& d) {
  for (size_t i = 1; i < d.size(); i += 2) {
    if (d[i] >= 7000) return static_cast<int32_t>((i + 1) / 2);
  }
  return static_cast<int32_t>(d.size() / 2);
}

}  // namespace irproto_test

#endif  // TESTS_IRPROTO_LEARNED_CORPUS_H

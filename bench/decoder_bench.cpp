// Decoder throughput: signals per second on one core, each signal iterated through DecodeIR
// until it reports nothing more, so every row of the table is tried.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "decodeir.h"
#include "irproto/encoder.h"
#include "irproto/registry.h"
#include "learned_corpus.h"

namespace {

struct Signal {
  std::vector<int32_t> bursts;
  int32_t oncePairs;
  int32_t repeatPairs;
  int32_t carrierHz;
  std::string name;  // the row or the corpus file it comes from
};

// The learned corpus as a capture file hands it over: the first frame, up to the first
// space of 7 ms or more, once, and the rest repeated. Only the files whose path holds `part`.
std::vector<Signal> LearnedSignals(const char* part = "") {
  std::vector<Signal> out;
  for (const irproto_test::Learned& s : irproto_test::LoadCorpus()) {
    if (s.file.find(part) == std::string::npos) continue;
    const int32_t once = irproto_test::FirstFramePairs(s.durations);
    out.push_back({s.durations, once, static_cast<int32_t>(s.durations.size() / 2) - once,
                   s.carrierHz, s.file});
  }
  return out;
}

std::vector<Signal> RenderedSignals() {
  std::vector<Signal> out;
  for (int32_t i = 0; irproto::RowAt(i) != nullptr; ++i) {
    const irproto::Protocol& row = *irproto::RowAt(i);
    irproto::Values values;
    for (size_t p = 0; p < row.params.size(); ++p) values.value[p] = 0x5A5A5A5A;
    irproto::CompleteValues(row, (1u << row.params.size()) - 1, values);
    for (size_t p = 0; p < row.params.size(); ++p) {
      const irproto::Param& param = row.params[p];
      const uint64_t mask = irproto::MaskOf(param.bits);
      values.value[p] = std::max(param.min, std::min(values.value[p] & mask, param.max));
    }
    irproto::Rendering r = irproto::RenderRow(row, values);
    std::vector<int32_t> bursts = r.once;
    bursts.insert(bursts.end(), r.repeat.begin(), r.repeat.end());
    out.push_back({bursts, static_cast<int32_t>(r.once.size() / 2),
                   static_cast<int32_t>(r.repeat.size() / 2), r.carrierHz, row.name});
  }
  return out;
}

// The slowest kinds of input known: rendered rows of sixteen-symbol codes (XMP) and of
// symbols made of items (Zenith, B&O), learned captures of many unknown frames (Dyson), and a
// long run of random durations that every row and the description read.
std::vector<Signal> SlowestSignals() {
  std::vector<Signal> out;
  for (const Signal& s : RenderedSignals()) out.push_back(s);
  std::vector<Signal> slowest;
  for (int32_t i = 0; irproto::RowAt(i) != nullptr; ++i) {
    const std::string name = irproto::RowAt(i)->name;
    if (name.rfind("XMP", 0) == 0 || name.rfind("Zenith", 0) == 0 || name.rfind("B&O", 0) == 0) {
      slowest.push_back(out[static_cast<size_t>(i)]);
    }
  }
  for (Signal& s : LearnedSignals("Dyson")) slowest.push_back(std::move(s));
  std::vector<int32_t> random;
  uint32_t x = 12345;
  for (int i = 0; i < 1000; ++i) {
    x = x * 1103515245u + 12345u;
    random.push_back(200 + static_cast<int32_t>((x >> 8) % 2800));
  }
  slowest.push_back({random, 500, 0, 38000, "random"});
  return slowest;
}

// Signals like those of the large capture that the conversion benchmark writes: a NEC-like
// frame of random bits once, then another three times, with a receiver's jitter. No row
// decodes them whole, so each is read frame by frame.
std::vector<Signal> CapturedSignals() {
  std::mt19937 rng(1);
  const auto jitter = [&rng](int32_t us, int32_t low, int32_t high) {
    return us + low + static_cast<int32_t>(rng() % static_cast<uint32_t>(high - low + 1));
  };
  const auto frame = [&] {
    std::vector<int32_t> d = {jitter(9000, -60, 60), jitter(4500, -60, 60)};
    for (int b = 0; b < 32; ++b) {
      d.push_back(jitter(560, 0, 80));
      d.push_back(jitter(rng() % 2 != 0 ? 1690 : 560, -80, 0));
    }
    d.insert(d.end(), {560, 40000});
    return d;
  };
  std::vector<Signal> out;
  for (int i = 0; i < 200; ++i) {
    std::vector<int32_t> d = frame();
    const std::vector<int32_t> repeat = frame();
    for (int k = 0; k < 3; ++k) d.insert(d.end(), repeat.begin(), repeat.end());
    out.push_back({d, 34, 102, 38000, "captured " + std::to_string(i)});
  }
  return out;
}

// corpus, rendered, slowest or captured; of the corpus only the files whose path holds `part`.
std::vector<Signal> SetNamed(const char* set, const char* part = "") {
  return std::strcmp(set, "rendered") == 0   ? RenderedSignals()
         : std::strcmp(set, "slowest") == 0  ? SlowestSignals()
         : std::strcmp(set, "captured") == 0 ? CapturedSignals()
                                             : LearnedSignals(part);
}

[[gnu::noinline]] int DecodeToEnd(const Signal& s) {
  uint32_t context[2] = {0, 0};
  char protocol[DECODEIR_TEXT_SIZE], misc[DECODEIR_TEXT_SIZE], error[DECODEIR_TEXT_SIZE];
  int32_t device, subdevice, command, hex[DECODEIR_HEX_CODES];
  int decodes = 0;
  do {
    DecodeIR(context, s.bursts.data(), s.carrierHz, s.oncePairs, s.repeatPairs, protocol, &device,
             &subdevice, &command, hex, misc, error);
    decodes += protocol[0] != '\0';
  } while (protocol[0] != '\0');
  return decodes;
}

void Run(benchmark::State& state, const std::vector<Signal>& signals) {
  int64_t decodes = 0;
  for (auto _ : state) {
    for (const Signal& s : signals) decodes += DecodeToEnd(s);
  }
  benchmark::DoNotOptimize(decodes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(signals.size()));
  state.counters["decodes/signal"] =
      static_cast<double>(decodes) / static_cast<double>(state.iterations() * signals.size());
}

void BM_LearnedCorpus(benchmark::State& state) {
  static const std::vector<Signal> signals = LearnedSignals();
  Run(state, signals);
}
BENCHMARK(BM_LearnedCorpus);

void BM_RenderedRows(benchmark::State& state) {
  static const std::vector<Signal> signals = RenderedSignals();
  Run(state, signals);
}
BENCHMARK(BM_RenderedRows);

void BM_CapturedFrames(benchmark::State& state) {
  static const std::vector<Signal> signals = CapturedSignals();
  Run(state, signals);
}
BENCHMARK(BM_CapturedFrames);

void BM_SlowestKinds(benchmark::State& state) {
  static const std::vector<Signal> signals = SlowestSignals();
  Run(state, signals);
}
BENCHMARK(BM_SlowestKinds);

// Decodes every signal of a set `rounds` times outside the benchmark loop, for counting
// instructions with callgrind: the difference between two round counts is the decoder's own.
// `part`: of the corpus, only the files whose path holds it ("ACs/", say).
int RunRounds(const char* set, int rounds, const char* part) {
  const std::vector<Signal> signals = SetNamed(set, part);
  int64_t decodes = 0;
  for (int r = 0; r < rounds; ++r) {
    for (const Signal& s : signals) decodes += DecodeToEnd(s);
  }
  std::printf("%zu signals, %lld decodes\n", signals.size(), static_cast<long long>(decodes));
  return 0;
}

// Prints each signal's best time over `rounds` decodes, slowest first, to find where a
// set's time goes; `only`: just the signals whose row or file name holds it.
int RunEach(const char* set, int rounds, const char* only) {
  const std::vector<Signal> signals = SetNamed(set);
  std::vector<std::pair<double, size_t>> times;
  for (size_t i = 0; i < signals.size(); ++i) {
    if (*only != '\0' && signals[i].name.find(only) == std::string::npos) continue;
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(DecodeToEnd(signals[i]));
      const std::chrono::duration<double, std::nano> took =
          std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count());
    }
    times.emplace_back(best, i);
  }
  std::sort(times.rbegin(), times.rend());
  for (const auto& [ns, i] : times) {
    std::printf("%8.0f ns  %zu %s\n", ns, i, signals[i].name.c_str());
  }
  return 0;
}

}  // namespace

// `decoder_bench --rounds SET N [PART]` decodes SET (corpus, rendered, slowest, captured) N times,
// of the corpus only the files whose path holds PART; `decoder_bench --each SET N [NAME]` prints
// each signal's best time; anything else runs the benchmarks.
int main(int argc, char** argv) {
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--rounds") == 0) {
    return RunRounds(argv[2], std::atoi(argv[3]), argc == 5 ? argv[4] : "");
  }
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--each") == 0) {
    return RunEach(argv[2], std::atoi(argv[3]), argc == 5 ? argv[4] : "");
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Writes the bundled example capture file from real learned signals:
//   make_example <learned.jsonl> <output.cml>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "capture_builder.h"
#include "irproto/encoder.h"
#include "receiver.h"

namespace {

// One section taken from the corpus. The file text must equal the corpus's "file" value exactly,
// as main looks it up by that key, and signals is an upper limit: a remote with fewer gives what
// it has.
struct Remote {
  const char* file;  // as the corpus names it
  const char* category;
  const char* maker;
  const char* model;
  size_t signals;
};

const Remote kRemotes[] = {
    {"DVD_Players/Pioneer/Pioneer_VXX2914.ir", "DVD player", "Pioneer", "VXX2914", 6},
    {"Projectors/NEC/NEC_RU_M124.ir", "Projector", "NEC", "RU-M124", 6},
    {"Audio_and_Video_Receivers/Denon/Denon_DRA_365R.ir", "Receiver", "Denon", "DRA-365R", 6},
    {"Miscellaneous/OREI HDMI Switcher/OREI HD-401MV.ir", "HDMI switch", "OREI", "HD-401MV", 4},
    {"Streaming_Devices/MAG/MAG_TV_Box.ir", "Set-top box", "MAG", "TV Box", 6},
    {"ACs/Panasonic/Panasonic_CS-UE12RKE.ir", "Air conditioner", "Panasonic", "CS-UE12RKE", 3},
};

// Signals our encoder renders, as a receiver would learn them, so the listing
// shows what the decoder makes of each main protocol.
struct Rendered {
  const char* name;
  const char* protocol;
  std::vector<irproto::NamedValue> params;
};

// Parameters left out take the encoder's defaults: NEC1 with D=4 and no S is sent with S = 255 - 4
// = 251. The rows draw on one random generator in turn, so a row added in the middle changes the
// distortion of those after it.
const Rendered kRendered[] = {
    {"NEC1 Power", "NEC1", {{"D", 4}, {"F", 8}}},
    {"NECx2 Vol+", "NECx2", {{"D", 7}, {"S", 7}, {"F", 7}}},
    {"Sony12 Mute", "Sony12", {{"D", 1}, {"F", 20}}},
    {"Sony20 Play", "Sony20", {{"D", 26}, {"S", 73}, {"F", 50}}},
    {"RC5 Standby", "RC5", {{"D", 0}, {"F", 12}, {"T", 1}}},
    {"RC6 Menu", "RC6", {{"D", 0}, {"F", 84}}},
    {"MCE Green", "MCE", {{"D", 4}, {"S", 15}, {"F", 13}}},
    {"Panasonic Power", "Panasonic", {{"D", 128}, {"S", 0}, {"F", 61}}},
    {"Denon Power", "Denon", {{"D", 2}, {"F", 225}}},
    {"Sharp Power", "Sharp", {{"D", 1}, {"F", 22}}},
    {"JVC Power", "JVC", {{"D", 3}, {"F", 23}}},
    {"Samsung36 Eject", "Samsung36", {{"D", 32}, {"S", 32}, {"F", 49}}},
    {"Aiwa Power", "Aiwa", {{"D", 110}, {"S", 0}, {"F", 0}}},
    {"RCA Power", "RCA", {{"D", 15}, {"F", 213}}},
};

constexpr size_t kMaxDistinct = 255;
constexpr size_t kMaxDurations = 1024;
// In microseconds, like the durations it is compared with.
constexpr int32_t kFrameGap = 7000;

// A capture stores at most 255 distinct durations per signal, so values
// within `tolerance` of a cluster's smallest member share the cluster's mean.
std::vector<int32_t> MergeNear(const std::vector<int32_t>& durations, double tolerance) {
  std::vector<int32_t> sorted = durations;
  std::sort(sorted.begin(), sorted.end());
  // Without repeats, a cluster's mean weighs each distinct value once, however often the signal
  // uses it.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::map<int32_t, int32_t> merged;
  for (size_t start = 0; start < sorted.size();) {
    size_t end = start;
    double sum = 0;
    // Measuring from the smallest member keeps a chain of close values from growing into one
    // cluster. At 0.01, 1000 reaches up to 1010, so 1000 and 1008 become 1004 while 1015 starts a
    // new cluster. Values must not be negative, or a cluster would stay empty and the loop would
    // not advance.
    while (end < sorted.size() && sorted[end] <= sorted[start] * (1 + tolerance))
      sum += sorted[end++];
    const auto mean = static_cast<int32_t>(std::lround(sum / static_cast<double>(end - start)));
    for (size_t i = start; i < end; ++i) merged[sorted[i]] = mean;
    start = end;
  }
  std::vector<int32_t> result;
  for (int32_t d : durations) result.push_back(merged[d]);
  return result;
}

std::vector<int32_t> Storable(std::vector<int32_t> durations) {
  // The lower bound of 1 also gives MergeNear the positive values it relies on.
  for (auto& d : durations) d = std::clamp<int32_t>(d, 1, 8388608);
  // The limit is even, so a cut list still ends on a whole on-off pair.
  if (durations.size() > kMaxDurations) durations.resize(kMaxDurations);
  // Each round merges the original durations again, at 1%, 2%, 4% and so on, so rounding does not
  // build up. It ends because a wide enough tolerance puts everything in one cluster.
  for (double tolerance = 0.01;; tolerance *= 2) {
    std::vector<int32_t> merged = MergeNear(durations, tolerance);
    std::vector<int32_t> distinct = merged;
    std::sort(distinct.begin(), distinct.end());
    if (std::unique(distinct.begin(), distinct.end()) - distinct.begin() <=
        static_cast<std::ptrdiff_t>(kMaxDistinct)) {
      return merged;
    }
  }
}

// The first frame (up to its first long off time) is the once part; the
// frames after it are the repeat part.
SignalRecord Record(const std::string& name, int32_t frequency, std::vector<int32_t> durations) {
  // Done before the split, so both parts together keep within the limits.
  durations = Storable(std::move(durations));
  size_t split = durations.size();
  // Off times sit at odd indexes. With 9000, 4500, 560, 40000 the gap is at index 3, so split is 4
  // and the gap stays with the once part. Without a long gap the repeat part is empty.
  for (size_t i = 1; i < durations.size(); i += 2) {
    if (durations[i] >= kFrameGap) {
      split = i + 1;
      break;
    }
  }
  const std::vector<int32_t> once(durations.begin(), durations.begin() + split);
  const std::vector<int32_t> repeat(durations.begin() + split, durations.end());
  // The period is in nanoseconds: 38000 Hz gives 26316. An unknown carrier, 0, stays 0 instead of
  // dividing by zero.
  const auto period = static_cast<uint16_t>(frequency > 0 ? std::lround(1e9 / frequency) : 0);
  return SignalFromDurations(name.substr(0, 21), period, once, repeat);
}

// Learned copies differ from the nominal timings as a real receiver makes them.
SignalRecord Learned(const Rendered& signal, std::mt19937& rng) {
  irproto::Rendering rendering;
  std::string error;
  // A wrong name or value in kRendered ends the program here, before main has opened the output
  // file.
  if (!irproto::Render(signal.protocol, signal.params, rendering, error)) {
    std::fprintf(stderr, "make_example: %s: %s\n", signal.protocol, error.c_str());
    std::exit(1);
  }
  // Distortion comes before Storable, since it can add new distinct values that then need merging.
  irproto_test::Distort(rendering.once, rng);
  irproto_test::Distort(rendering.repeat, rng);
  const auto period = static_cast<uint16_t>(std::lround(1e9 / rendering.carrierHz));
  return SignalFromDurations(signal.name, period, Storable(rendering.once),
                             Storable(rendering.repeat));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("use: make_example learned.jsonl output.cml\n", stderr);
    return 1;
  }
  // Grouping the whole corpus first lets the sections follow the order of kRemotes, while signals
  // keep their order within a file.
  std::map<std::string, std::vector<nlohmann::json>> byFile;
  std::ifstream corpus(argv[1]);
  for (std::string line; std::getline(corpus, line);) {
    nlohmann::json signal = nlohmann::json::parse(line);
    byFile[signal["file"].get<std::string>()].push_back(std::move(signal));
  }
  CaptureBuilder capture;
  for (const Remote& remote : kRemotes) {
    capture.Section(remote.category, remote.maker, remote.model);
    // A remote absent from the corpus gets an empty list here, so its section holds no signals.
    const auto& signals = byFile[remote.file];
    for (size_t i = 0; i < signals.size() && i < remote.signals; ++i) {
      capture.Signal(Record(signals[i]["name"], signals[i]["frequency"],
                            signals[i]["durations"].get<std::vector<int32_t>>()));
    }
  }
  capture.Section("Rendered", "sigconv", "reference");
  // The fixed seed gives each run the same random sequence.
  std::mt19937 rng(2026);
  for (const Rendered& signal : kRendered) capture.Signal(Learned(signal, rng));

  // Binary mode keeps Windows from expanding newline bytes in the capture.
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(capture.bytes().data()),
            static_cast<std::streamsize>(capture.bytes().size()));
  return out ? 0 : 1;
}

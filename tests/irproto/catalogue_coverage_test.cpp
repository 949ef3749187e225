// Every entry of the public IRP catalogue that it marks decodable is decoded by its own name,
// and the other names it gives an entry are answered for; the few not decoded yet are listed
// here with the reason, so that the list can only shrink.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "decodeir.h"
#include "irproto/registry.h"

namespace irproto_test {
namespace {

// The catalogue marks these as never used for decoding.
const std::set<std::string> kNotDecodable = {"Fujitsu_Aircon_old", "RTI_Relay_alt", "Zenith"};

// Entries the engine cannot read yet.
const std::set<std::string> kNotYet = {};

struct AltName {
  const char* alt;
  const char* entry;
};

constexpr AltName kAltNames[] = {
    {"Motorola", "Blaupunkt"},        {"ruwido r-step", "CanalSat"}, {"DirecTV", "DirecTV_P3"},
    {"GI Cable", "G.I.Cable"},        {"IODATAn-x-y", "IODATAn"},    {"RC6-6-32", "MCE"},
    {"Samsung32", "NECx1-f16"},       {"RCMM32", "Nokia32"},         {"Pace", "PaceMSS"},
    {"Pioneer-Mix", "Pioneer-2Part"}, {"RC6-6-24", "Replay"},        {"RC6A", "Replay"},
};

std::vector<std::string> CatalogueNames() {
  std::ifstream in(IRPROTO_CATALOGUE_PATH);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) names.push_back(line.substr(0, tab));
  }
  return names;
}

TEST(CatalogueCoverage, EveryDecodableEntryIsARow) {
  const std::vector<std::string> names = CatalogueNames();
  ASSERT_EQ(names.size(), 217u);
  for (const std::string& name : names) {
    if (kNotDecodable.count(name) != 0) continue;
    const bool row = irproto::FindProtocol(name) != nullptr;
    EXPECT_EQ(row, kNotYet.count(name) == 0) << name;
    if (row) {
      EXPECT_NE(ProtocolSupportLevel(name.c_str()), DECODEIR_UNSUPPORTED) << name;
    }
  }
}

TEST(CatalogueCoverage, AltNamesAnswerAsTheirEntries) {
  for (const AltName& a : kAltNames) {
    if (kNotYet.count(a.entry) != 0) continue;
    EXPECT_EQ(ProtocolSupportLevel(a.alt), ProtocolSupportLevel(a.entry)) << a.alt;
    EXPECT_NE(ProtocolSupportLevel(a.alt), DECODEIR_UNSUPPORTED) << a.alt;
  }
}

}  // namespace
}  // namespace irproto_test

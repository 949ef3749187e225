// The manual page and the README say the same thing: the naming table and the
// behaviour on bad input are compared as plain text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = SIGCONV_SOURCE_DIR;

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines after the one equal to `heading`, up to the next starting with `next`.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& heading,
                                 const std::string& next) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : lines) {
    if (inside && line.rfind(next, 0) == 0) break;
    if (inside) section.push_back(line);
    if (line == heading) inside = true;
  }
  return section;
}

std::string Squeezed(const std::string& text) {
  std::istringstream words(text);
  std::string result;
  for (std::string word; words >> word;) {
    if (!result.empty()) result += ' ';
    result += word;
  }
  return result;
}

// A roff text line or font macro as the reader sees it.
std::string RoffText(std::string line) {
  static const std::regex kEscapes(R"(\\&|\\f[BIRP])");
  line = std::regex_replace(line, kEscapes, "");
  line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
  line = std::regex_replace(line, std::regex(R"(\\\(bu)"), "");
  if (line.rfind(".B ", 0) == 0 || line.rfind(".I ", 0) == 0) return line.substr(3);
  // Alternating fonts join their words.
  if (std::regex_match(line, std::regex(R"(\.(BR|RB|IR|RI|BI|IB) .*)"))) {
    std::string joined;
    std::istringstream words(line.substr(4));
    for (std::string word; words >> word;) joined += word;
    return joined;
  }
  return line;
}

// Paragraphs and list items of a README section, markup removed.
std::vector<std::string> ReadmeItems(const std::vector<std::string>& section) {
  std::vector<std::string> items;
  std::string item;
  for (const std::string& line : section) {
    const bool starts = line.rfind("- ", 0) == 0;
    if ((starts || line.empty()) && !Squeezed(item).empty()) {
      items.push_back(Squeezed(item));
      item.clear();
    }
    item += ' ';
    item += starts ? line.substr(2) : line;
  }
  if (!Squeezed(item).empty()) items.push_back(Squeezed(item));
  for (std::string& text : items) text = std::regex_replace(text, std::regex("`"), "");
  return items;
}

// Paragraphs and list items of a manual page section.
std::vector<std::string> ManualItems(const std::vector<std::string>& section) {
  std::vector<std::string> items;
  std::string item;
  for (const std::string& line : section) {
    if (line.rfind(".IP", 0) == 0 || line == ".PP") {
      if (!Squeezed(item).empty()) items.push_back(Squeezed(item));
      item.clear();
      continue;
    }
    item += ' ';
    item += RoffText(line);
  }
  if (!Squeezed(item).empty()) items.push_back(Squeezed(item));
  return items;
}

const std::vector<std::string> kReadme = Lines(kSource / "README.md");
const std::vector<std::string> kManual = Lines(kSource / "doc" / "sigconv.1.in");

TEST(ManualPage, NamingTableIsTheReadmes) {
  std::vector<std::string> readmeRows;
  const std::regex kRow(R"(\| `([^`]*)` \| `([^`]*)` \| `([^`]*)` \|)");
  for (const std::string& line : kReadme) {
    std::smatch row;
    if (std::regex_match(line, row, kRow))
      readmeRows.push_back(row[1].str() + "\t" + row[2].str() + "\t" + row[3].str());
  }
  std::vector<std::string> manualRows = Section(kManual, ".TS", ".TE");
  ASSERT_GE(manualRows.size(), 2u);
  manualRows.erase(manualRows.begin(), manualRows.begin() + 2);  // the format and the heading
  EXPECT_EQ(manualRows, readmeRows);
  EXPECT_GE(readmeRows.size(), 5u);
}

TEST(ManualPage, BadInputIsTheReadmes) {
  const auto readme = ReadmeItems(Section(kReadme, "## Behaviour on bad input", "## "));
  const auto manual = ManualItems(Section(kManual, ".SH BAD INPUT", ".SH "));
  EXPECT_GE(readme.size(), 5u);
  EXPECT_EQ(manual, readme);
}

}  // namespace

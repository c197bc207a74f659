// The README's "Where files live" against the program directory the build
// made: every file it names is there, and every program there is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "../support/headless.h"

namespace vlr {
namespace {

namespace fs = std::filesystem;

std::string readmeSection(const std::string& heading) {
  const std::string text = test::readFileText(std::string(VLR_SOURCE_DIR) + "/README.md");
  size_t start = text.find("## " + heading);
  if (start == std::string::npos) return "";
  size_t end = text.find("\n## ", start + 1);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(Readme, NamesWhatTheProgramDirectoryHolds) {
  const std::string section = readmeSection("Where files live");
  ASSERT_FALSE(section.empty());
  std::set<std::string> dist;
  for (const auto& e : fs::directory_iterator(test::distDir())) dist.insert(e.path().filename().string());

  // Upper-case DOS names (VLRTXT.OVL) and masks (*.LBF) in the section.
  std::regex name(R"((\*|[A-Z][A-Z0-9]*)\.[A-Z]{3}\b)");
  int named = 0;
  for (std::sregex_iterator it(section.begin(), section.end(), name), end; it != end; ++it) {
    const std::string n = it->str();
    if (n == "VLR.CNF") continue;  // the user's settings, made on first use
    bool present = false;
    for (const std::string& f : dist)
      present |= n[0] == '*' ? f.size() > 4 && f.substr(f.size() - 4) == n.substr(1) : f == n;
    EXPECT_TRUE(present) << n << " is named in the README but not built into " << test::distDir();
    ++named;
  }
  EXPECT_GT(named, 0);
  // Every program of the directory (the files without an extension).
  for (const std::string& f : dist) {
    if (f.find('.') == std::string::npos && fs::is_regular_file(test::distDir() + "/" + f)) {
      EXPECT_NE(section.find("`" + f + "`"), std::string::npos) << f << " is not named in the README";
    }
  }
}

}  // namespace
}  // namespace vlr

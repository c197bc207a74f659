// The folders of src/ are layers: a source file may include headers of its
// own layer and of the layers below it, never of a layer above. The order
// is CMake's VLR_LAYERS list, the same one that links each library only to
// the libraries below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/headless.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> layerOrder() {
  std::vector<std::string> layers;
  std::stringstream in(VLR_LAYER_ORDER);
  std::string name;
  while (std::getline(in, name, ','))
    if (!name.empty()) layers.push_back(name);
  return layers;
}

struct Include {
  std::string file;
  int line;
  std::string header;
};

// Every `#include "layer/..."` of the source files under dir.
std::vector<Include> projectIncludes(const fs::path& dir) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/[^"]+")re");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, include))
        found.push_back({fs::relative(entry.path(), dir).string(), n, m[1]});
    }
  }
  return found;
}

std::string upwardIncludes(const fs::path& src, const std::vector<std::string>& layers) {
  auto rank = [&](const std::string& name) {
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
  };
  std::string report;
  for (const auto& inc : projectIncludes(src)) {
    const std::string own = inc.file.substr(0, inc.file.find('/'));
    const int ownRank = rank(own), headerRank = rank(inc.header);
    if (ownRank < 0)
      report += inc.file + ": its folder is not a layer of VLR_LAYERS\n";
    else if (headerRank < 0)
      report += inc.file + ":" + std::to_string(inc.line) + ": includes \"" + inc.header +
                "/...\", which is not a layer\n";
    else if (headerRank > ownRank)
      report += inc.file + ":" + std::to_string(inc.line) + ": " + own + " includes a header of " +
                inc.header + ", a higher layer\n";
  }
  return report;
}

TEST(Layers, EveryFolderOfSrcIsALayer) {
  const auto layers = layerOrder();
  for (const auto& entry : fs::directory_iterator(fs::path(VLR_SOURCE_DIR) / "src")) {
    if (!entry.is_directory()) continue;
    EXPECT_NE(std::find(layers.begin(), layers.end(), entry.path().filename().string()), layers.end())
        << entry.path().filename() << " is not in VLR_LAYERS";
  }
}

TEST(Layers, NoSourceFileIncludesAHigherLayer) {
  EXPECT_EQ(upwardIncludes(fs::path(VLR_SOURCE_DIR) / "src", layerOrder()), "");
}

// The check itself: a planted upward include is reported.
TEST(Layers, APlantedUpwardIncludeIsFound) {
  vlr::test::TempDir scratch("vlr-layers");
  const fs::path dir = scratch.path();
  fs::create_directories(dir / "screen");
  fs::create_directories(dir / "labels");
  std::ofstream(dir / "screen" / "widget.cpp") << "#include \"screen/widget.h\"\n#include \"labels/label_document.h\"\n";
  std::ofstream(dir / "labels" / "doc.cpp") << "#include \"screen/widget.h\"\n";
  const std::string report = upwardIncludes(dir, {"screen", "labels"});
  EXPECT_EQ(report, "screen/widget.cpp:2: screen includes a header of labels, a higher layer\n");
}

}  // namespace

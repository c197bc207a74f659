// The overlay compiler: makes VLRTXT.OVL from the overlay source files
// (data/overlay/*.txt), or turns a VLRTXT.OVL back into source form.
//
//   ovlc OUT.OVL SOURCE.txt...   merge the sources by text number and write OUT.OVL
//   ovlc --dump FILE.OVL         print the texts of FILE.OVL as one source
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "merge_tool.h"
#include "texts/text_overlay.h"

int main(int argc, char** argv) {
  tool::MergeTool t;
  t.name = "ovlc";
  t.usage = "usage: ovlc OUT.OVL SOURCE.txt...\n       ovlc --dump FILE.OVL\n";
  t.build = [](const std::vector<tool::SourceFile>& sources, std::string& image, std::string& error) {
    std::map<int, std::string> merged;
    std::map<int, std::string> definedIn;
    for (const tool::SourceFile& s : sources) {
      std::map<int, std::string> texts;
      if (!vlr::parseOverlaySource(s.text, s.path, texts, error)) return false;
      for (auto& [number, text] : texts) {
        auto known = definedIn.find(number);
        if (known != definedIn.end()) {
          error = "text " + std::to_string(number) + " is defined in both " + known->second + " and " + s.path;
          return false;
        }
        definedIn[number] = s.path;
        merged[number] = std::move(text);
      }
    }
    std::vector<std::string> texts(merged.empty() ? 0 : merged.rbegin()->first);
    for (auto& [number, text] : merged) texts[number - 1] = std::move(text);
    return vlr::buildOverlayImage(texts, image, error);
  };
  t.dump = [](const std::string& path, const std::string& image, std::string& source, std::string& error) {
    std::vector<std::string> texts;
    bool checksumOk = true;
    if (!vlr::overlayTexts(image, texts, error, &checksumOk)) return false;
    if (!checksumOk) std::fprintf(stderr, "ovlc: warning: %s: the checksum does not match\n", path.c_str());
    source = vlr::formatOverlaySource(texts);
    return true;
  };
  return tool::runMergeTool(t, argc, argv);
}

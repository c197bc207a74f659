// The overlay compiler: makes VLRTXT.OVL from the overlay source files
// (data/overlay/*.txt), or turns a VLRTXT.OVL back into source form.
//
//   ovlc OUT.OVL SOURCE.txt...   merge the sources by text number and write OUT.OVL
//   ovlc --dump FILE.OVL         print the texts of FILE.OVL as one source
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "texts/text_overlay.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "ovlc: %s\n", message.c_str());
  return 1;
}

int dump(const std::string& path) {
  std::string image;
  if (vlr::readWholeFile(vlr::nameFromDisk(path), image) != vlr::kOk) return fail("cannot read " + path);
  std::vector<std::string> texts;
  std::string error;
  bool checksumOk = true;
  if (!vlr::overlayTexts(image, texts, error, &checksumOk)) return fail(path + ": " + error);
  if (!checksumOk) std::fprintf(stderr, "ovlc: warning: %s: the checksum does not match\n", path.c_str());
  std::string source = vlr::formatOverlaySource(texts);
  std::fwrite(source.data(), 1, source.size(), stdout);
  return 0;
}

int compile(const std::string& out, const std::vector<std::string>& sources) {
  std::map<int, std::string> merged;
  std::map<int, std::string> definedIn;
  for (const std::string& path : sources) {
    std::string source;
    if (vlr::readWholeFile(vlr::nameFromDisk(path), source) != vlr::kOk) return fail("cannot read " + path);
    std::map<int, std::string> texts;
    std::string error;
    if (!vlr::parseOverlaySource(source, path, texts, error)) return fail(error);
    for (auto& [number, text] : texts) {
      auto known = definedIn.find(number);
      if (known != definedIn.end())
        return fail("text " + std::to_string(number) + " is defined in both " + known->second +
                    " and " + path);
      definedIn[number] = path;
      merged[number] = std::move(text);
    }
  }
  std::vector<std::string> texts(merged.empty() ? 0 : merged.rbegin()->first);
  for (auto& [number, text] : merged) texts[number - 1] = std::move(text);
  std::string image;
  std::string error;
  if (!vlr::buildOverlayImage(texts, image, error)) return fail(error);
  // A replacing write: a failed build never leaves half a file behind.
  if (vlr::writeWholeFile(vlr::nameFromDisk(out), image) != vlr::kOk) return fail("cannot write " + out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--dump") return dump(args[1]);
  if (args.size() >= 1 && args[0].rfind("--", 0) != 0) {
    std::vector<std::string> sources(args.begin() + 1, args.end());
    return compile(args[0], sources);
  }
  std::fprintf(stderr, "usage: ovlc OUT.OVL SOURCE.txt...\n       ovlc --dump FILE.OVL\n");
  return 2;
}

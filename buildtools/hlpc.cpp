// The help compiler: makes VLR.HLP from the topic sources (data/help/*.txt,
// see data/help/README.md), or turns a VLR.HLP back into source form.
//
//   hlpc OUT.HLP SOURCE.txt...   merge the sources by topic number and write OUT.HLP
//   hlpc --dump FILE.HLP         print the topics of FILE.HLP as one source
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "setup/help_file.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "hlpc: %s\n", message.c_str());
  return 1;
}

int dump(const std::string& path) {
  std::string image;
  if (vlr::readWholeFile(path, image) != vlr::kOk) return fail("cannot read " + path);
  std::map<int, vlr::HelpTopicSource> topics;
  std::string error;
  if (!vlr::helpTopicsOfImage(image, topics, error)) return fail(path + ": " + error);
  std::string source = vlr::formatHelpSource(topics);
  std::fwrite(source.data(), 1, source.size(), stdout);
  return 0;
}

int compile(const std::string& out, const std::vector<std::string>& sources) {
  std::map<int, vlr::HelpTopicSource> topics;
  for (const std::string& path : sources) {
    std::string source;
    if (vlr::readWholeFile(path, source) != vlr::kOk) return fail("cannot read " + path);
    std::string error;
    if (!vlr::parseHelpSource(source, path, topics, error)) return fail(error);
  }
  std::string image, error;
  if (!vlr::buildHelpImage(topics, image, error)) return fail(error);
  // A replacing write: a failed build never leaves half a file behind.
  if (vlr::writeWholeFile(out, image) != vlr::kOk) return fail("cannot write " + out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--dump") return dump(args[1]);
  if (args.size() >= 2 && args[0].rfind("--", 0) != 0) {
    std::vector<std::string> sources(args.begin() + 1, args.end());
    return compile(args[0], sources);
  }
  std::fprintf(stderr, "usage: hlpc OUT.HLP SOURCE.txt...\n       hlpc --dump FILE.HLP\n");
  return 2;
}

// The frame of the compilers that merge numbered source files into one
// shipped file (ovlc, hlpc):
//   TOOL OUT SOURCE...   merge the sources and write OUT
//   TOOL --dump FILE     print FILE back as one source
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_file.h"

namespace tool {

struct SourceFile {
  std::string path;
  std::string text;
};

struct MergeTool {
  const char* name;   // at the start of its messages
  const char* usage;  // the usage lines
  // The file made of the sources; false with the reason.
  std::function<bool(const std::vector<SourceFile>& sources, std::string& image, std::string& error)> build;
  // The source form of a file; false with the reason.
  std::function<bool(const std::string& path, const std::string& image, std::string& source, std::string& error)>
      dump;
};

inline int fail(const MergeTool& t, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", t.name, message.c_str());
  return 1;
}

inline int runMergeTool(const MergeTool& t, int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string image, error;
  if (args.size() == 2 && args[0] == "--dump") {
    std::string source;
    if (vlr::readWholeFile(vlr::nameFromDisk(args[1]), image) != vlr::kOk) return fail(t, "cannot read " + args[1]);
    if (!t.dump(args[1], image, source, error)) return fail(t, args[1] + ": " + error);
    std::fwrite(source.data(), 1, source.size(), stdout);
    return 0;
  }
  if (args.empty() || args[0].rfind("--", 0) == 0) {
    std::fprintf(stderr, "%s", t.usage);
    return 2;
  }
  std::vector<SourceFile> sources;
  for (size_t k = 1; k < args.size(); ++k) {
    SourceFile s{args[k], {}};
    if (vlr::readWholeFile(vlr::nameFromDisk(s.path), s.text) != vlr::kOk) return fail(t, "cannot read " + s.path);
    sources.push_back(std::move(s));
  }
  if (!t.build(sources, image, error)) return fail(t, error);
  // A replacing write: a failed build never leaves half a file behind.
  if (vlr::writeWholeFile(vlr::nameFromDisk(args[0]), image) != vlr::kOk) return fail(t, "cannot write " + args[0]);
  return 0;
}

}  // namespace tool

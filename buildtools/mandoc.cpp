// The manual's page-store builder: appends the manual, built from its
// source (data/manual/*.txt, see data/manual/README.md), to the linked
// vlrdoc program, or shows the manual a vlrdoc carries.
//
//   mandoc OUT PROGRAM SOURCE...   writes OUT: PROGRAM with the manual of the
//                                  sources (in the order given) appended
//   mandoc --dump FILE             prints the manual stored in FILE as source
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "manual/page_store.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "mandoc: %s\n", message.c_str());
  return 1;
}

int dump(const std::string& path) {
  vlr::PageStore store;
  if (int err = vlr::openPageStore(store, path)) return fail(vlr::pageStoreMessage(err, path));
  vlr::ManualText manual;
  int err = vlr::readManualText(store, manual);
  vlr::closePageStore(store);
  if (err) return fail(vlr::pageStoreMessage(err, path));
  std::string source = vlr::formatManualSource(manual);
  std::fwrite(source.data(), 1, source.size(), stdout);
  return 0;
}

int build(const std::string& out, const std::string& program, const std::vector<std::string>& sources) {
  vlr::ManualText manual;
  for (const std::string& path : sources) {
    std::string text;
    if (vlr::readWholeFile(vlr::nameFromDisk(path), text) != vlr::kOk) return fail("cannot read " + path);
    std::string error;
    if (!vlr::parseManualSource(text, path, manual, error)) return fail(error);
  }
  while (!manual.pages.empty() && manual.pages.back().empty()) manual.pages.pop_back();
  if (manual.title.empty()) return fail("the manual has no @title line");
  std::string image;
  if (vlr::readWholeFile(vlr::nameFromDisk(program), image) != vlr::kOk) return fail("cannot read " + program);
  std::string store, error;
  if (!vlr::buildPageStore(manual, static_cast<int64_t>(image.size()), store, error)) return fail(error);
  // A replacing write: a failed build never leaves half a program behind.
  if (vlr::writeWholeFile(vlr::nameFromDisk(out), image + store) != vlr::kOk) return fail("cannot write " + out);
  std::error_code ec;
  namespace fs = std::filesystem;
  fs::permissions(out, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec, ec);
  if (ec) return fail("cannot make " + out + " executable");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--dump") return dump(args[1]);
  if (args.size() >= 3 && args[0].rfind("--", 0) != 0)
    return build(args[0], args[1], std::vector<std::string>(args.begin() + 2, args.end()));
  std::fprintf(stderr, "usage: mandoc OUT PROGRAM SOURCE...\n       mandoc --dump FILE\n");
  return 2;
}

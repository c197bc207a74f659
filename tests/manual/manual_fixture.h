// A manual in memory for the viewer and print tests: page p's line k reads
// "page p line k", so every screen row says which position it shows.
#pragma once
#include <string>
#include <vector>

#include "manual/page_store.h"

namespace vlr::test {

inline std::string sampleLine(int page, int line) {
  return "page " + std::to_string(page) + " line " + std::to_string(line);
}

inline ManualText sampleManual(int pages, int linesPerPage = kMaxPageLines) {
  ManualText m;
  m.title = "Sample Manual";
  for (int p = 1; p <= pages; ++p) {
    std::vector<std::string> lines;
    for (int k = 1; k <= linesPerPage; ++k) lines.push_back(sampleLine(p, k));
    m.pages.push_back(lines);
  }
  return m;
}

// Opens the manual as a store behind a small stand-in program image.
inline bool openSample(PageStore& store, const ManualText& m) {
  const std::string program(512, 'x');
  std::string bytes, error;
  if (!buildPageStore(m, static_cast<int64_t>(program.size()), bytes, error)) return false;
  return openPageStoreImage(store, program + bytes) == kStoreOk;
}

}  // namespace vlr::test

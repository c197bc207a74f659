// Any bytes as a vlrdoc program file with its page store, as one page's
// data and as manual source: nothing may crash or read outside its input,
// the viewer's buffer and search stay inside the manual, and a parsed
// manual built into a store reads back exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "manual/manual_viewer.h"
#include "manual/page_store.h"
#include "platform/console.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

void viewWhole(vlr::PageStore& store) {
  vlr::ViewerState view;
  vlr::startViewer(view, store.pageCount);
  vlr::PageBuffer buffer;
  for (int key : {vlr::key::kDown, vlr::key::kPgDn, vlr::key::kEnd, vlr::key::kPgUp, vlr::key::kHome}) {
    vlr::applyViewerKey(view, key);
    check(view.top >= 1 && view.top <= view.lastTop);
    vlr::fillBuffer(buffer, store, view.top);
    for (int row = 0; row < vlr::kViewLines; ++row)
      check(vlr::bufferedLine(buffer, view.top + row).size() <= static_cast<size_t>(vlr::kManualLineWidth));
  }
  // The search reads every page once at most per hit; a small manual only.
  if (store.pageCount <= 64) {
    view.searchText = "E";
    int hits = 0;
    while (vlr::searchManual(view, buffer, store) && ++hits < 200) check(view.top >= 1 && view.top <= view.lastTop);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // A program file: the trailer and index are checked before anything is read.
  vlr::PageStore store;
  if (vlr::openPageStoreImage(store, bytes) == vlr::kStoreOk) {
    check(store.pageCount > 0 && store.index.size() == static_cast<size_t>(store.pageCount));
    if (store.pageCount <= 2048) {
      vlr::ManualText manual;
      check(vlr::readManualText(store, manual) == vlr::kStoreOk);
      for (const auto& page : manual.pages) {
        check(page.size() <= static_cast<size_t>(vlr::kMaxPageLines));
        for (const auto& line : page) check(line.size() <= static_cast<size_t>(vlr::kManualLineWidth));
      }
      viewWhole(store);
    }
  }
  vlr::closePageStore(store);

  // One page's data.
  if (size > 0) {
    int lines = static_cast<uint8_t>(bytes[0]) % (vlr::kMaxPageLines + 1);
    check(vlr::decodePage(bytes.substr(1), lines).size() == static_cast<size_t>(lines));
  }

  // Manual source: what parses builds a store that reads back the same.
  vlr::ManualText source;
  std::string error;
  if (vlr::parseManualSource(bytes, "fuzz.txt", source, error) && !source.title.empty()) {
    while (!source.pages.empty() && source.pages.back().empty()) source.pages.pop_back();
    std::string built;
    if (!source.pages.empty() && vlr::buildPageStore(source, 7, built, error)) {
      vlr::PageStore back;
      check(vlr::openPageStoreImage(back, "program" + built) == vlr::kStoreOk);
      vlr::ManualText again;
      check(vlr::readManualText(back, again) == vlr::kStoreOk);
      check(again.title == source.title && again.pages == source.pages);
      vlr::closePageStore(back);
    }
  }
  return 0;
}

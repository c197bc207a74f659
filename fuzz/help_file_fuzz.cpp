// Fuzz target for help files: the header and topic reader, the viewer's
// page (which must stay within its lines and on the screen) drawn and
// driven by keys, and the dump back to source with its second build.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/video.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "setup/help_file.h"
#include "setup/help_viewer.h"

namespace {

void checkPage(const vlr::HelpPage& page) {
  const bool shadow = page.frame < 0;
  if (page.left < 1 || page.top < 1 || page.width < 2) __builtin_trap();
  if (page.left + page.width + 1 + (shadow ? 2 : 0) > 80) __builtin_trap();
  if (page.top + page.height + 1 + (shadow ? 1 : 0) > 25) __builtin_trap();
  if (static_cast<int>(page.lines.size()) != page.height) __builtin_trap();
  for (const std::string& line : page.lines)
    if (static_cast<int>(line.size()) != page.width) __builtin_trap();
  for (const vlr::HelpPageReference& r : page.references)
    if (r.line < 1 || r.line > page.height || r.column < 1 || r.length < 1 || r.column + r.length > page.width)
      __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view image(reinterpret_cast<const char*>(data), size);
  vlr::HelpFileHeader header;
  if (!vlr::readHelpHeader(image, header)) return 0;
  vlr::resetVideo();
  vlr::resetWindows();
  vlr::resetConfiguration();

  vlr::HelpView view;
  view.topicCount = header.topicCount;
  int handle = 0;
  const int topics = header.topicCount < 40 ? header.topicCount : 40;
  static const int kKeys[] = {9, 32, -15, -80, -72, 'A', 'P', 13, -73, -81, -77, -75};
  for (int t = 0; t <= topics + 1; ++t) {
    view.topic = t;
    view.selected = 1;
    vlr::HelpPage page = vlr::openHelpTopic(view, image, header);
    checkPage(page);
    handle = vlr::drawHelpPage(page, t % 2 == 1, view.selected, handle);
    for (int key : kKeys) {
      if (vlr::applyHelpKey(view, page, key) == vlr::HelpAction::show) {
        page = vlr::openHelpTopic(view, image, header);
        checkPage(page);
      }
      if (view.selected < 0 || view.selected > static_cast<int>(page.references.size())) __builtin_trap();
    }
  }
  vlr::closeWindow(handle);

  if (header.topicCount > 200) return 0;  // the dump reads every topic
  std::map<int, vlr::HelpTopicSource> topicsOf;
  std::string error;
  if (!vlr::helpTopicsOfImage(image, topicsOf, error)) __builtin_trap();
  const std::string source = vlr::formatHelpSource(topicsOf);
  std::map<int, vlr::HelpTopicSource> parsed;
  std::string rebuilt;
  if (!vlr::parseHelpSource(source, "dump", parsed, error) || !vlr::buildHelpImage(parsed, rebuilt, error)) return 0;
  // What the compiler made comes back the same through its own dump.
  std::map<int, vlr::HelpTopicSource> again, twice;
  std::string third;
  if (!vlr::helpTopicsOfImage(rebuilt, again, error)) __builtin_trap();
  if (!vlr::parseHelpSource(vlr::formatHelpSource(again), "dump", twice, error)) __builtin_trap();
  if (!vlr::buildHelpImage(twice, third, error) || third != rebuilt) __builtin_trap();
  return 0;
}

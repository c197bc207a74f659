// Shared set-up of the widget tests: a fresh screen, window table and
// configuration, a headless console on a key script with a mouse, and a
// small text overlay built in the test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "screen/dialog.h"
#include "screen/entry_field.h"
#include "screen/list_box.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr::test {

// Installs texts (number -> text) as the overlay.
inline void installTexts(const std::map<int, std::string>& texts) {
  int last = texts.empty() ? 1 : texts.rbegin()->first;
  std::vector<std::string> all(static_cast<size_t>(last));
  for (const auto& [n, t] : texts) all[static_cast<size_t>(n - 1)] = t;
  std::string image, error;
  ASSERT_TRUE(buildOverlayImage(all, image, error)) << error;
  ASSERT_EQ(setTextOverlayImage(image, true), 0);
}

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alarm(60);  // a widget that never sees its ending key would loop for ever
    stopHeadless();
    resetVideo();
    resetScreenState();
    resetConfiguration();
    resetWindows();
    resetListBoxState();
    resetEntryFieldState();
    resetMenuBar();
    menuBarHooks = MenuBarHooks{};
    screenHooks = ScreenHooks{};
    screenHooks.showMessage = nullptr;
  }
  void TearDown() override {
    alarm(0);
    stopHeadless();
    resetScreenState();
    resetConfiguration();
    resetMenuBar();
    menuBarHooks = MenuBarHooks{};
    screenHooks = ScreenHooks{};
    resetWindows();
    screenHooks.showMessage = nullptr;
  }

  // A headless console on script, with a mouse. With dumps set, every
  // <Screen> of the script is kept for screenDumps().
  void start(const std::string& script, bool dumps = false) {
    ASSERT_EQ(startHeadless(script, dumps ? dumpPath_ : "", dumps), "");
    ASSERT_TRUE(mouseInit());
  }
  std::vector<Dump> screenDumps() const { return parseDumps(readFileText(dumpPath_), true); }

  // Fills the screen with a pattern so that restores can be checked cell by cell.
  static void patternScreen() {
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c)
        cellAt(r, c) = makeCell(static_cast<uint8_t>('a' + (r + c) % 26), static_cast<uint8_t>(0x10 + (r * 3 + c) % 0x60));
  }
  static std::vector<uint16_t> snapshot() { return std::vector<uint16_t>(std::begin(video.cells), std::end(video.cells)); }

  TempDir scratch_{"h6dump"};
  std::string dumpPath_ = scratch_.file("screen.txt");
};

// Character and attribute of a dumped cell (dumps hold UTF-8 text lines and hex attributes).
inline int dumpAttr(const Dump& d, int row, int col) {
  return std::stoi(d.attrs[static_cast<size_t>(row - 1)].substr(static_cast<size_t>(col - 1) * 2, 2), nullptr, 16);
}
inline std::string dumpRowCp437(const Dump& d, int row) { return utf8ToCp437(d.lines[static_cast<size_t>(row - 1)]); }

}  // namespace vlr::test

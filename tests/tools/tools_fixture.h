// A small plain document for the sort and search tests, with the overlay
// loaded and message boxes answered by a stand-in that records their codes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/headless.h"
#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "platform/dos_file.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"
#include "tools/tools_state.h"

namespace vlr::test {

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfiguration();
    resetDocument();
    resetDocumentScreen();
    resetWindows();
    resetMenuBar();
    resetTools();
    menuBarHooks = MenuBarHooks{};
    screenHooks = ScreenHooks{};
    labelHooks = LabelHooks{};
    screenHooks.showMessage = [this](int code, int) {
      messages.push_back(code);
      return 1;
    };
  }
  void TearDown() override {
    stopHeadless();
    screenHooks = ScreenHooks{};
    labelHooks = LabelHooks{};
    resetDocument();
    resetTools();
    resetTextOverlay();
  }
  static bool loadOverlay() { return loadShippedOverlay(); }
  // A plain document of width-column labels whose lines are given (the
  // lines a label lacks are blank; an empty list stores no text at all).
  static void makeDocument(const std::vector<std::vector<std::string>>& labels, int lines = 3, int width = 20) {
    resetDocument();
    doc.layout.lineCount = static_cast<int16_t>(lines);
    doc.layout.lineWidth = static_cast<int16_t>(width);
    planCapacity();
    resetLabelToTemplate();
    int n = 0;
    for (const auto& text : labels) {
      ++n;
      doc.header.labelCount = static_cast<int16_t>(n);
      labelSlot(n) = n;
      if (text.empty()) continue;  // an empty label: no blocks
      doc.currentLabel = text;
      ASSERT_TRUE(storeLabel(n));
    }
    resetLabelToTemplate();
  }
  // One-line labels.
  static void makeLines(const std::vector<std::string>& firstLines, int width = 20) {
    std::vector<std::vector<std::string>> labels;
    for (const auto& l : firstLines) labels.push_back({l});
    makeDocument(labels, 3, width);
  }
  // Line i of label n (display position), without trailing blanks.
  static std::string lineOf(int n, int i = 1) {
    resetLabelToTemplate();  // an empty label leaves currentLabel as it is
    fetchLabel(n);
    return rightTrimmed(doc.currentLabel[static_cast<size_t>(i - 1)]);
  }
  static std::string rightTrimmed(const std::string& s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
  }
  // The first lines of all labels in display order.
  static std::vector<std::string> shownOrder() {
    std::vector<std::string> order;
    for (int n = 1; n <= labelCount(); ++n) order.push_back(lineOf(n));
    return order;
  }
  std::vector<int> messages;
};

}  // namespace vlr::test

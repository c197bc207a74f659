// Shared set-up of the print engine tests: a clean program state, the text
// overlay built from the overlay sources, small label documents built in the
// test, a printer definition with a few commands, and runs to a file.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "labels/date_format.h"
#include "labels/document_screen.h"
#include "labels/label_document.h"
#include "labels/printer_loader.h"
#include "platform/bytes.h"
#include "platform/printer_port.h"
#include "printerdef/printer_definition.h"
#include "printing/print_engine.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "printing/printing_texts.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"

namespace vlr::test {

// VLRTXT.OVL from data/overlay/*.txt, built once per test program.
inline void installSourceOverlay() {
  static std::string image;
  if (image.empty()) {
    std::map<int, std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VLR_SOURCE_DIR) + "/data/overlay")) {
      if (entry.path().extension() != ".txt") continue;
      std::map<int, std::string> one;
      std::string error;
      // A file that does not parse is left out; the overlay tests report it.
      if (!parseOverlaySource(readFileText(entry.path().string()), entry.path().filename().string(), one, error))
        continue;
      texts.insert(one.begin(), one.end());
    }
    std::vector<std::string> all(static_cast<size_t>(texts.rbegin()->first));
    for (const auto& [n, t] : texts) all[static_cast<size_t>(n - 1)] = t;
    std::string error;
    ASSERT_TRUE(buildOverlayImage(all, image, error)) << error;
  }
  ASSERT_EQ(setTextOverlayImage(image, true), 0);
}

struct StockLayout {
  int lineCount = 5;
  int lineWidth = 30;
  int printLines = 5;
  int gapLines = 1;
  int labelsAcross = 1;
  int acrossGap = 1;
  int leftMargin = 0;
};

// A plain document with the given layout and labels (each a list of lines,
// blank padded to the width), all of them marked unless told otherwise.
inline void makeDocument(const StockLayout& s, const std::vector<std::vector<std::string>>& labels,
                         bool markAll = true) {
  resetDocument();
  doc.layout.lineCount = static_cast<int16_t>(s.lineCount);
  doc.layout.lineWidth = static_cast<int16_t>(s.lineWidth);
  doc.layout.printLines = static_cast<int16_t>(s.printLines);
  doc.layout.gapLines = static_cast<int16_t>(s.gapLines);
  doc.layout.labelsAcross = static_cast<int16_t>(s.labelsAcross);
  doc.layout.acrossGap = static_cast<int16_t>(s.acrossGap);
  doc.layout.leftMargin = static_cast<int16_t>(s.leftMargin);
  doc.labelTemplate.assign(static_cast<size_t>(s.lineCount), std::string(static_cast<size_t>(s.lineWidth), ' '));
  planCapacity();
  for (size_t i = 0; i < labels.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    doc.currentLabel = labels[i];
    fitLines(doc.currentLabel, s.lineCount, s.lineWidth);
    labelSlot(n) = n;
    ASSERT_TRUE(storeLabel(n));
    doc.header.labelCount = static_cast<int16_t>(n);
  }
  if (markAll)
    for (int n = 1; n <= labelCount(); ++n) setLabelMarked(n, true);
  doc.currentLabel = doc.labelTemplate;
}

// Labels "<prefix>n line k" made up for row tests.
inline std::vector<std::vector<std::string>> numberedLabels(int count, int lines, const std::string& prefix = "L") {
  std::vector<std::vector<std::string>> labels;
  for (int n = 1; n <= count; ++n) {
    std::vector<std::string> l;
    for (int k = 1; k <= lines; ++k) l.push_back(prefix + std::to_string(n) + "." + std::to_string(k));
    labels.push_back(l);
  }
  return labels;
}

// A printer definition with BOLD (ESC E), NORMAL (ESC F), ANSI (ESC [ 1 m,
// whose bytes hold a bracket), a heading and two commands whose bytes spell
// bracketed names, loaded as vlr's printer.
inline void loadTestPrinter() {
  PrinterDefinition def;
  def.printerName = "Test printer";
  def.commands = {{"BOLD", "27 69"}, {"NORMAL", "27 70"}, {"ANSI", "27 .[1m"}, {"*Fonts", ""},
                  {"LIT", ".[BOLD]"}, {"SELF", ".[SELF]"}};
  ASSERT_EQ(loadPrinterDefinitionImage(printerDefinitionImage(def)), 0);
}

inline std::string goldenFile(const std::string& name) {
  return readFileText(std::string(VLR_SOURCE_DIR) + "/tests/fixtures/print/" + name);
}

class PrintEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alarm(60);  // a run that waits for a key it never gets would hang
    stopHeadless();
    resetVideo();
    resetScreenState();
    resetWindows();
    resetMenuBar();
    menuBarHooks = MenuBarHooks{};
    screenHooks = ScreenHooks{};
    resetConfiguration();
    resetDateNames();
    resetLoadedPrinter();
    resetPrintOutput();
    resetPrinterPorts();
    resetPrintEngine();
    resetPrintSettings();
    printHooks = PrintEngineHooks{};
    resetDocumentScreen();
    screenHooks.showMessage = nullptr;
    ::setenv("VLR_NOW", "2024-03-15T10:30:00", 1);
    installSourceOverlay();
    outPath_ = dir_.file("labels.txt");
    printHooks.askFileName = [this](std::string& name) {
      name = outPath_;
      return true;
    };
    printHooks.statusShown = [this](const std::string& s) { statuses_.push_back(s); };
    screenHooks.showMessage = [this](int code, int) {
      messages_.push_back(code);
      return 1;
    };
  }
  void TearDown() override {
    alarm(0);
    stopHeadless();
    resetPrinterPorts();
    resetPrintOutput();
    printHooks = PrintEngineHooks{};
    screenHooks.showMessage = nullptr;
    resetDocument();
  }

  // A run to the output file with the marked labels; returns the file with
  // LF line ends.
  std::string printToFile(int copies = 1) {
    printOutput.outputTarget = kTargetFile;
    printRun(copies);
    return unixLines(readFileText(outPath_));
  }

  TempDir dir_{"vlrprint"};
  std::string outPath_;
  std::vector<std::string> statuses_;
  std::vector<int> messages_;
};

}  // namespace vlr::test

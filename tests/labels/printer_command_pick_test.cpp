// pickPrinterCommand: the "Printer Commands" list of the loaded printer
// definition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/headless.h"
#include "printer_fixture.h"
#include "labels/printer_command_pick.h"
#include "labels/printer_loader.h"
#include "platform/bytes.h"
#include "screen/message_box.h"
#include "screen/windows.h"
#include "settings/configuration.h"

namespace vlr {
namespace {

// Runs pickPrinterCommand against definitions built in memory, with keys scripted through the
// headless screen. A definition has to be loaded before the list is opened, and startHeadless has
// to queue the keys before the call that reads them. Message boxes are caught by a hook that packs
// code and buttons into one number, so message 72 with buttons 0 is recorded as 72000.
class PickPrinterCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfiguration();
    resetWindows();
    resetLoadedPrinter();
    screenHooks.showMessage = [this](int code, int buttons) {
      messages.push_back(code * 1000 + buttons);
      return 1;
    };
  }
  void TearDown() override {
    test::stopHeadless();
    // The hook captures this fixture object, so it must be gone before the object is.
    screenHooks.showMessage = nullptr;
    resetLoadedPrinter();
  }
  std::string dumpPath() { return ::testing::TempDir() + "pick_dump.txt"; }
  std::vector<int> messages;
};

TEST_F(PickPrinterCommand, NoCommandsGivesMessage72) {
  ASSERT_EQ(test::startHeadless("<Enter>"), "");
  EXPECT_EQ(pickPrinterCommand(), "");
  EXPECT_EQ(messages, (std::vector<int>{72000}));
}

TEST_F(PickPrinterCommand, ChoosingAnEntry) {
  ASSERT_EQ(loadPrinterDefinitionImage(
                test::printerImage({{"*Styles", ""}, {"Bold", "27 69"}, {"Italic", "27 52"}, {"*Pitch", ""}, {"Elite", "27 77"}})),
            0);
  // The list opens on its first entry, the heading Styles, so one Down reaches Bold and End
  // reaches Elite. End and then Up lands on the heading Pitch, which gives an empty result just as
  // Esc does.
  struct Case {
    const char* keys;
    const char* want;
  } cases[] = {
      {"<Down><Enter>", "Bold"},
      {"<Down><Down><Enter>", "Italic"},
      {"<End><Enter>", "Elite"},
      {"<Enter>", ""},                 // a heading is not a command
      {"<End><Up><Enter>", ""},
      {"<Down><Esc>", ""},
      {"E<Enter>", "Elite"},           // type-ahead letter of the list
  };
  for (const Case& c : cases) {
    ASSERT_EQ(test::startHeadless(c.keys), "");
    EXPECT_EQ(pickPrinterCommand(), c.want) << c.keys;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(PickPrinterCommand, ListWindowAndRestoredScreen) {
  ASSERT_EQ(loadPrinterDefinitionImage(test::printerImage({{"*Styles", ""}, {"Bold", "27 69"}})), 0);
  ASSERT_EQ(test::startHeadless("<Wait 1><Screen><Esc>", dumpPath()), "");
  const std::vector<std::string> before = test::screenText();
  EXPECT_EQ(pickPrinterCommand(), "");
  auto d = test::parseDumps(test::readFileText(dumpPath()), false);
  ::unlink(dumpPath().c_str());
  ASSERT_EQ(d.size(), 1u);
  bool title = false, heading = false, bold = false;
  for (const std::string& row : d[0].lines) {
    title |= row.find(" Printer Commands ") != std::string::npos;
    // The list shows the heading without its asterisk, centred in 26 columns: 9 dashes, the name
    // between two blanks, 9 dashes.
    heading |= row.find("--------- Styles ---------") != std::string::npos;
    bold |= row.find("Bold") != std::string::npos;
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(heading);
  EXPECT_TRUE(bold);
  // Compares the whole screen with the copy taken before the call, so leftovers of the list window
  // would be noticed.
  EXPECT_EQ(test::screenText(), before);
}

}  // namespace
}  // namespace vlr

// The printer keys of the menus (Alt-P, Alt-F, Alt-L, Alt-C): straight to
// the printer, whatever target the print runs use.
#include "print_engine_support.h"

#include "labels/printer_command_pick.h"

namespace vlr {
namespace {

using test::PrintEngineTest;

TEST_F(PrintEngineTest, PrinterKeysSendToThePrinter) {
  PrinterDefinition def;
  def.commands = {{"BOLD", "27 69"}, {"UNDERLINE OFF", "27 45 0"}};
  ASSERT_EQ(loadPrinterDefinitionImage(printerDefinitionImage(def)), 0);
  struct Case {
    char letter;
    std::string script;  // what the user does in the command list (Alt-C)
    std::string sent;
    bool flash;
  };
  const std::vector<Case> cases = {
      {'P', "", "\x0C", true},
      {'F', "", "\x0C", true},
      {'L', "", "\r\n", true},
      {'C', "<Enter>", "\x1B" "E", true},
      {'C', "<Down><Enter>", std::string("\x1B-\0", 3), true},  // the 0 is part of the command
      {'C', "<Esc>", "", false},
  };
  for (const Case& c : cases) {
    PrinterPortDouble port;
    installPrinterPortDouble(&port);
    printOutput.outputTarget = kTargetScreen;
    ASSERT_EQ(test::startHeadless(c.script), "");
    EXPECT_EQ(printerControl(key::altLetter(c.letter)), c.flash) << c.letter << " " << c.script;
    EXPECT_EQ(port.received[0], c.sent) << c.letter << " " << c.script;
    EXPECT_EQ(printOutput.outputTarget, kTargetScreen) << "the run's target stays the user's";
    EXPECT_EQ(port.jobsEnded, c.flash ? 1 : 0) << "one job per key that sends";
    test::stopHeadless();
    installPrinterPortDouble(nullptr);
  }
  EXPECT_FALSE(printerControl(key::altLetter('X')));
}

TEST_F(PrintEngineTest, PrinterKeyOnAPrinterThatIsNotReady) {
  PrinterPortDouble port;
  port.offLine = true;
  installPrinterPortDouble(&port);
  screenHooks.showMessage = [this](int code, int) {
    messages_.push_back(code);
    return 2;  // cancel
  };
  printOutput.abortState = 0;
  EXPECT_FALSE(printerControl(key::altLetter('P')));
  EXPECT_EQ(messages_, std::vector<int>{msg::kMsgPrinterNotReady});
  EXPECT_EQ(port.received[0], "");
  EXPECT_EQ(printOutput.abortState, 0) << "a cancelled key leaves no stop behind";
}

}  // namespace
}  // namespace vlr

#include "printing/print_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/printer_port.h"
#include "platform/video.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {
namespace {

std::string pattern(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('A' + i % 26));
  return s;
}

struct Prompt {
  int code;
  int buttons;
  size_t receivedAtPrompt;
};

// Print output against the scripted printer port; the printer-not-ready
// question is answered by the test.
class PrintOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfiguration();
    resetPrintOutput();
    resetPrinterPorts();
    installPrinterPortDouble(&port);
    printOutput.outputTarget = kTargetPrinter;
    screenHooks.showMessage = [this](int code, int buttons) {
      prompts.push_back({code, buttons, port.received[0].size()});
      if (onPrompt) onPrompt();
      return answer;
    };
  }
  void TearDown() override {
    screenHooks.showMessage = nullptr;
    resetPrinterPorts();
    resetPrintOutput();
    resetConfiguration();
    test::stopHeadless();
  }

  PrinterPortDouble port;
  std::vector<Prompt> prompts;
  int answer = 1;
  std::function<void()> onPrompt;
};

TEST_F(PrintOutputTest, StatusJudgementForcesBusyAndAcknowledge) {
  struct Case {
    int status;
    bool printed;
  };
  const std::vector<Case> cases = {
      {0x90, true},  {0x10, true},  {0xD0, true},  {0x50, true},   // busy and acknowledge do not matter
      {0x98, false}, {0xB0, false}, {0x91, false}, {0x80, false},  // I/O error, paper out, time-out, off line
      {0x92, false}, {0x94, false}, {0x00, false}, {0xFF, false},
  };
  for (const Case& c : cases) {
    port = PrinterPortDouble{};
    port.readyStatus = c.status;
    PrinterWriteResult r = printerWrite(1, "AB");
    EXPECT_EQ(r.allPrinted, c.printed) << std::hex << c.status;
    EXPECT_EQ(r.printed, c.printed ? 2 : 0) << std::hex << c.status;
    EXPECT_EQ(printerStatusOk(c.status), c.printed) << std::hex << c.status;
  }
}

TEST_F(PrintOutputTest, AFailingCharacterIsSentOnceMore) {
  port.failNext = 1;
  PrinterWriteResult r = printerWrite(1, "ABC");
  EXPECT_TRUE(r.allPrinted);
  EXPECT_EQ(r.printed, 3);
  EXPECT_EQ(port.attempts[0], 4);
  EXPECT_EQ(port.received[0], "ABC");

  port = PrinterPortDouble{};
  port.acceptBeforeOffLine = 1;
  r = printerWrite(1, "ABC");
  EXPECT_FALSE(r.allPrinted);
  EXPECT_EQ(r.printed, 1);
  EXPECT_EQ(port.attempts[0], 3);  // A, then B twice
  EXPECT_EQ(printerWrite(1, "").allPrinted, true);
}

TEST_F(PrintOutputTest, PrinterOffLineMidLineAndBackSendsNothingTwice) {
  port.acceptBeforeOffLine = 5;
  onPrompt = [this] { port.offLine = false; };
  emitLine("HELLO WORLD", true);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].code, 10);
  EXPECT_EQ(prompts[0].buttons, 226);
  EXPECT_EQ(prompts[0].receivedAtPrompt, 5u);
  EXPECT_EQ(port.received[0], "HELLO WORLD\r\n");
  EXPECT_EQ(printOutput.abortState, 0);
}

TEST_F(PrintOutputTest, LongLineFailingAfter280ResendsExactlyTheLast20) {
  std::string line = pattern(300);
  port.acceptBeforeOffLine = 280;
  int attemptsAtPrompt = 0;
  onPrompt = [this, &attemptsAtPrompt] {
    attemptsAtPrompt = port.attempts[0];
    port.offLine = false;
  };
  emitLine(line, false);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].receivedAtPrompt, 280u);
  EXPECT_EQ(attemptsAtPrompt, 282);              // 280 printed, the 281st tried twice
  EXPECT_EQ(port.attempts[0], 282 + 20);         // the resend: characters 281..300 once each
  EXPECT_EQ(port.received[0], line);
}

TEST_F(PrintOutputTest, RetryAsOftenAsTheUserAsks) {
  port.acceptBeforeOffLine = 2;
  int round = 0;
  onPrompt = [this, &round] {
    // Still off line at the first retry; back at the second.
    if (++round == 2) port.offLine = false;
  };
  emitLine("ABCD", true);
  EXPECT_EQ(prompts.size(), 2u);
  EXPECT_EQ(port.received[0], "ABCD\r\n");
}

TEST_F(PrintOutputTest, CancelStopsAllFurtherOutput) {
  for (int cancel : {2, -1}) {
    port = PrinterPortDouble{};
    prompts.clear();
    printOutput.abortState = 0;
    answer = cancel;
    port.acceptBeforeOffLine = 3;
    emitLine("ABCDEF", true);
    EXPECT_EQ(printOutput.abortState, -1);
    EXPECT_EQ(port.received[0], "ABC");
    port.offLine = false;
    emitLine("next line", true);
    emitLine("\x1B" "E", false);
    EXPECT_EQ(port.received[0], "ABC");
    EXPECT_EQ(prompts.size(), 1u);
  }
}

// A printer command (the double in block mode) that fails at the end of its
// job printed nothing: the question comes once for the whole action, retry
// sends all of it again in one new job, cancel stops with nothing sent.
TEST_F(PrintOutputTest, AFailedPrinterCommandAsksOnceAtTheEndOfTheAction) {
  for (int reply : {1, 2}) {
    port = PrinterPortDouble{};
    port.takesBlocks = true;
    port.failJobEnds = 1;
    prompts.clear();
    printOutput.abortState = 0;
    answer = reply;
    for (int i = 1; i <= 500; ++i) emitLine("copy " + std::to_string(i), true);
    EXPECT_EQ(port.blockWrites[0], 0) << "the bytes wait for the end of the action";
    endPrintAction();
    EXPECT_EQ(port.blockWrites[0], 1) << "all of them in one write";
    ASSERT_EQ(prompts.size(), 1u) << reply;
    EXPECT_EQ(prompts[0].code, 10);  // the printer is not ready
    EXPECT_EQ(prompts[0].receivedAtPrompt, 0u) << "the failed job printed nothing";
    if (reply == 1) {
      std::string all;
      for (int i = 1; i <= 500; ++i) all += "copy " + std::to_string(i) + "\r\n";
      EXPECT_EQ(port.received[0], all);
      EXPECT_EQ(port.jobsEnded, 2) << "the failed job and the one that sent it again";
      EXPECT_EQ(printOutput.abortState, 0);
    } else {
      EXPECT_EQ(port.received[0], "");
      EXPECT_EQ(printOutput.abortState, -1);
      EXPECT_FALSE(printerHasRest(1));
    }
  }
}

TEST_F(PrintOutputTest, BlockWritesResendExactlyTheUnprintedRest) {
  port.takesBlocks = true;
  std::string line = pattern(300);
  port.acceptBeforeOffLine = 280;
  onPrompt = [this] { port.offLine = false; };
  emitLine(line, false);
  flushPrintOutput();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].receivedAtPrompt, 280u);
  EXPECT_EQ(port.received[0], line);
  EXPECT_EQ(port.blockWrites[0], 2);
}

// The bytes of an action go out in large writes: when the buffer is full,
// at the end, and before a question or a pause, so that what the user sees
// printed is all that was printed.
TEST_F(PrintOutputTest, BufferedOutputGoesOutInLargeWritesAndBeforeQuestionsAndPauses) {
  port.takesBlocks = true;
  const std::string line = pattern(58);  // 60 bytes with CR LF
  for (int i = 0; i < 3000; ++i) emitLine(line, true);
  EXPECT_EQ(port.blockWrites[0], 2) << "64 KB at a time";
  EXPECT_EQ(port.received[0].size(), 2u * 1093 * 60) << "each write as soon as 64 KB are there";
  endPrintAction();
  EXPECT_EQ(port.blockWrites[0], 3);
  EXPECT_EQ(port.received[0].size(), 3000u * 60);

  // A question asked during the action: what came before is printed first.
  emitLine("before the question", true);
  printerErrorPrompt(1);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].receivedAtPrompt, 3000u * 60 + 21);
  // A pause: what came before is printed before the pause line shows; a
  // check that finds no key leaves the bytes where they are.
  ASSERT_EQ(test::startHeadless(""), "");
  printOutput.abortState = 0;
  emitLine("before the pause", true);
  checkPause();
  EXPECT_EQ(port.received[0].size(), 3000u * 60 + 21);
  screen.keyAhead = "xy";  // x asks for the pause, y goes on
  checkPause();
  EXPECT_EQ(port.received[0].size(), 3000u * 60 + 21 + 18);
}

// A line loses its trailing blanks and zero bytes; raw command bytes sent
// without a line end reach the printer whole, whatever they end in.
TEST_F(PrintOutputTest, LinesLoseTrailingBlanksAndZerosCommandBytesDoNot) {
  struct Case {
    std::string text;
    bool endLine;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {"     ", true, "\r\n"},
      {"", true, "\r\n"},
      {"", false, ""},
      {std::string("AB \0 \0", 6), true, "AB\r\n"},
      {"  A  B  ", true, "  A  B\r\n"},
      {"\x1B" "E", false, "\x1B" "E"},
      {std::string("\0X", 2), false, std::string("\0X", 2)},
      {std::string("\x1B-\0", 3), false, std::string("\x1B-\0", 3)},  // ESC - 0
      {"\x1B ", false, "\x1B "},
      {std::string("AB\x1B-\0 ", 6), true, "AB\x1B-\r\n"},  // a line is cut as it stands
  };
  for (const Case& c : cases) {
    port = PrinterPortDouble{};
    emitLine(c.text, c.endLine);
    EXPECT_EQ(port.received[0], c.sent) << "\"" << c.text << "\"";
  }
}

TEST_F(PrintOutputTest, ConfiguredPortIsUsed) {
  config.printerPort = 2;
  emitLine("to two", true);
  EXPECT_EQ(port.received[0], "");
  EXPECT_EQ(port.received[1], "to two\r\n");
}

TEST_F(PrintOutputTest, AbortStateSilencesPrinterAndScreen) {
  ASSERT_EQ(test::startHeadless(""), "");
  for (int state : {1, -1}) {
    printOutput.abortState = static_cast<int16_t>(state);
    printOutput.outputTarget = kTargetPrinter;
    emitLine("label line", true);
    printOutput.outputTarget = kTargetScreen;
    printAt(24, 1, "bottom", 7);
    std::string before = test::rowText(24);
    emitLine("label line", true);
    EXPECT_EQ(test::rowText(24), before);
  }
  EXPECT_EQ(port.attempts[0], 0);
  EXPECT_TRUE(prompts.empty());
}

TEST_F(PrintOutputTest, PreviewScrollsAndShows79CharacterPieces) {
  ASSERT_EQ(test::startHeadless(""), "");
  printOutput.outputTarget = kTargetScreen;
  printAt(1, 1, "top line", 0x1F);
  printAt(24, 1, "earlier", 0x1F);
  printAt(25, 1, "status", 0x70);
  std::string line = pattern(120);
  emitLine(line, true);
  EXPECT_EQ(test::rowText(22), padField("earlier", 80));
  EXPECT_EQ(test::rowText(23), padField(line.substr(0, 79), 80));
  EXPECT_EQ(test::rowText(24), padField(line.substr(79), 80));
  EXPECT_EQ(test::rowText(25), padField("status", 80));  // the status line stays
  for (int col = 1; col <= 80; ++col) {
    EXPECT_EQ(attrAt(23, col), 7) << col;
    EXPECT_EQ(attrAt(24, col), 7) << col;
  }
  // An empty text scrolls once and shows an empty line; exactly 79 is one piece.
  emitLine("   ", true);
  EXPECT_EQ(test::rowText(23), padField(line.substr(79), 80));
  EXPECT_EQ(test::rowText(24), std::string(80, ' '));
  emitLine(pattern(79), false);
  EXPECT_EQ(test::rowText(23), std::string(80, ' '));
  EXPECT_EQ(test::rowText(24), padField(pattern(79), 80));
  EXPECT_EQ(port.attempts[0], 0);
}

TEST_F(PrintOutputTest, FileTargetAlwaysWritesWholeLines) {
  test::TempDir scratch;
  std::string path = scratch.file("labels.txt");
  test::writeFileBytes(path, "previous run");
  printOutput.outputTarget = kTargetFile;
  ASSERT_EQ(openOutputFile(path), kOk);
  emitLine("first   ", false);
  emitLine("", true);
  emitLine(std::string("last\0\0", 6), true);
  // The earlier file stays until the run's output is complete.
  EXPECT_EQ(test::readFileText(path), "previous run");
  EXPECT_EQ(closeOutputFile(), kOk);
  EXPECT_EQ(test::readFileText(path), "first\r\n\r\nlast\r\n");
  EXPECT_EQ(printOutput.abortState, 0);
  EXPECT_EQ(port.attempts[0], 0);
}

TEST_F(PrintOutputTest, FileWriteErrorCancelsTheRun) {
  ASSERT_EQ(access("/dev/full", W_OK), 0) << "the test writes to /dev/full, which every Linux system has";
  printOutput.outputTarget = kTargetFile;
  ASSERT_EQ(openOutputFile("/dev/full"), kOk);
  emitLine("label line", true);
  flushPrintOutput();
  EXPECT_EQ(printOutput.abortState, -1);
  EXPECT_EQ(printOutput.fileError, kErrDiskFull);
  EXPECT_EQ(closeOutputFile(), kErrDiskFull);
}

TEST_F(PrintOutputTest, FileTargetWithoutAFileCancels) {
  printOutput.outputTarget = kTargetFile;
  emitLine("label line", true);
  EXPECT_EQ(printOutput.abortState, -1);
}

TEST_F(PrintOutputTest, ErrorPromptKinds) {
  struct Case {
    int kind;
    int answer;
    int code, buttons;
    int abortState;
  };
  const std::vector<Case> cases = {
      {3, 1, 10, 226, 0}, {3, 2, 10, 226, -1}, {3, -1, 10, 226, -1},
      {1, 1, 9, 220, 0},  {1, 2, 9, 220, -1},  {1, -1, 9, 220, -1},
  };
  for (const Case& c : cases) {
    prompts.clear();
    printOutput.abortState = 0;
    answer = c.answer;
    EXPECT_EQ(printerErrorPrompt(c.kind), c.answer);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].code, c.code);
    EXPECT_EQ(prompts[0].buttons, c.buttons);
    EXPECT_EQ(printOutput.abortState, c.abortState);
  }
}

TEST_F(PrintOutputTest, PauseWaitsForAKeyAndEscStops) {
  struct Case {
    const char* script;
    int result;
  };
  // The key that asks for the pause is taken; the next one decides.
  for (Case c : std::vector<Case>{{"a<Esc>", 1}, {"ab", 0}, {"<Esc>x", 0}, {"<Esc><Esc>", 1}}) {
    ASSERT_EQ(test::startHeadless(c.script), "");
    printOutput.abortState = 0;
    printAt(25, 1, "status before", 0x70);
    EXPECT_EQ(checkPause(), c.result) << c.script;
    EXPECT_EQ(printOutput.abortState, c.result) << c.script;
    EXPECT_EQ(test::rowText(25), padField("status before", 80)) << c.script;
    EXPECT_FALSE(keyWaiting()) << c.script;
    endPrintAction();  // each case is a print action of its own
  }
}

TEST_F(PrintOutputTest, PauseCheckLooksAtTheKeyboardOnceATick) {
  ASSERT_EQ(test::startHeadless("<Wait 1>a<Esc>"), "");
  printOutput.abortState = 0;
  EXPECT_EQ(checkPause(), 0);   // the script waits a tick before it types
  delayTicks(1);
  EXPECT_EQ(checkPause(), 1) << "the next tick looks again";
  endPrintAction();
  // Key-ahead (a macro, a right click) counts before every line.
  ASSERT_EQ(test::startHeadless(""), "");
  printOutput.abortState = 0;
  EXPECT_EQ(checkPause(), 0);
  screen.keyAhead = "x^[";
  EXPECT_EQ(checkPause(), 1);
  endPrintAction();
}

TEST_F(PrintOutputTest, PressedMouseButtonPausesToo) {
  struct Case {
    const char* script;
    int result;
  };
  for (Case c : std::vector<Case>{{"<Press 3 3>x", 0}, {"<Press 3 3><Esc>", 1}, {"<Click 3 3><Esc>", 1}}) {
    ASSERT_EQ(test::startHeadless(c.script), "");
    ASSERT_TRUE(mouseInit());
    screen.mousePresent = true;
    printOutput.abortState = 0;
    EXPECT_EQ(checkPause(), c.result) << c.script;
    endPrintAction();  // each case is a print action of its own
  }
}

TEST_F(PrintOutputTest, PauseShowsText211) {
  ASSERT_TRUE(test::loadShippedOverlay());
  test::TempDir scratch;
  std::string dump = scratch.file("screen.txt");
  ASSERT_EQ(test::startHeadless("x<Screen>y", dump), "");
  EXPECT_EQ(checkPause(), 0);
  std::vector<test::Dump> dumps = test::parseDumps(test::readFileText(dump), false);
  ASSERT_FALSE(dumps.empty());
  ASSERT_EQ(dumps[0].lines.size(), 25u);
  std::string shown = dumps[0].lines[24];
  EXPECT_NE(shown.find(cp437ToUtf8(getText(211)).substr(0, 20)), std::string::npos) << shown;
}

TEST_F(PrintOutputTest, PreviewSpeedDelaysTheScreenOnly) {
  struct Case {
    int16_t target;
    int16_t speed;
    bool delayed;
  };
  for (Case c : std::vector<Case>{{kTargetScreen, 1, true}, {kTargetScreen, 9, false}, {kTargetScreen, 12, false},
                                  {kTargetPrinter, 1, false}, {kTargetFile, 1, false}}) {
    ASSERT_EQ(test::startHeadless(""), "");
    printOutput.outputTarget = c.target;
    config.displaySpeed = c.speed;
    uint32_t before = tickCount();
    EXPECT_EQ(checkPause(), 0);
    uint32_t waited = tickCount() - before;
    if (c.delayed) {
      EXPECT_GE(waited, static_cast<uint32_t>(9 - c.speed));
    } else {
      EXPECT_LT(waited, 8u) << c.target << " " << c.speed;
    }
  }
}

TEST_F(PrintOutputTest, RealDestinationsThroughTheEnvironment) {
  installPrinterPortDouble(nullptr);
  const char* old = getenv("VLR_LPT1");
  std::string saved = old ? old : "";
  test::TempDir scratch;
  std::string dir = scratch.slash();
  std::string bytes = "\x1B" "E";
  std::string expected = bytes + "Mr. J. Smith\r\n12 High Street\r\n\r\n";
  for (bool piped : {false, true}) {
    std::string out = dir + (piped ? "piped.out" : "file.out");
    setenv("VLR_LPT1", piped ? ("|cat > '" + out + "'").c_str() : out.c_str(), 1);
    emitLine(bytes, false);
    emitLine("Mr. J. Smith   ", true);
    emitLine("12 High Street", true);
    emitLine("", true);
    endPrintAction();
    EXPECT_EQ(test::readFileText(out), expected) << (piped ? "pipe" : "file");
  }
  EXPECT_TRUE(prompts.empty());
  if (old)
    setenv("VLR_LPT1", saved.c_str(), 1);
  else
    unsetenv("VLR_LPT1");
}

}  // namespace
}  // namespace vlr

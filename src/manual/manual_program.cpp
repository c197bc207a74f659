/*
 * Runs the manual viewer as a terminal program: runVlrdoc opens the page store inside the
 * executable, starts the console and hands control to the title screen and the main menu, or
 * straight to the viewer when the pop-up was last left there. The menu leads to the viewer, the
 * print dialog and the installing or removing of the pop-up key. Menu and viewer repaint the whole
 * screen, so dialogs and messages need not restore what they covered. All of them work on the
 * global manual, whose store must be open and whose view must be started before anything is drawn.
 * Only the pop-up carries its position over to the next start, through the state file.
 */
#include "manual/manual_program.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "manual/manual_texts.h"
#include "manual/resident_state.h"
#include "texts/program_info.h"
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/resident.h"
#include "platform/video.h"
#include "screen/entry_field.h"
#include "screen/screen_services.h"
#include "texts/product_texts.h"

namespace vlr {

ManualProgram manual;

// The open file is closed before the assignment replaces the store that holds it; after that every
// setting is back at its default, so a second run in the same process starts like the first.
void resetManualProgram() {
  closePageStore(manual.store);
  manual = ManualProgram{};
}

namespace {

constexpr int kPageNumberCol = 67;
constexpr int kPageCountCol = 76;
constexpr int kPageWordCol = 62;
constexpr int kPopupWidth = 80;
constexpr int kPopupHeight = 25;
// On Linux this link leads to the executable of whichever process opens it. It serves for reading
// here, but not for the pop-up command or for messages, which take ownProgramPath() instead.
constexpr const char* kOwnFile = "/proc/self/exe";

int waitKey() {
  int k;
  while ((k = getKey()) == 0) {
  }
  return k;
}

std::string padded(std::string s, size_t width) {
  if (s.size() > width) s.resize(width);
  s.resize(width, ' ');
  return s;
}

// The width is right - left + 1, and an odd remainder goes to the right: 13 characters between
// columns 20 and 61 start at 20 + (42 - 13) / 2 = 34. A text wider than the span starts left of
// it.
int centreCol(const std::string& text, int left, int right) {
  return left + (right - left + 1 - static_cast<int>(text.size())) / 2;
}

// Filling up to 80 columns wipes whatever a longer text left on the row.
void bottomLine(const std::string& text) { printAt(25, 1, padded(text, 80), kDocBarAttr); }

// A message on the bottom line, until Return (or Esc).
void bottomMessage(const std::string& text) {
  showCursor(false);
  bottomLine(text);
  for (;;) {
    int k = waitKey();
    if (k == key::kEnter || k == key::kEsc) return;
  }
}

// The fill comes first; the other way round it would erase the frame.
void drawBox(int top, int left, int bottom, int right) {
  fillRect(top, left, bottom, right, kDocBarAttr);
  drawFrame(top, left, bottom, right, 2, kDocBarAttr);
}

// The store keeps the title padded to its fixed length, and those blanks would upset the centring.
std::string title() { return rightTrim(manual.store.title); }

// ---------------------------------------------------------------- title and menu

void drawTitleScreen() {
  drawBackground();
  const int top = 8, left = 20, bottom = 15, right = 61;
  drawBox(top, left, bottom, right);
  const std::string name = title();
  printAt(10, centreCol(doctxt::kUsersManual, left, right), doctxt::kUsersManual, kDocBarAttr);
  printAt(11, centreCol(doctxt::kFor, left, right), doctxt::kFor, kDocBarAttr);
  printAt(13, centreCol(name, left, right), name, kDocTitleAttr);
  const std::string prompt = doctxt::kPressAKey;
  // centreCol gives a 1-based column, so one blank fewer goes in front. The prompt has to fit the
  // 80 columns, or the count would turn negative before the cast.
  bottomLine(std::string(static_cast<size_t>(centreCol(prompt, 1, 80) - 1), ' ') + prompt);
}

constexpr int kMenuTop = 7, kMenuLeft = 24, kMenuBottom = 17, kMenuRight = 57;
constexpr int kSelectionRow = 15;

void drawMainMenu() {
  drawBackground();
  drawBox(kMenuTop, kMenuLeft, kMenuBottom, kMenuRight);
  const std::string name = title();
  printAt(kMenuTop + 1, centreCol(name, kMenuLeft, kMenuRight), name, kDocTitleAttr);
  const int col = kMenuLeft + 4;
  printAt(10, col, doctxt::kMenuView, kDocBarAttr);
  printAt(11, col, doctxt::kMenuPrint, kDocBarAttr);
  printAt(12, col, manual.resident ? doctxt::kMenuRemove : doctxt::kMenuInstall, kDocBarAttr);
  printAt(13, col, doctxt::kMenuExit, kDocBarAttr);
  printAt(kSelectionRow, col, doctxt::kEnterSelection, kDocBarAttr);
  // One blank separates the prompt from the one-character input field.
  const int field = col + static_cast<int>(std::string(doctxt::kEnterSelection).size()) + 1;
  printAt(kSelectionRow, field, " ", kDocFieldAttr);
  bottomLine("");
  locate(kSelectionRow, field);
  showCursor(true);
}

// 1..4, or 4 for Esc.
int mainMenuChoice() {
  drawMainMenu();
  for (;;) {
    int k = waitKey();
    if (k >= '1' && k <= '4') {
      showCursor(false);
      return k - '0';
    }
    if (k == key::kEsc) {
      showCursor(false);
      return 4;
    }
  }
}

// ---------------------------------------------------------------- viewer

// Edits a field on the bottom line after a prompt; false for Esc.
bool askOnBottomLine(const std::string& prompt, std::string& text, int width, bool digits) {
  bottomLine(prompt);
  // The prompt ends at column prompt.size(), so + 2 leaves one blank before the field.
  const int col = static_cast<int>(prompt.size()) + 2;
  printAt(25, col, padded(text, static_cast<size_t>(width)), kDocFieldAttr);
  locate(25, col);
  int mode = kEntryFreeStanding;
  int k = editEntryField(text, width, digits, false, mode, kDocFieldAttr);
  showCursor(false);
  // Every key that ends the editing, other than Esc, accepts the text.
  return k != key::kEsc;
}

void drawKeyLine() {
  std::string line = padded(doctxt::kKeyLine, 80);
  // After a hit the start of the key line is overwritten with the offer to go on; the rest of the
  // 80 columns stays as it was.
  if (manual.view.showingHit) {
    const std::string cont = doctxt::kContinueSearch;
    line.replace(0, cont.size(), cont);
  }
  bottomLine(line);
}

void searchAndShow() {
  bottomLine(doctxt::kSearching);
  // The search neither draws nor waits for a key, so the notice has to be brought to the screen
  // before it starts.
  presentScreen();
  if (!searchManual(manual.view, manual.buffer, manual.store)) {
    // The search may have filled the buffer with other pages. Drawing again reloads the lines of
    // the unchanged position before the message goes over the key line. After a hit, the loop in
    // runViewer does the drawing.
    drawViewer();
    bottomMessage(doctxt::kNoMatch);
  }
}

}  // namespace

void drawBackground() {
  // Four rows of the banner, each shifted, repeated down the screen.
  const std::string unit = productText(1) + "  ";
  // Rows 1 to 4 start 0, 5, 10 and 15 characters into the band and row 5 starts at 0 again, so the
  // band must hold at least 80 + 15 characters. The two blanks in the unit let the loop end even
  // if the text is empty.
  std::string band;
  while (band.size() < 80 + 3 * 5 + unit.size()) band += unit;
  for (int row = 1; row <= kScreenRows; ++row) {
    const size_t shift = static_cast<size_t>((row - 1) % 4) * 5;
    printAt(row, 1, band.substr(shift, 80), kDocTextAttr);
  }
}

void drawViewer() {
  ViewerState& view = manual.view;
  // The top is clamped before the buffer is filled, because fillBuffer derives the pages to load
  // from it.
  view.top = clampTop(view, view.top);
  fillBuffer(manual.buffer, manual.store, view.top);
  printAt(1, 1, std::string(80, ' '), kDocBarAttr);
  printAt(1, 2, title(), kDocTitleAttr);
  printAt(1, kPageWordCol, doctxt::kPage, kDocBarAttr);
  printAt(1, kPageNumberCol, std::to_string(shownPage(view)), kDocBarAttr);
  printAt(1, kPageCountCol, std::to_string(view.pageCount), kDocBarAttr);
  for (int r = 0; r < kViewLines; ++r)
    printAt(2 + r, 1, padded(bufferedLine(manual.buffer, view.top + r), 80), kDocTextAttr);
  // Position top is on row 2: a hit at 100 with top 98 is on row 4, the third text row. Near the
  // end of the manual the clamped top puts the hit further down.
  const int hitRow = view.foundPosition - view.top + 2;
  if (view.showingHit && hitRow >= 2 && hitRow <= 1 + kViewLines) {
    const int col = view.foundColumn;
    // The mark stops at column 80: a hit of 25 characters at column 70 is marked for 81 - 70 = 11
    // columns.
    const int width = std::min(static_cast<int>(view.searchText.size()), 81 - col);
    if (col >= 1 && width > 0) paintAttr(hitRow, col, hitRow, col + width - 1, kDocBarAttr);
  }
  drawKeyLine();
}

bool runViewer() {
  ViewerState& view = manual.view;
  showCursor(false);
  for (;;) {
    drawViewer();
    int k = waitKey();
    // Moving keys are dealt with first. They drop the hit mark but keep the search text, so Space
    // can still search on from the new position.
    if (applyViewerKey(view, k)) {
      view.showingHit = false;
      continue;
    }
    switch (k) {
      case key::kF1: {
        std::string answer;
        view.showingHit = false;
        if (askOnBottomLine(doctxt::kEnterPage, answer, kPageDigits, true)) goToPage(view, answer);
        break;
      }
      case key::kF3: {
        // The field edits a copy, so Esc or an emptied field leaves the previous search text in
        // place for Space.
        std::string text = view.searchText;
        view.showingHit = false;
        if (!askOnBottomLine(doctxt::kSearchFor, text, kSearchLength, false)) break;
        if (text.empty()) break;
        view.searchText = searchUpper(text);
        searchAndShow();
        break;
      }
      case key::kSpace:
        if (!view.searchText.empty()) searchAndShow();
        break;
      case key::kF10:
        // F10 leaves the program with the viewer still open, which only the pop-up can resume
        // later; otherwise the key does nothing.
        if (manual.resident) return true;
        break;
      case key::kEsc:
        view.showingHit = false;
        return false;
      default:
        break;
    }
  }
}

// ---------------------------------------------------------------- printing

namespace {

// The write-error prompt: true for Return (retry), false for Esc.
bool retryAfterWriteError() {
  bottomLine(doctxt::kWriteError);
  for (;;) {
    int k = waitKey();
    if (k == key::kEnter) {
      bottomLine(doctxt::kPrinting);
      return true;
    }
    if (k == key::kEsc) return false;
  }
}

bool writeWithRetry(ManualOutput& out, std::string_view piece) {
  // rest shrinks with each partial write, so a retry sends only what has not gone out yet and
  // nothing is printed twice.
  std::string_view rest = piece;
  while (!writeManualOutput(out, rest))
    if (!retryAfterWriteError()) return false;
  return true;
}

bool stopRequested() {
  // Keys waiting before an Esc are read and dropped, so they do not reach the menu after the run.
  while (keyWaiting()) {
    if (getKey() == key::kEsc) return true;
  }
  return false;
}

std::string numberText(int n) { return std::to_string(n); }

int numberOf(const std::string& text) {
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    // Once n reaches 100000 further digits are ignored, so the result stays at or below 999999 and
    // cannot overflow. Other characters are skipped, and an empty text gives 0.
    if (n < 100000) n = n * 10 + (c - '0');
  }
  return n;
}

// One row of the print dialog. text is a working copy; the settings change only when the dialog is
// accepted.
struct DialogField {
  const char* label;
  std::string text;
  int width;
  bool digits;
  bool upper;
};

}  // namespace

bool printPages(const PrintSettings& settings) {
  const bool ascii = asciiCharSet(settings);
  ManualOutput out;
  bottomLine(doctxt::kPrinting);
  // Giving up at this point returns before any output is open, so there is nothing to close.
  while (openManualOutput(out, settings.destination) != 0)
    if (!retryAfterWriteError()) return false;
  bool completed = true;
  for (int page = settings.firstPage; page <= settings.lastPage && completed; ++page) {
    std::vector<std::string> lines;
    readPage(manual.store, page, lines);
    for (const std::string& line : lines) {
      // The keyboard is checked before each line, so Esc takes effect at a line boundary. The
      // joined string is a temporary that lives until the call returns, long enough for the view
      // writeWithRetry takes of it.
      if (stopRequested() || !writeWithRetry(out, printedLine(line, settings.margin, ascii) + "\r\n")) {
        completed = false;
        break;
      }
    }
    // Each finished page ends with a form feed, the last one included; a stopped page gets none.
    if (completed && !writeWithRetry(out, "\f")) completed = false;
  }
  // Reached after a stop as well, since an opened output has to be ended either way.
  closeManualOutput(out);
  return completed;
}

void printManual() {
  PrintSettings& s = manual.print;
  // The field grows with the manual: with 1200 pages it takes four digits, so the preset last page
  // still fits.
  const int pageDigits = std::max(kPageDigits, static_cast<int>(numberText(manual.store.pageCount).size()));
  DialogField fields[] = {
      {doctxt::kFieldDevice, s.destination, kDestinationLength, false, false},
      {doctxt::kFieldCharSet, s.charSet, 1, false, true},
      {doctxt::kFieldMargin, numberText(s.margin), 3, true, false},
      {doctxt::kFieldFirst, numberText(s.firstPage), pageDigits, true, false},
      {doctxt::kFieldLast, numberText(s.lastPage), pageDigits, true, false},
  };
  constexpr int kFields = 5;
  const int top = 7, left = 14, bottom = 17, right = 67, labelCol = 18, fieldCol = 48;
  // The menu repaints the background and turns the cursor on, hence the call after it. The dialog
  // covers the same rows as the menu box and is wider, so nothing of the menu shows beside it.
  drawMainMenu();
  showCursor(false);
  drawBox(top, left, bottom, right);
  const std::string caption = std::string(" ") + doctxt::kPrintTitle + " ";
  printAt(top, centreCol(caption, left, right), caption, kDocTitleAttr);
  auto rowOf = [&](int i) { return top + 2 + i; };
  for (int i = 0; i < kFields; ++i) {
    printAt(rowOf(i), labelCol, padded(fields[i].label, fieldCol - labelCol), kDocBarAttr);
    printAt(rowOf(i), fieldCol, padded(fields[i].text, static_cast<size_t>(fields[i].width)), kDocFieldAttr);
  }
  bottomLine(doctxt::kPrintKeys);
  int i = 0;
  for (;;) {
    DialogField& f = fields[i];
    locate(rowOf(i), fieldCol);
    int mode = kEntryFreeStanding;
    int k = editEntryField(f.text, f.width, f.digits, f.upper, mode, kDocFieldAttr);
    printAt(rowOf(i), fieldCol, padded(f.text, static_cast<size_t>(f.width)), kDocFieldAttr);
    if (k == key::kEsc) {
      showCursor(false);
      return;
    }
    // Up and Shift-Tab go back, from the first field to the last. Enter on the last field accepts
    // the dialog; any other key that ends a field goes forward, from the last to the first.
    if (k == key::kUp || k == key::kShiftTab) {
      i = i > 0 ? i - 1 : kFields - 1;
    } else if (k == key::kEnter && i == kFields - 1) {
      break;
    } else {
      i = (i + 1) % kFields;
    }
  }
  showCursor(false);
  // From here on the entries are kept in manual.print, even if Esc is pressed at the next prompt
  // or the range is refused, and the next dialog starts with them.
  s.destination = rightTrim(fields[0].text);
  if (s.destination.empty()) s.destination = "PRN";
  s.charSet = fields[1].text.empty() ? "I" : fields[1].text;
  s.margin = std::max(numberOf(fields[2].text), 1);
  // An empty page field becomes 0, which the range check below refuses.
  s.firstPage = numberOf(fields[3].text);
  s.lastPage = numberOf(fields[4].text);
  const std::string prompt = doctxt::kPressAKey;
  bottomLine(std::string(static_cast<size_t>(centreCol(prompt, 1, 80) - 1), ' ') + prompt);
  if (waitKey() == key::kEsc) return;
  if (!printRangeValid(s, manual.store.pageCount)) {
    std::string text = doctxt::kBadRange;
    // The text must contain "&&"; without it find() returns npos and replace() throws.
    text.replace(text.find("&&"), 2, numberText(manual.store.pageCount));
    bottomMessage(text);
    return;
  }
  printPages(s);
}

// ---------------------------------------------------------------- resident mode

namespace {

ResidentState currentState(bool viewing) {
  ResidentState st;
  st.viewing = viewing;
  st.top = manual.view.top;
  st.searchText = manual.view.searchText;
  return st;
}

// Menu item 3 of a program started from the prompt. True when installed.
bool installResident() {
  // The pop-up is started later by another process, so the command needs the program's real path;
  // without one the install counts as failed.
  const std::string self = ownProgramPath();
  int r = self.empty() ? kResidentFailed
                       : installPopupKey(kManualHotKey, {self, kResidentArgument}, kPopupWidth, kPopupHeight);
  switch (r) {
    case kResidentDone:
      forgetResidentState(manual.statePath);
      return true;
    case kResidentNoSession: bottomMessage(doctxt::kNeedsTmux); break;
    case kResidentAlready: bottomMessage(doctxt::kAlreadyInstalled); break;
    case kResidentKeyInUse: bottomMessage(doctxt::kKeyInUse); break;
    default: bottomMessage(doctxt::kUnableToInstall); break;
  }
  return false;
}

// Menu item 3 of the pop-up. True when removed (the program then ends).
bool removeResident() {
  if (removePopupKey(kManualHotKey) != kResidentDone) {
    bottomMessage(doctxt::kUnableToRemove);
    return false;
  }
  // The caller ends the program without writing the state again, so the removed pop-up leaves no
  // saved position.
  forgetResidentState(manual.statePath);
  bottomMessage(doctxt::kUninstalled);
  return true;
}

// The main menu and what it leads to. Returns when the program should end.
void mainLoop() {
  for (;;) {
    switch (mainMenuChoice()) {
      case 1:
        if (runViewer()) {
          // Saved with viewing set, so the next pop-up skips the menu and opens at this line.
          writeResidentState(manual.statePath, currentState(true));
          return;
        }
        break;
      case 2: printManual(); break;
      case 3:
        // A failed install or removal has shown its message and returns false, which brings the
        // menu back. The assignment lets runVlrdoc report a successful install once the console is
        // closed.
        if (manual.resident ? removeResident() : (manual.installed = installResident())) return;
        break;
      default:
        // The position and search text are kept here too, but the next pop-up begins at the menu.
        if (manual.resident) writeResidentState(manual.statePath, currentState(false));
        return;
    }
  }
}

bool titleScreen() {
  drawTitleScreen();
  showCursor(false);
  return waitKey() != key::kEsc;
}

}  // namespace

std::string vlrdocHelpText() {
  return R"(Usage: vlrdoc [--help | --version]

The manual viewer of Tallowbrindle IV: shows and prints the user manual,
which is stored inside this program file. Inside a tmux session it can be
installed as a pop-up that Ctrl-Alt-M opens over whatever runs in the pane.
Keys and screens: vlrdoc(1).

  --help       show this text
  --version    show the version
)";
}

int runVlrdoc(int argc, char** argv) {
  resetManualProgram();
  unscrambleProductTexts();
  // The program name is left out, and the min and max make the range empty when argc is 0.
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + std::max(argc, 0));
  if (int status = answerInfoOptions(args, "vlrdoc", vlrdocHelpText()); status >= 0) return status;
  for (const std::string& arg : args) {
    if (arg == kResidentArgument) {
      manual.resident = true;
    } else {
      std::fprintf(stderr, "vlrdoc: unknown argument \"%s\"\nusage: vlrdoc [--help | --version]\n", arg.c_str());
      return 2;
    }
  }
  // The manual is read from the running program file itself.
  if (int err = openPageStore(manual.store, kOwnFile)) {
    std::string path = ownProgramPath();
    std::printf("%s\n", pageStoreMessage(err, path.empty() ? "vlrdoc" : path).c_str());
    return 1;
  }
  // This resets the view and works out lastTop, so it has to come before the saved position is
  // clamped and restored.
  startViewer(manual.view, manual.store.pageCount);
  manual.print.lastPage = manual.store.pageCount;

  if (int err = startConsoleScreen()) return err;
  screen.macrosEnabled = false;  // the viewer has no keyboard macros

  bool run = true;
  if (manual.resident) {
    manual.statePath = residentStatePath();
    ResidentState st = readResidentState(manual.statePath);
    // The saved line may lie outside this manual, so it is brought into range.
    manual.view.top = clampTop(manual.view, st.top);
    manual.view.searchText = st.searchText;
    // Esc in the viewer returns false and goes on to the main menu; F10 saves the place and ends
    // the program.
    if (st.viewing && runViewer()) {
      writeResidentState(manual.statePath, currentState(true));
      run = false;
    }
  } else {
    run = titleScreen();
  }
  if (run) mainLoop();

  closePageStore(manual.store);
  fillRect(1, 1, 25, 80, kDocTextAttr);
  locate(1, 1);
  showCursor(true);
  consoleClose();
  // Printed only after consoleClose(), so that the line goes to the ordinary terminal and not onto
  // the program's screen.
  if (manual.installed) {
    std::printf("%s\n", doctxt::kInstalled);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace vlr

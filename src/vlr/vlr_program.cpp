#include "vlr/vlr_program.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "datalink/data_file.h"
#include "datalink/datalink_texts.h"
#include "datalink/field_layout.h"
#include "datalink/new_link.h"
#include "labels/date_format.h"
#include "labels/document_screen.h"
#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "labels/label_list.h"
#include "labels/printer_loader.h"
#include "labels/recovery_file.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/video.h"
#include "printing/format_library.h"
#include "printing/format_picker.h"
#include "printing/layout_menu.h"
#include "printing/print_engine.h"
#include "printing/print_settings.h"
#include "screen/list_box.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "setup/dos_shell.h"
#include "setup/setup_screens.h"
#include "settings/configuration.h"
#include "texts/product_texts.h"
#include "tools/label_export.h"
#include "tools/label_sort.h"
#include "tools/tools_state.h"
#include "screen/screen_texts.h"
#include "vlr/recovery_offer.h"
#include "vlr/vlr_texts.h"
#include "texts/text_overlay.h"
#include "vlr/batch.h"
#include "vlr/wiring.h"
#include "platform/text.h"

namespace vlr {

ShellState shell;

void resetShell() { shell = ShellState{}; }

namespace {

void centreOnRow(int row, const std::string& text, int attr) {
  std::string t = text.substr(0, 80);
  printAt(row, 1, std::string(80, ' '), attr);
  printAt(row, 1 + (80 - static_cast<int>(t.size())) / 2, t, attr);
}

void drawTitleScreen() {
  fillRect(1, 1, 25, 80, 0x1F);
  drawFrame(5, 14, 17, 67, 2, 0x1E);
  centreOnRow(7, productText(1), 0x1F);
  centreOnRow(9, productText(2), 0x1F);
  centreOnRow(11, productText(4), 0x1F);
  centreOnRow(13, productText(5), 0x1F);
  centreOnRow(15, productText(12), 0x1F);
  for (int row : {7, 9, 11, 13, 15}) {
    paintAttr(row, 1, row, 13, 0x1F);
    printAt(row, 14, "\xBA", 0x1E);
    printAt(row, 67, "\xBA", 0x1E);
  }
}

// The lines of the closing screen, top to bottom, where they stand on it.
struct ClosingLine {
  int row;
  int col;
  std::string text;
};

std::vector<ClosingLine> closingLines() {
  std::vector<ClosingLine> lines = {{5, 25, getText(txt::kClosingScreen)},
                                    {7, 20, productText(6) + " By " + productText(7)}};
  int row = 9;
  for (int k : {2, 8, 9, 10}) lines.push_back({row++, 33, productText(k)});
  return lines;
}

// The cursor rests two rows below the row after the last line.
constexpr int kClosingCursorRows = 3;

void closingScreen() {
  mouseHide();
  fillRect(1, 1, 25, 80, 7);
  const std::vector<ClosingLine> lines = closingLines();
  for (const ClosingLine& line : lines) printAt(line.row, line.col, line.text, 7);
  locate(lines.back().row + kClosingCursorRows, 1);
  delayTicks(9);
}

// The closing screen stays in the terminal after the program ends, as it
// did on the DOS screen: its lines on their rows from the first one on, at
// the columns they have there, and the cursor on its row.
std::string closingLinesText() {
  const std::vector<ClosingLine> lines = closingLines();
  std::string out;
  int row = lines.front().row;
  for (const ClosingLine& line : lines) {
    out.append(static_cast<size_t>(line.row - row), '\n');
    out += std::string(line.col - 1, ' ') + cp437ToUtf8(line.text) + "\n";
    row = line.row + 1;
  }
  return out.append(kClosingCursorRows - 1, '\n');
}

void printClosingLines() {
  std::fputs(closingLinesText().c_str(), stdout);
  std::fflush(stdout);
}

std::string documentExtension() { return isLinked() ? ".LNK" : ".LAB"; }

void enterNoDocumentState() {
  resetDataLink();
  resetDocument();
  resetDocumentScreen();
  resetPrintSettings();  // every document starts with the default envelope and report
  doc.open = false;
}

void documentLoop();

bool openDocumentFile(const std::string& path) {
  const std::string source = offerRecoveredCopy(path);
  if (!loadLabelFile(source, false)) {
    enterNoDocumentState();
    return false;
  }
  doc.name = path;
  // A recovered copy holds changes that were never saved to the document.
  doc.modified = doc.modified || source != path;
  doc.open = true;
  resetDocumentScreen();
  docScreen.currentLabel = labelCount() > 0 ? 1 : 0;
  return true;
}

// Items of menu 16.
enum : int { kNewLabels = 1, kNewDbf, kNewHeaderFile };

void newDocument() {
  runMenu(txt::kMenuNew, shell.newSelection);
  const int kind = shell.newSelection;
  if (kind != kNewLabels && kind != kNewDbf && kind != kNewHeaderFile) return;  // Esc or Return
  std::string format = chooseFormat();
  if (format.empty()) return;
  enterNoDocumentState();
  int err = loadLayoutFile(format);
  if (err) {
    showMessage(err, 0);
    enterNoDocumentState();
    return;
  }
  planCapacity();
  resetLabelToTemplate();
  doc.name.clear();
  doc.modified = false;
  if (kind != kNewLabels) {
    // A linked document: the data file, then the fields placed on the label.
    if (!makeNewLink(kind == kNewDbf ? kLinkDbf : kLinkHeaderFile)) {
      enterNoDocumentState();
      return;
    }
    doc.open = true;
    docScreen.currentLabel = labelCount() > 0 ? 1 : 0;
    drawMainScreen();
    drawDocumentScreen();
    editFieldLayout();
  }
  doc.open = true;
  documentLoop();
}

// Menu 20, item 1: the fields of a linked document.
void placeFields() {
  if (isLinked())
    editFieldLayout();
  else
    showMessage(msg::kMsgNotLinked, 0);
}

void saveMenu() {
  int selection = 1;
  runMenu(txt::kMenuSave, selection);
  switch (selection) {
    case 1: saveDocument(); break;
    case 2: saveDocument(); break;
    case 3: saveDocumentFormat(); break;
    default: break;
  }
}

// Asks before the document is closed; a changed document can be saved first.
bool confirmClose() {
  locate(8, 1);
  if (doc.modified) {
    int a = askText(txt::kAskSaveChanges, txt::kButtonsSaveDiscard, true, colourOf(kColWarning));
    if (a == 1) return saveDocument();
    return a == 2;
  }
  return askText(txt::kAskCloseDocument, txt::kButtonsYesNo, false, colourOf(kColDialog)) == 1;
}

void documentLoop() {
  resetToolsForDocument();  // a new or opened document: the sort and search start afresh
  drawMainScreen();
  drawDocumentScreen();
  shell.documentSelection = 1;
  while (true) {
    const int before = shell.documentSelection;
    runMenu(txt::kMenuDocument, shell.documentSelection);
    const int sel = shell.documentSelection;
    if (sel == 0 || sel == 7) {  // Esc, F10 or Close
      if (confirmClose()) break;
      shell.documentSelection = sel == 7 ? 7 : before;
      continue;
    }
    if (sel < 3 && labelCount() == 0) {
      showMessage(msg::kMsgNoLabelsYet, 0);
      continue;
    }
    switch (sel) {
      case 1: labelsMenu(); break;
      case 2: printMenu(); break;
      case 3: addLabels(); break;
      case 4: saveMenu(); break;
      case 5: {
        int tool = 1;
        runMenu(txt::kMenuDocumentTools, tool);
        switch (tool) {
          case 1: placeFields(); break;
          case 2: sortLabels(); break;
          case 3: documentLayout(); break;
          case 4: importExportMenu(); break;
          case 5: selectPrinter(); break;     // for this session: only leaving setup stores it
          default: break;  // 6 is Return
        }
        break;
      }
      case 6: setupMenu(); break;
      default: break;
    }
    drawMainScreen();
    drawDocumentScreen();
  }
  enterNoDocumentState();
}

void mainLoop() {
  while (true) {
    if (!doc.open) doc.name.clear();
    drawMainScreen();
    const int before = shell.mainSelection;
    runMenu(txt::kMenuMain, shell.mainSelection);
    switch (shell.mainSelection) {
      case 1:
        newDocument();
        shell.mainSelection = 2;
        break;
      case 2: {
        std::string path = pickLabelFile();
        if (path.empty() || !openDocumentFile(path)) {
          enterNoDocumentState();
          break;
        }
        documentLoop();
        break;
      }
      case 3: deleteFile(); break;
      case 4: setupMenu(); break;
      case 5: formatLibrary(); break;
      case 0:
      default: {
        locate(8, 1);
        if (askText(txt::kAskLeaveProgram, txt::kButtonsYesNo, false, colourOf(kColDialog)) == 1) return;
        shell.mainSelection = shell.mainSelection == 0 ? before : shell.mainSelection;
        break;
      }
    }
    shell.newSelection = 1;
  }
}

}  // namespace

std::string commandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  size_t start = tail.find_first_not_of(" \t");
  tail = start == std::string::npos ? std::string() : tail.substr(start);
  return upperAscii(nameFromDisk(tail));  // the names on the command line are the system's (UTF-8)
}

namespace {

// Where the "/B" switch stands in the tail (npos: none). It ends a word,
// and either is the whole word or follows a name without a directory
// ("NAME/B", as DOS took it); the "/B" inside a path such as
// /HOME/BOB/DEMO.LAB or /DATA/B is part of the path.
size_t monochromeSwitchAt(const std::string& tail) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  for (size_t at = tail.find("/B"); at != std::string::npos; at = tail.find("/B", at + 1)) {
    if (at + 2 < tail.size() && !blank(tail[at + 2])) continue;
    size_t wordStart = at;
    while (wordStart > 0 && !blank(tail[wordStart - 1])) --wordStart;
    if (tail.find('/', wordStart) == at) return at;
  }
  return std::string::npos;
}

}  // namespace

CommandLine parseCommandTail(const std::string& tailIn) {
  CommandLine cl;
  std::string tail = tailIn;
  size_t b = monochromeSwitchAt(tail);
  if (b != std::string::npos) {
    cl.monochrome = true;
    tail.replace(b, 2, "  ");
  }
  size_t first = tail.find_first_not_of(" \t");
  size_t last = tail.find_last_not_of(" \t");
  tail = first == std::string::npos ? std::string() : tail.substr(first, last - first + 1);
  cl.document = tail.empty() ? tail : withDefaultExtension(tail, ".LAB");
  return cl;
}

bool saveDocument() {
  std::string proposal = doc.name;
  while (true) {
    std::string chosen;
    // Both ask: the dialog shows the current name to keep or change, and
    // replacing an existing file, the document's own too, is asked first.
    if (!askFileName(proposal, documentExtension(), chosen)) return false;
    proposal = chosen;  // after a failed write the name typed is offered again
    if (isLinked()) storeDataFilePath(chosen);
    int err = writeLabelFile(chosen, false);
    clearStatus();
    if (err == 0) {
      // The recovered copy the document came from is saved now.
      if (!recovery.openedCopy.empty()) deleteFile(recovery.openedCopy);
      resetRecovery();
      drawMainScreen();
      drawDocumentScreen();
      return true;
    }
    // The previous file is untouched; the document keeps its name and stays
    // marked as changed, so nothing is lost by giving up here.
    if (showMessage(err, txt::kButtonsRetryCancel) != 1) return false;
  }
}

int runVlr(int argc, char** argv) {
  // Options (--print, --help, ...) run without the screen.
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  if (usesOptions(args)) return runCommandLine(args);
  unscrambleProductTexts();
  loadTextOverlay();  // ends the program with its message when the file is bad
  const std::string tail = commandTail(argc, argv);

  if (int err = startConsoleScreen()) return err;
  resetWindows();
  resetMenuBar();
  resetShell();

  drawTitleScreen();
  centreOnRow(25, getText(txt::kTitleBlinking), 0x8F);
  presentScreen();

  resetConfiguration();  // colour set and defaults, date format MM/DD/YYYY
  readConfiguration();
  loadPrinterDefinition();
  loadDateNames();

  CommandLine cl = parseCommandTail(tail);
  if (cl.monochrome) showColoursForSession(kMonochromeSet);

  registerWindow(0, workAreaRecord());
  wireProgram();
  if (config.mouse != 0 && mouseInit()) {
    mouseTextPointer();
    mouseMoveTo(1, 1);
  }

  enterNoDocumentState();
  resetFilePicker();
  bool opened = false;
  if (!cl.document.empty()) opened = openDocumentFile(absolutePath(cl.document));
  if (opened) {
    mouseShow();
    documentLoop();
  } else {
    centreOnRow(25, getText(txt::kPressAKey), 0x0F);
    waitForKeyOrRelease();
  }
  shell.mainSelection = 2;
  mouseShow();
  mainLoop();

  closingScreen();
  restoreCursorForExit();
  const bool terminal = !consoleIsHeadless();
  consoleClose();
  if (terminal) printClosingLines();
  return 0;
}

}  // namespace vlr

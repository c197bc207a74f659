/*
 * Prints the marked labels of the document, a test label or a single printer command. printMenu
 * leads to printMarkedLabels, which asks for target, copies and sequence number; printRun then
 * opens the target and calls printLabel for each marked label. printLabel prepares the text in
 * printEngine.workLines and passes on a report row, an envelope or a label for the current row,
 * which waits in rowBuffer until flushLabelRow sends it. A run must begin with resetLabelRow and
 * end with flushLabelRow, or a partly filled row is lost. A nonzero printOutput.abortState ends
 * the loops.
 */
#include "printing/print_engine.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "labels/date_format.h"
#include "labels/document_screen.h"
#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "labels/label_list.h"
#include "labels/marking.h"
#include "labels/printer_command_pick.h"
#include "labels/printer_loader.h"
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/printer_port.h"
#include "printing/print_kind_output.h"
#include "printing/print_kinds.h"
#include "printing/print_output.h"
#include "screen/dialog.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/number_dialog.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "labels/labels_texts.h"
#include "printing/printing_texts.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"
#include "platform/text.h"

namespace vlr {

PrintEngineState printEngine;
PrintEngineHooks printHooks;

void resetPrintEngine() { printEngine = PrintEngineState{}; }

namespace {

constexpr uint8_t kHardBlank = 255;
constexpr int kMaxCopies = 9999;
constexpr int kCopiesDigits = 4;
constexpr int kNormalAttr = 7;
constexpr int kSequenceHelpTopic = 50;
constexpr int kPrintMenuItems = 6;  // the seventh item leaves the menu

// Fields of the sequence dialog 457.
constexpr int kSeqFieldText = 1;
constexpr int kSeqFieldSame = 2;
constexpr int kSeqFieldOk = 3;
constexpr int kSeqFieldHelp = 5;
constexpr int kSeqFieldCount = 5;

// True for an empty line as well. Byte 255 is not a blank here; printLabel replaces it before
// squeezeBlankLines looks at the lines.
bool isBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// Case-insensitive search for an upper-case keyword that starts with "@",
// from position from. Most lines hold no "@" at all, so that is looked for first.
size_t findKeyword(std::string_view line, std::string_view keyword, size_t from = 0) {
  for (size_t i = line.find('@', from); i != std::string_view::npos; i = line.find('@', i + 1)) {
    // A later "@" would have even less room behind it, so the search ends. The comparison below
    // starts at 1, since the "@" has already matched.
    if (i + keyword.size() > line.size()) break;
    size_t k = 1;
    while (k < keyword.size() && upperAscii(line[i + k]) == keyword[k]) ++k;
    if (k == keyword.size()) return i;
  }
  return std::string_view::npos;
}

// Writes value over line from position at (0-based), never past its end.
void overwrite(std::string& line, size_t at, std::string_view value) {
  // Characters behind a short value stay: "0007" written over "@SEQ-A" gives "0007-A". A longer
  // value runs over what follows the keyword, and what would pass the line end is cut.
  for (size_t k = 0; k < value.size() && at + k < line.size(); ++k) line[at + k] = value[k];
}


int clampedPrintLines() {
  return std::clamp<int>(doc.layout.printLines, 0, std::max(0, lineCount()));
}

bool sequenceInTemplate() { return doc.layout.sequencePosition != 0; }

// Writes the sequence number into the recorded places and counts it on.
void writeSequenceNumber(LabelLines& lines) {
  if (!sequenceInTemplate()) return;
  writeSequence(lines, printEngine.sequencePlaces, printEngine.sequenceText);
  // Counts on even when sequencePlaces is empty, so a label whose own text holds no "@SEQ" still
  // uses up a number.
  incrementSequence(printEngine.sequenceText);
}



// The output step of print kind 0: the label joins the current row.
void addToRow(const LabelLines& lines, int printLines) {
  // With three labels across and a gap of 2, a row line is margin, A, 2 blanks, B, 2 blanks, C.
  // The margin is already in rowBuffer from resetLabelRow, and the gap goes in front of a label,
  // so the row does not end in one.
  printEngine.labelsInRow += 1;
  const bool first = printEngine.labelsInRow == 1;
  const std::string gap(std::max<int>(0, doc.layout.acrossGap), ' ');
  if (static_cast<int>(printEngine.rowBuffer.size()) < printLines) printEngine.rowBuffer.resize(printLines);
  for (int i = 1; i <= printLines; ++i) {
    std::string& row = printEngine.rowBuffer[i - 1];
    if (!first) row += gap;
    row += lines[i - 1];
  }
  if (printEngine.labelsInRow >= doc.layout.labelsAcross) flushLabelRow();
}

void insertTypefaceCommands(LabelLines& lines) {
  const int count = lineCount();
  // Goes from the last mark to the first, so that inserted bytes do not shift the columns still to
  // come. This relies on the marks of a line being in column order.
  for (size_t m = doc.marks.size(); m-- > 0;) {
    const TypefaceMark& mark = doc.marks[m];
    if (mark.line < 1 || mark.line > count || mark.line > static_cast<int>(lines.size())) continue;
    if (isBlankLine(mark.commandName)) continue;
    int k = findPrinterCommand(mark.commandName);
    if (k == 0) continue;
    std::string& line = lines[mark.line - 1];
    size_t at = std::min<size_t>(mark.column > 0 ? mark.column - 1 : 0, line.size());
    line.insert(at, printerCommandBytes(k));
  }
}

// Sequence dialog 457: the number text and "same number on all copies".
bool runSequenceDialog(std::string& text, bool& sameOnCopies) {
  Dialog d;
  buildDialog(d, txt::kSequenceDialog, kSeqFieldCount);
  DialogField& entry = d.field(kSeqFieldText);
  setFieldText(d, kSeqFieldText, rightTrim(text).substr(0, std::max(1, entry.width)));
  d.field(kSeqFieldSame).state = sameOnCopies ? -1 : 0;
  d.defaultButton = kSeqFieldOk;
  const int savedHelp = screen.helpContext;
  screen.helpContext = kSequenceHelpTopic;
  openDialog(d);
  int answer;
  for (;;) {
    answer = runDialog(d);
    if (answer != kSeqFieldHelp) break;
    openHelpOn(kSequenceHelpTopic);
  }
  // Answer 0 confirms like the OK button. The caller's text and flag are written in this case
  // alone, so Cancel leaves them as they were.
  const bool ok = answer == kSeqFieldOk || answer == 0;
  if (ok) {
    text = rightTrim(d.field(kSeqFieldText).text);
    sameOnCopies = d.field(kSeqFieldSame).state != 0;
  }
  closeDialog(d);
  screen.helpContext = savedHelp;
  return ok;
}

}  // namespace

void printRun(int copies) {
  const int16_t target = printOutput.outputTarget;
  std::vector<uint16_t> statusLine;
  saveRect(statusLine, 25, 1, 25, 80);

  int preview = 0;
  if (target == kTargetScreen) {
    WindowRecord full;
    full.row = 1;
    full.col = 1;
    full.width = 79;
    full.height = 23;
    full.frame = 0;
    full.bodyAttr = kNormalAttr;
    preview = openWindow(full);
    fillRect(1, 1, 24, 80, kNormalAttr);
  } else if (target == kTargetFile) {
    std::string name;
    const bool chosen = printHooks.askFileName ? printHooks.askFileName(name) : askFileName("", "", name, txt::kPrintFileTitle);
    if (!chosen) return;
    int err = openOutputFile(name);
    if (err != 0) {
      showMessage(err, 0);
      return;
    }
  }

  resetLabelRow();
  const bool reports = doc.header.printKind == 2;
  // With 3 copies of labels A and B, separate passes print A B A B A B, and copies together print
  // A A A B B B. Reports take separate passes whatever the setting is.
  const bool asPasses = doc.header.copiesTogether == 0 || reports;
  printEngine.runCopies = copies;
  printEngine.runCopiesTogether = !asPasses;
  const int passes = asPasses ? copies : 1;
  const int count = labelCount();
  for (int pass = 1; pass <= passes; ++pass) {
    printEngine.passNumber = pass;
    printOutput.abortState = 0;
    startReportPass();
    for (int n = 1; n <= count; ++n) {
      if (isLabelMarked(n)) printLabel(n);
      if (printOutput.abortState != 0) break;
    }
    if (target == kTargetPrinter && reports) emitLine("\x0C", false);
    if (printOutput.abortState != 0) break;
  }
  // Sends the last row when it is not full: with three across, a fourth label waits in rowBuffer
  // until here. Passes share rows, because there is no flush between them.
  flushLabelRow();

  if (target == kTargetScreen) {
    if (printOutput.abortState == 0) {
      showStatus(getText(txt::kPressAKey));
      waitForKey();
    }
    if (preview != 0) closeWindow(preview);
  } else if (target == kTargetFile) {
    int err = closeOutputFile();
    if (err != 0) showMessage(err, 0);
  }
  restoreRect(statusLine, 25, 1, 25, 80);
  endPrintJob();  // a piped printer gets one job per run
}

// ---- line transformations ----

std::string expandDateTimeWith(std::string_view line, std::string_view date, std::string_view time) {
  std::string out(line);
  // The first "@DATE" and the first "@TIME" of a line are filled in; further ones stay. The line
  // keeps its length, so a date longer than the room left in the line is cut.
  size_t at = findKeyword(out, "@DATE");
  if (at != std::string::npos) overwrite(out, at, date);
  at = findKeyword(out, "@TIME");
  if (at != std::string::npos) overwrite(out, at, time);
  return out;
}

std::string expandDateTime(std::string_view line) {
  // Only look the date and time up when the line asks for them.
  if (line.find('@') == std::string_view::npos ||
      (findKeyword(line, "@DATE") == std::string_view::npos && findKeyword(line, "@TIME") == std::string_view::npos))
    return std::string(line);
  return expandDateTimeWith(line, formattedDate(), timeText(localNow()));
}

std::string expandPrinterCommandsFor(std::string_view text, bool toPrinter) {
  std::string out(text);
  size_t start = 0;
  for (;;) {
    size_t open = out.find('[', start);
    if (open == std::string::npos) break;
    size_t close = out.find(']', open + 1);
    if (close == std::string::npos) break;
    int k = findPrinterCommand(std::string_view(out).substr(open + 1, close - open - 1));
    if (k != 0) {
      // For a target other than the printer, the brackets and the name disappear and nothing takes
      // their place.
      const std::string& bytes = toPrinter ? printerCommandBytes(k) : std::string();
      out.replace(open, close - open + 1, bytes);
      // Command bytes are not text: the search goes on behind them.
      start = open + bytes.size();
    } else {
      // An unknown name stays as text, and the search goes on right behind its "[". In "[x[Bold]"
      // the name "x[Bold" is not found, but "[Bold]" then is, when the printer has that command.
      start = open + 1;
    }
  }
  return out;
}

std::string expandPrinterCommands(std::string_view text) {
  if (text.find('[') == std::string_view::npos) return std::string(text);
  return expandPrinterCommandsFor(text, printOutput.outputTarget == kTargetPrinter);
}

void incrementSequence(std::string& text) {
  // Works from right to left with a carry: "A9" becomes "B0" and "1-9" becomes "2-0". The length
  // does not grow, so "99" turns into "00". Trailing blanks are passed over.
  for (size_t i = text.size(); i-- > 0;) {
    char& c = text[i];
    if ((c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y')) {
      ++c;
      return;
    }
    if (c == '9')
      c = '0';
    else if (c == 'Z')
      c = 'A';
    else if (c == 'z')
      c = 'a';
    // Anything else is passed over; the carry moves on to the left.
  }
}

void squeezeBlankLines(LabelLines& lines, int printLines) {
  printLines = std::min<int>(printLines, static_cast<int>(lines.size()));
  if (printLines < 1) return;
  int i = 1, last = printLines;
  do {
    // After a move up, i stays, because the line that came up may be blank too. The lines "A",
    // blank, "B" become "A", "B", blank.
    if (isBlankLine(lines[i - 1])) {
      // Read before the moves below, which leave the last string in an unspecified state.
      const size_t length = lines[last - 1].size();
      for (int k = i; k < last; ++k) lines[k - 1] = std::move(lines[k]);
      lines[last - 1] = std::string(length, ' ');
      --last;
    } else {
      ++i;
    }
  } while (i != printLines && i < last);
}

void alignLines(LabelLines& lines, int printLines, int lineWidth, int printMode) {
  // Mode 1 shifts the label as one block, mode 2 centres each line by itself, and mode 3 moves
  // each line one column further than the one above it. Other modes leave the text as it is.
  if (printMode < 1 || printMode > 3) return;
  printLines = std::min<int>(printLines, static_cast<int>(lines.size()));
  int blockIndent = 0;
  if (printMode == 1) {
    size_t longest = 0;
    for (int i = 1; i <= printLines; ++i) longest = std::max(longest, trimmedLength(lines[i - 1]));
    // At a width of 30, a longest line of 27 stops here, while one of 20 gives an indent of 5.
    if (lineWidth - 3 <= static_cast<int>(longest)) return;  // too wide to centre
    blockIndent = (lineWidth - static_cast<int>(longest)) / 2;
  }
  for (int i = 1; i <= printLines; ++i) {
    std::string& line = lines[i - 1];
    int d = 0;
    if (printMode == 1)
      d = blockIndent;
    else if (printMode == 2)
      d = static_cast<int>(line.size() - trimmedLength(line)) / 2;
    else
      d = i - 1;
    if (d <= 0) continue;
    const size_t length = line.size();
    line.insert(0, static_cast<size_t>(d), ' ');
    // Cuts the line back to its former length, so that the shift does not move the next label of
    // the row. Trailing blanks go first, then text that was pushed over the end.
    line.resize(length);
  }
}

std::vector<SequencePlace> findSequencePlaces(const LabelLines& lines, int lineCount) {
  std::vector<SequencePlace> places;
  const int count = std::min<int>(lineCount, static_cast<int>(lines.size()));
  for (int i = 1; i <= count && places.size() < kMaxSequencePlaces; ++i) {
    size_t from = 0;
    for (;;) {
      size_t at = findKeyword(lines[i - 1], "@SEQ", from);
      if (at == std::string::npos) break;
      places.push_back({i, static_cast<int>(at) + 1});
      if (places.size() == kMaxSequencePlaces) break;
      from = at + 4;
    }
  }
  return places;
}

void writeSequence(LabelLines& lines, const std::vector<SequencePlace>& places, std::string_view text) {
  for (const SequencePlace& p : places) {
    if (p.line < 1 || p.line > static_cast<int>(lines.size())) continue;
    overwrite(lines[p.line - 1], static_cast<size_t>(p.column - 1), text);
  }
}

// ---- rows ----

void resetLabelRow() {
  const int count = std::max(0, lineCount());
  printEngine.rowBuffer.assign(count, std::string(std::max<int>(0, doc.layout.leftMargin), ' '));
  printEngine.labelsInRow = 0;
}

void flushLabelRow() {
  if (printEngine.labelsInRow == 0) return;
  const int printLines = std::min<int>(clampedPrintLines(), static_cast<int>(printEngine.rowBuffer.size()));
  bool stopped = false;
  for (int i = 1; i <= printLines; ++i) {
    // A stop leaves out the rest of the row and its gap lines. The reset at the end still empties
    // the buffer, so nothing of the stopped row reaches the next one.
    if (checkPause() != 0) {
      stopped = true;
      break;
    }
    emitLine(printEngine.rowBuffer[i - 1], true);
    printEngine.rowBuffer[i - 1].clear();
  }
  if (!stopped) {
    for (int k = 1; k <= doc.layout.gapLines; ++k) {
      if (checkPause() != 0) break;
      emitLine("", true);
    }
  }
  resetLabelRow();
}

std::string printStatusText(int label, int copy) {
  return getText(txt::kPrintingStatus) + " " + std::to_string(label) + "    Copy:" + " " + std::to_string(copy);
}

// ---- one label ----

void printLabel(int n) {
  if (n != 0) fetchLabel(n);
  const int count = std::max(0, lineCount());
  const int width = lineWidth();
  const int printLines = clampedPrintLines();
  LabelLines& work = printEngine.workLines;
  // A copy, so the changes below do not touch the document's label. The resize gives it lineCount
  // lines, which the loops here and addToRow index without a check.
  work = doc.currentLabel;
  work.resize(count, std::string(width, ' '));

  for (int i = 1; i <= printLines; ++i) {
    std::string line = expandDateTime(work[i - 1]);
    std::replace(line.begin(), line.end(), static_cast<char>(kHardBlank), ' ');
    // Cuts off "^" at the line end: at width 8, "Smith^^^" becomes "Smith". A "^" followed by
    // other text stays.
    int w = width;
    while (w >= 1 && w <= static_cast<int>(line.size()) && line[w - 1] == '^') --w;
    if (w < width && w < static_cast<int>(line.size())) line.resize(w);
    // Upper case is applied before the sequence number is written, so letters in the number keep
    // their case.
    if (doc.header.upperCase != 0)
      for (char& c : line) c = upperAscii(c);
    work[i - 1] = std::move(line);
  }

  printOutput.abortState = 0;
  const int kind = doc.header.printKind;
  // Report rows leave here with dates, blanks and case prepared, but without the squeezing,
  // alignment, typeface commands and sequence numbers below.
  if (kind == 2) {
    printReportRow(n);
    return;
  }
  const bool envelope = kind == 1;

  // Squeezing comes before alignment, because mode 3 shifts a line by its final position. Typeface
  // commands go in after alignment, since their bytes would count as text width, and the sequence
  // places are searched last so that their columns include those bytes.
  if (doc.header.squeezeBlankLines != 0) squeezeBlankLines(work, printLines);
  alignLines(work, printLines, width, doc.header.printMode);
  if (printOutput.outputTarget == kTargetPrinter) insertTypefaceCommands(work);
  printEngine.sequencePlaces = findSequencePlaces(work, count);
  const bool sameNumber = doc.header.sameSequenceOnCopies != 0;
  if (sameNumber) writeSequenceNumber(work);

  // The sequence number of each copy is written before the bracketed
  // command names are replaced, so the recorded columns stay right even
  // when a command name stands in front of "@SEQ" on the same line.
  const bool numberEachCopy = !sameNumber && sequenceInTemplate();
  LabelLines unexpanded;
  std::vector<bool> hasPlace(count, false);
  if (numberEachCopy && !printEngine.sequencePlaces.empty()) {
    unexpanded = work;
    for (const SequencePlace& p : printEngine.sequencePlaces) hasPlace[p.line - 1] = true;
  }
  for (int i = 1; i <= printLines; ++i) work[i - 1] = expandPrinterCommands(work[i - 1]);

  const int copies = printEngine.runCopiesTogether ? printEngine.runCopies : 1;
  for (int c = 1; c <= copies; ++c) {
    if (numberEachCopy) {
      // Starting at 0007, three copies get 0007, 0008 and 0009; with the same number on all copies
      // they share 0007 and the next label gets 0008. Lines without a place were expanded once and
      // are reused.
      LabelLines numbered = unexpanded;
      writeSequenceNumber(numbered);
      for (int i = 1; i <= printLines; ++i)
        if (hasPlace[i - 1]) work[i - 1] = expandPrinterCommands(numbered[i - 1]);
    }
    const int copyNumber = printEngine.runCopiesTogether ? c : printEngine.passNumber;
    if (envelope) {
      printEnvelope(n, copyNumber);
    } else {
      if (n != 0) {
        const std::string status = printStatusText(n, copyNumber);
        showStatus(status);
        if (printHooks.statusShown) printHooks.statusShown(status);
      }
      addToRow(work, printLines);
    }
    if (printOutput.abortState != 0) break;
  }
}

// ---- the run ----

void printMarkedLabels() {
  if (doc.markedCount <= 0) {
    showMessage(msg::kMsgNoLabelsMarked, 0);
    return;
  }
  // Presets the printer when no target was chosen before. Leaving the menu without a choice
  // returns before outputTarget is changed.
  int target = printOutput.outputTarget;
  if (target == kTargetNone) target = kTargetPrinter;
  runMenu(txt::kMenuOutputTarget, target);
  if (target < kTargetPrinter || target > kTargetFile) return;
  printOutput.outputTarget = static_cast<int16_t>(target);

  int copies = std::clamp<int>(doc.header.copies, 1, kMaxCopies);
  if (!numberDialog(txt::kCopiesTitle, txt::kCopiesPrompt, kCopiesDigits, 1, kMaxCopies, copies)) return;

  if (sequenceInTemplate()) {
    std::string text = printEngine.sequenceText;
    bool same = doc.header.sameSequenceOnCopies != 0;
    if (!runSequenceDialog(text, same)) {
      printOutput.abortState = -1;
      return;
    }
    // At least four characters, so that the number covers the whole "@SEQ": "7" becomes "7" and
    // three blanks.
    text.resize(std::max<size_t>(4, text.size()), ' ');
    printEngine.sequenceText = text;
    const int16_t sameFlag = same ? -1 : 0;
    if (doc.header.sameSequenceOnCopies != sameFlag) {
      doc.header.sameSequenceOnCopies = sameFlag;
      doc.modified = true;
    }
    // Equal numbers only mean something on copies printed one after another.
    if (same && doc.header.copiesTogether == 0) {
      doc.header.copiesTogether = -1;
      doc.modified = true;
    }
  }

  printRun(copies);
  drawMainScreen();
  drawDocumentScreen();
}

void printTestLabel() {
  const int16_t savedTarget = printOutput.outputTarget;
  const int savedCopies = printEngine.runCopies;
  const bool savedTogether = printEngine.runCopiesTogether;
  printOutput.outputTarget = kTargetPrinter;
  printEngine.runCopies = 1;
  printEngine.runCopiesTogether = true;

  const int printLines = clampedPrintLines();
  // The test label is the template with "+" for its blanks, put into currentLabel because
  // printLabel(0) prints what stands there.
  for (int i = 1; i <= printLines && i <= static_cast<int>(doc.currentLabel.size()); ++i) {
    std::string line = i <= static_cast<int>(doc.labelTemplate.size()) ? doc.labelTemplate[i - 1] : "";
    std::replace(line.begin(), line.end(), ' ', '+');
    doc.currentLabel[i - 1] = line;
  }
  resetLabelRow();
  startReportPass();  // a report's test row starts a page
  if (doc.header.printKind == 0) {
    // One full row: the last label of it sends the row.
    for (int k = 1; k <= std::max<int>(1, doc.layout.labelsAcross); ++k) printLabel(0);
  } else {
    printLabel(0);
  }

  printOutput.outputTarget = savedTarget;
  printEngine.runCopies = savedCopies;
  printEngine.runCopiesTogether = savedTogether;
  // Removes the test text from currentLabel; the label on the screen is then fetched again when
  // there is one.
  resetLabelToTemplate();
  const int current = docScreen.currentLabel;
  if (current >= 1 && current <= labelCount()) fetchLabel(current);
  endPrintJob();
}

bool printerControl(int k) {
  std::string bytes;
  bool endLine = false;
  if (k == key::altLetter('P') || k == key::altLetter('F')) {
    bytes = "\x0C";
  } else if (k == key::altLetter('L')) {
    endLine = true;
  } else if (k == key::altLetter('C')) {
    const std::string name = pickPrinterCommand();
    const int command = name.empty() ? 0 : findPrinterCommand(name);
    if (command == 0) return false;
    bytes = printerCommandBytes(command);
  } else {
    return false;
  }
  // The target the user chose for print runs stays their default.
  const int16_t savedTarget = printOutput.outputTarget;
  const int16_t savedAbort = printOutput.abortState;
  printOutput.outputTarget = kTargetPrinter;
  // Cleared so that the result below speaks of this output alone; the earlier state is put back
  // afterwards.
  printOutput.abortState = 0;
  emitLine(bytes, endLine);
  const bool sent = printOutput.abortState == 0;
  printOutput.outputTarget = savedTarget;
  printOutput.abortState = savedAbort;
  endPrintJob();
  return sent;
}


char printKindLetter() {
  switch (doc.header.printKind) {
    case 1:
      return 'E';
    case 2:
      return 'R';
    default:
      return 'L';
  }
}

void printMenu() {
  int& selection = printEngine.menuSelection;
  for (;;) {
    runMenu(txt::kMenuPrint, selection);
    if (selection < 1 || selection > kPrintMenuItems) return;
    // printMarkedLabels leaves -1 here when its sequence dialog is cancelled, so a new choice
    // starts from a cleared state.
    printOutput.abortState = 0;
    switch (selection) {
      case 1: markLabelsMenu(); break;
      case 2: toggleCurrentMark(); break;
      case 3: printMarkedLabels(); break;
      case 4: printTestLabel(); break;
      case 5: editCurrentLabel(); break;
      case 6: printKindsMenu(); break;
    }
  }
}

}  // namespace vlr

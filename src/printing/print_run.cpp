// The print run: the questions before it, the passes over the marked
// labels, one label prepared and joined to its row, the rows sent line by
// line, and the alignment test.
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
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/printer_port.h"
#include "platform/text.h"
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

namespace vlr {

namespace {

constexpr uint8_t kHardBlank = 255;
constexpr int kCopiesDigits = 4;
constexpr int kNormalAttr = 7;
constexpr int kSequenceHelpTopic = 18;

// Fields of the sequence dialog 457.
constexpr int kSeqFieldText = 1;
constexpr int kSeqFieldSame = 2;
constexpr int kSeqFieldOk = 3;
constexpr int kSeqFieldHelp = 5;
constexpr int kSeqFieldCount = 5;

bool sequenceInTemplate() { return doc.layout.sequencePosition != 0; }

// Writes the sequence number into the recorded places and counts it on.
void writeSequenceNumber(LabelLines& lines) {
  if (!sequenceInTemplate()) return;
  writeSequence(lines, printEngine.sequencePlaces, printEngine.sequenceText);
  incrementSequence(printEngine.sequenceText);
}



// Working storage of the print path, kept from label to label so that
// printing does no heap work once the first labels have been through.
struct PrintScratch {
  std::string line;        // a line being expanded
  LabelLines unexpanded;   // the label before its commands were replaced
  LabelLines numbered;     // one copy's lines with its sequence number
  std::vector<bool> hasPlace;
};
PrintScratch scratch;

void copyLines(const LabelLines& from, LabelLines& to) {
  to.resize(from.size());
  for (size_t i = 0; i < from.size(); ++i) to[i].assign(from[i]);
}

// Replaces the bracketed command names of a line, in its own storage.
void expandCommandsIn(std::string& line) {
  if (line.find('[') == std::string::npos) return;
  expandPrinterCommandsInto(line, printOutput.outputTarget == kTargetPrinter, scratch.line);
  line.swap(scratch.line);
}

// The output step of print kind 0: the label joins the current row.
void addToRow(const LabelLines& lines, int printLines) {
  printEngine.labelsInRow += 1;
  const bool first = printEngine.labelsInRow == 1;
  // The last label of a row ends its lines: their trailing blanks would
  // only be cut off again when the line is sent.
  const bool last = printEngine.labelsInRow >= doc.layout.labelsAcross;
  const size_t gap = static_cast<size_t>(std::max<int>(0, doc.layout.acrossGap));
  if (static_cast<int>(printEngine.rowBuffer.size()) < printLines) printEngine.rowBuffer.resize(printLines);
  for (int i = 1; i <= printLines; ++i) {
    std::string& row = printEngine.rowBuffer[i - 1];
    if (!first) row.append(gap, ' ');
    const std::string& line = lines[i - 1];
    row.append(line, 0, last ? line.find_last_not_of(' ') + 1 : std::string::npos);
  }
  if (printEngine.labelsInRow >= doc.layout.labelsAcross) flushLabelRow();
}

// Sequence dialog 457: the number text and "same number on all copies".
bool runSequenceDialog(std::string& text, bool& sameOnCopies) {
  Dialog d;
  buildDialog(d, txt::kSequenceDialog, kSeqFieldCount);
  DialogField& entry = d.field(kSeqFieldText);
  setFieldText(d, kSeqFieldText, rightTrim(text).substr(0, std::max(1, entry.width)));
  d.field(kSeqFieldSame).state = sameOnCopies ? -1 : 0;
  d.defaultButton = kSeqFieldOk;
  const HelpContextScope help(kSequenceHelpTopic);
  openDialog(d);
  int answer;
  for (;;) {
    answer = runDialog(d);
    if (answer != kSeqFieldHelp) break;
    openHelpOn(kSequenceHelpTopic);
  }
  const bool ok = answer == kSeqFieldOk || answer == 0;
  if (ok) {
    text = rightTrim(d.field(kSeqFieldText).text);
    sameOnCopies = d.field(kSeqFieldSame).state != 0;
  }
  closeDialog(d);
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

  printPasses(copies);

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
  endPrintAction();  // a piped printer gets one job per run, judged at its end
  restoreRect(statusLine, 25, 1, 25, 80);
}

void printPasses(int copies) {
  resetLabelRow();
  const bool reports = doc.header.printKind == 2;
  // Each label's own number of copies is printed together, a report's as
  // that many rows.
  const bool ownCopies = static_cast<bool>(printEngine.copiesOfLabel);
  const bool asPasses = !ownCopies && (doc.header.copiesTogether == 0 || reports);
  printEngine.runCopies = copies;
  printEngine.runCopiesTogether = !asPasses && !reports;
  const int passes = asPasses ? copies : 1;
  const int count = labelCount();
  for (int pass = 1; pass <= passes; ++pass) {
    printEngine.passNumber = pass;
    printOutput.abortState = 0;
    startReportPass();
    for (int n = 1; n <= count; ++n) {
      if (!isLabelMarked(n)) continue;
      if (ownCopies) {
        const int own = std::clamp(printEngine.copiesOfLabel(n), 0, kMaxCopies);
        printEngine.runCopies = own;
        for (int row = 1; row <= (reports ? own : std::min(own, 1)) && printOutput.abortState == 0; ++row)
          printLabel(n);
      } else {
        printLabel(n);
      }
      if (printOutput.abortState != 0) break;
    }
    if (printOutput.outputTarget == kTargetPrinter && reports) emitLine("\x0C", false);
    if (printOutput.abortState != 0) break;
  }
  flushLabelRow();
}

// ---- rows ----

void resetLabelRow() {
  const int count = std::max(0, lineCount());
  printEngine.rowBuffer.resize(static_cast<size_t>(count));
  for (std::string& row : printEngine.rowBuffer) row.assign(static_cast<size_t>(std::max<int>(0, doc.layout.leftMargin)), ' ');
  printEngine.labelsInRow = 0;
}

void flushLabelRow() {
  if (printEngine.labelsInRow == 0) return;
  const int printLines = std::min<int>(printedLineCount(), static_cast<int>(printEngine.rowBuffer.size()));
  bool stopped = false;
  for (int i = 1; i <= printLines; ++i) {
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

// ---- one label ----

int printedLineCount() { return std::clamp<int>(doc.layout.printLines, 0, std::max(0, lineCount())); }

void prepareLabelLines(const LabelLines& label, LabelLines& work) {
  const int count = std::max(0, lineCount());
  const int width = lineWidth();
  const int printLines = printedLineCount();
  const size_t have = label.size();
  work.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < work.size(); ++i) {
    if (i < have)
      work[i].assign(label[i]);
    else
      work[i].assign(static_cast<size_t>(std::max(width, 0)), ' ');
  }

  for (int i = 1; i <= printLines; ++i) {
    std::string& line = work[i - 1];
    expandDateTimeIn(line);  // looks for an "@" first
    if (line.find(static_cast<char>(kHardBlank)) != std::string::npos)
      std::replace(line.begin(), line.end(), static_cast<char>(kHardBlank), ' ');
    int w = width;
    while (w >= 1 && w <= static_cast<int>(line.size()) && line[w - 1] == '^') --w;
    if (w < width && w < static_cast<int>(line.size())) line.resize(w);
    if (doc.header.upperCase != 0)
      for (char& c : line) c = upperAscii(c);
  }
}

void arrangeLabelLines(LabelLines& work) {
  const int printLines = printedLineCount();
  if (doc.header.squeezeBlankLines != 0) squeezeBlankLines(work, printLines);
  alignLines(work, printLines, lineWidth(), doc.header.printMode);
}

void printLabel(int n) {
  if (n != 0) fetchLabel(n);
  const int count = std::max(0, lineCount());
  const int printLines = printedLineCount();
  LabelLines& work = printEngine.workLines;
  prepareLabelLines(doc.currentLabel, work);

  printOutput.abortState = 0;
  const int kind = doc.header.printKind;
  if (kind == 2) {
    printReportRow(n);
    return;
  }
  const bool envelope = kind == 1;

  arrangeLabelLines(work);
  if (printOutput.outputTarget == kTargetPrinter)
    insertTypefaceMarks(work, doc.marks, lineCount(), MarkText::commandBytes);
  // Without a sequence number in the template no "@SEQ" is numbered.
  if (sequenceInTemplate())
    findSequencePlacesInto(work, count, printEngine.sequencePlaces);
  else
    printEngine.sequencePlaces.clear();
  const bool sameNumber = doc.header.sameSequenceOnCopies != 0;
  if (sameNumber) writeSequenceNumber(work);

  // The sequence number of each copy is written before the bracketed
  // command names are replaced, so the recorded columns stay right even
  // when a command name stands in front of "@SEQ" on the same line.
  const bool numberEachCopy = !sameNumber && sequenceInTemplate();
  // Lines that carry the number of each copy (a label without "@SEQ" still
  // counts the number on).
  const bool numberedLines = numberEachCopy && !printEngine.sequencePlaces.empty();
  if (numberedLines) {
    scratch.hasPlace.assign(static_cast<size_t>(count), false);
    copyLines(work, scratch.unexpanded);
    for (const SequencePlace& p : printEngine.sequencePlaces) scratch.hasPlace[p.line - 1] = true;
  }
  for (int i = 1; i <= printLines; ++i) expandCommandsIn(work[i - 1]);

  const int copies = printEngine.runCopiesTogether ? printEngine.runCopies : 1;
  for (int c = 1; c <= copies; ++c) {
    if (numberedLines) {
      copyLines(scratch.unexpanded, scratch.numbered);
      writeSequenceNumber(scratch.numbered);
      for (int i = 1; i <= printLines; ++i) {
        if (!scratch.hasPlace[i - 1]) continue;
        work[i - 1].swap(scratch.numbered[i - 1]);
        expandCommandsIn(work[i - 1]);
      }
    } else if (numberEachCopy) {
      incrementSequence(printEngine.sequenceText);
    }
    const int copyNumber = printEngine.runCopiesTogether ? c : printEngine.passNumber;
    if (envelope) {
      printEnvelope(n, copyNumber);
    } else {
      if (n != 0) {
        showPrintStatus(n, copyNumber);
        if (printHooks.statusShown) printHooks.statusShown(printStatusText(n, copyNumber));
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

  const int printLines = printedLineCount();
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
  fetchCurrentLabel();
  endPrintAction();
}

}  // namespace vlr

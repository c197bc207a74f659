// The print engine: turns the marked labels of the open document into lines
// for the printer, the screen preview or a text file. One label at a time is
// prepared (keywords, upper case, squeezing, alignment, typeface commands,
// sequence numbers, bracketed command names) and joins the current row of
// labels across; a full row goes out line by line through emitLine.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_lines.h"
#include "printing/print_output.h"

namespace vlr {

constexpr int kMaxCopies = 9999;  // copies of a run (the copies dialog's limit)

// Run state of the print engine; lives between runs (the row buffers and the
// sequence number are kept, as the user expects the number to go on).
struct PrintEngineState {
  std::string sequenceText = "0001";  // at least 4 characters
  int passNumber = 0;
  int labelsInRow = 0;
  LabelLines rowBuffer;               // one string per printed line
  // The copies of the run in progress and whether they are printed together
  // (one label several times in a row) rather than as passes.
  int runCopies = 1;
  bool runCopiesTogether = false;
  // The prepared lines of the label being printed (lineCount lines), for the
  // envelope and report output steps (print_kind_output.h).
  LabelLines workLines;
  std::vector<SequencePlace> sequencePlaces;
  int menuSelection = 3;  // the print menu's highlighted entry
  // Set for a run in which every label has its own number of copies (the
  // command line's --copies-field): label n -> its copies, 0 none.
  std::function<int(int label)> copiesOfLabel;
};

extern PrintEngineState printEngine;
void resetPrintEngine();

// Test seams of the print engine.
struct PrintEngineHooks {
  // Replaces the file-name dialog (tests): true with the name chosen, false
  // on cancel.
  std::function<bool(std::string& name)> askFileName;
  // Watches the status line of each label printed (tests, automation).
  std::function<void(const std::string& status)> statusShown;
};
extern PrintEngineHooks printHooks;

// ---- the run ----

// Print menu (menu 6): marking, toggling, printing, the alignment test,
// editing and the print kinds. Called by the document loop.
void printMenu();
// The whole print run of the marked labels.
void printMarkedLabels();
// The run once its questions are answered (outputTarget, the copies and the
// sequence number settled): the preview or the output file (whose name is
// asked), the passes, the final row, the closing wait or file close.
void printRun(int copies);
// The passes over the marked labels and the last row, to the target made
// ready (the printer, or the output file open): the part of printRun
// between its questions and its end. With copiesOfLabel set there is one
// pass, and each label prints its own copies together.
void printPasses(int copies);
// Prepares label n (0: currentLabel as it is) and emits it as the copies
// rule says.
void printLabel(int n);
// The lines a label prints: printLines, limited to 0..lineCount.
int printedLineCount();
// The first steps of printing a label, for every print kind: work := the
// label's lines, lineCount of them (missing ones blanks of the width); of
// lines 1..printedLineCount "@DATE" and "@TIME" filled in, fixed blanks
// made blanks, trailing "^" cut off and, when the document asks, letters
// made upper case. (work keeps its storage from label to label.)
void prepareLabelLines(const LabelLines& label, LabelLines& work);
// The next steps of labels and envelopes (reports print the lines as they
// are): blank lines squeezed out when the document asks, the lines aligned
// by its print mode.
void arrangeLabelLines(LabelLines& work);
void resetLabelRow();
void flushLabelRow();
// The alignment test label: the template with its blanks shown as "+".
void printTestLabel();
// The letter menu 6's title shows for the print kind: L, E or R.
char printKindLetter();

// The printer keys of every menu, straight to the printer: Alt-P and Alt-F
// a form feed (no line end), Alt-L an empty line, Alt-C a command the user
// picks. True when it was sent (the menu bar then flashes the status line).
bool printerControl(int key);

}  // namespace vlr

/*
 * Lets the user pick the print kind of the document, reach that kind's settings and the printer
 * functions, and look at the current label before printing. A changed kind goes into the document
 * header and marks the document as modified; the menus then branch on it. For the view, the label
 * is fetched into the shared doc.currentLabel, turned into finished lines with the spans of their
 * typeface marks, and the old contents are put back before the window opens. From then on the view
 * works on its own copy of the lines.
 */
#include "printing/print_kinds.h"

#include "printing/layout_menu.h"

#include <algorithm>

#include "labels/document_screen.h"
#include "labels/label_box.h"
#include "labels/label_document.h"
#include "labels/typeface_marks.h"
#include "platform/console.h"
#include "platform/text.h"
#include "platform/video.h"
#include "printing/command_files.h"
#include "printing/print_engine.h"
#include "printing/print_settings.h"
#include "printing/printing_texts.h"
#include "printing/settings_dialogs.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

constexpr int kViewInterior = 78;  // the widest window: frame columns 1 and 80
constexpr int kViewStep = 8;    // columns per Left or Right

// The printed kinds of menu 14's first three entries.
constexpr int kKindLabels = 0, kKindEnvelopes = 1, kKindReports = 2;

void setPrintKind(int kind) {
  // Choosing the kind already in use leaves the document unmodified.
  if (doc.header.printKind == kind) return;
  doc.header.printKind = static_cast<int16_t>(kind);
  doc.modified = true;  // the print kind is saved with the document
}

// Menu 22 for envelopes or reports, one choice.
void settingsFileMenu(int kind) {
  // A reference into the print settings, so the next menu starts at the last choice; envelopes and
  // reports share this one value.
  int& selection = printSettings.settingsFileSelection;
  runMenu(txt::kMenuSettingsFile, selection);
  switch (selection) {
    case kSettingsFileLoad: loadPrintKindSettings(kind); break;
    case kSettingsFileEdit:
    case kSettingsFileNew:
      if (kind == kKindEnvelopes)
        envelopeSettings(selection == kSettingsFileNew);
      else
        reportSettings(selection == kSettingsFileNew);
      break;
    default: break;
  }
}

}  // namespace

void fetchCurrentLabel() {
  resetLabelToTemplate();
  // The template is already in place here, so a number outside 1..labelCount() simply leaves it
  // there. In a document without labels even number 1 is out of range.
  const int current = docScreen.currentLabel;
  if (current >= 1 && current <= labelCount()) fetchLabel(current);
}

void printKindsMenu() {
  // Kinds 0..2 correspond to entries 1..3. The value is a local copy, so choosing the view or the
  // printer functions does not change the kind.
  int selection = doc.header.printKind + 1;  // the kind in use
  runMenu(txt::kMenuPrintKinds, selection);
  switch (selection) {
    case 1: setPrintKind(kKindLabels); break;
    case 2:
      // The kind is set before the settings menu runs, so it stays chosen even when that menu is
      // left without a choice.
      setPrintKind(kKindEnvelopes);
      settingsFileMenu(kKindEnvelopes);
      break;
    case 3:
      setPrintKind(kKindReports);
      settingsFileMenu(kKindReports);
      break;
    case 4: displayLabel(); break;
    case 5: printerFunctions(); break;
    default: break;
  }
}

void printerFunctions() {
  // Also a reference: the loop reopens the menu at the entry just used, and a value outside 1..6
  // leaves it.
  int& selection = printSettings.functionsSelection;
  for (;;) {
    runMenu(txt::kMenuPrinterFunctions, selection);
    switch (selection) {
      case 1: displayLabel(); break;
      case 2: printDesignWithMarks(); break;
      case 3:
        if (printerControl(key::altLetter('C'))) flashStatusLine();
        break;
      case 4: commandFiles(); break;
      case 5:
        if (printerControl(key::altLetter('L'))) flashStatusLine();
        break;
      case 6:
        if (printerControl(key::altLetter('F'))) flashStatusLine();
        break;
      default: return;
    }
  }
}

std::vector<PrintViewLine> printViewLines() {
  // The loop below indexes work up to this count without a check, so the prepared label must hold
  // at least that many lines.
  const int printLines = printedLineCount();
  LabelLines work;
  prepareLabelLines(doc.currentLabel, work);
  const bool report = doc.header.printKind == kKindReports;
  if (!report) {
    arrangeLabelLines(work);
    // The places are searched after squeezing and aligning, because both move the text and would
    // make earlier line and column numbers wrong. The sequence text is only read, so viewing a
    // label uses up no number.
    if (doc.layout.sequencePosition != 0)
      writeSequence(work, findSequencePlaces(work, std::max(0, lineCount())), printEngine.sequenceText);
  }
  std::vector<PrintViewLine> view;
  for (int i = 1; i <= printLines; ++i) {
    PrintViewLine v;
    if (report) {
      v.text = work[static_cast<size_t>(i - 1)];
    } else {
      // Reports print no typeface commands; labels and envelopes do.
      const ComposedLine composed = composeLine(work[static_cast<size_t>(i - 1)], doc.marks, i);
      v.text = composed.text;
      // Items with mark 0 get no span; the others are recorded by their offset in the composed
      // text, which the view later highlights.
      for (const ComposedItem& item : composed.items)
        if (item.mark != 0) v.marks.emplace_back(item.offset, item.length);
    }
    view.push_back(std::move(v));
  }
  return view;
}

void displayLabel() {
  // Fetching overwrites doc.currentLabel, which may hold a label being worked on, so its contents
  // are kept and put back as soon as the lines are built.
  const std::vector<std::string> saved = doc.currentLabel;
  fetchCurrentLabel();
  const std::vector<PrintViewLine> lines = printViewLines();
  doc.currentLabel = saved;

  const int total = static_cast<int>(lines.size());
  // At least one row is shown, even for a label without printed lines; that row has no line behind
  // it and is painted blank.
  const int shown = std::clamp(total, 1, kBoxMaxLines);
  const std::string title = getText(txt::kPrintViewTitle);
  // As wide as the widest line (at least the label's width and room for the
  // title), centred; wider lines move with Left and Right.
  int widest = std::max<int>(lineWidth(), static_cast<int>(title.size()) + 4);
  for (const PrintViewLine& l : lines) widest = std::max(widest, static_cast<int>(l.text.size()));
  const int interior = std::min(widest, kViewInterior);
  const int maxTop = std::max(0, total - shown);
  // The furthest shift still fills the window. With a widest line of 100 the interior is 78 and
  // the limit 22, so Right moves to 8, 16 and then 22.
  const int maxShift = std::max(0, widest - interior);

  WindowRecord r;
  r.row = kWorkTop + (kWorkBottom - kWorkTop + 1 - (shown + 2)) / 2;
  // The frame adds two columns, while width and height hold the distance from the first to the
  // last one. On an 80-column screen an interior of 78 gives column 1 and width 79, ending at
  // column 80.
  r.col = 1 + (kScreenCols - (interior + 2)) / 2;
  r.width = interior + 1;
  r.height = shown + 1;
  r.frame = 1;
  r.bodyAttr = colourOf(kColEditor);
  r.title = title;
  const int handle = openWindow(r);
  // Leaving here needs no cleanup: the label is already restored and the status line is still
  // untouched.
  if (handle == 0) return;
  std::vector<uint16_t> status;
  saveRect(status, kScreenRows, 1, kScreenRows, kScreenCols);
  showStatus(getText(txt::kPrintViewHint));
  const HelpContextScope help(txt::kHelpPrintView);
  const int attr = r.bodyAttr, markAttr = colourOf(kColEditorBright);

  int top = 0, shift = 0;
  for (;;) {
    mouseHide();
    for (int i = 0; i < shown; ++i) {
      const int row = r.row + 1 + i;
      std::string text;
      const PrintViewLine* line = top + i < total ? &lines[static_cast<size_t>(top + i)] : nullptr;
      // A line that ends left of the shift stays empty; the test also keeps substr from starting
      // beyond the end.
      if (line && shift < static_cast<int>(line->text.size())) text = line->text.substr(static_cast<size_t>(shift));
      // Cuts or pads to exactly the interior, so nothing of the previous position remains on the
      // row.
      text.resize(static_cast<size_t>(interior), ' ');
      printAt(row, r.col + 1, text, attr);
      if (!line) continue;
      for (const auto& [offset, length] : line->marks) {
        // Clips the mark to the visible columns, with to as the first column behind it. A mark at
        // offset 10 of length 6 under shift 12 gives 12 to 16, which colours the first four
        // columns of the interior.
        const int from = std::max(offset, shift), to = std::min(offset + length, shift + interior);
        if (from < to) paintAttr(row, r.col + 1 + from - shift, row, r.col + to - shift, markAttr);
      }
    }
    mouseShow();
    screen.helpContext = txt::kHelpPrintView;
    const InputEvent input = waitForKeyOrClick();
    const int k = input.key;
    if (k == key::kUp) top = std::max(0, top - 1);
    else if (k == key::kDown) top = std::min(maxTop, top + 1);
    else if (k == key::kPgUp) top = std::max(0, top - shown);
    else if (k == key::kPgDn) top = std::min(maxTop, top + shown);
    else if (k == key::kHome) top = shift = 0;
    else if (k == key::kEnd) top = maxTop;
    else if (k == key::kLeft) shift = std::max(0, shift - kViewStep);
    else if (k == key::kRight) shift = std::min(maxShift, shift + kViewStep);
    else break;  // any other key, or a click, closes the view
  }
  restoreRect(status, kScreenRows, 1, kScreenRows, kScreenCols);
  closeWindow(handle);
}

}  // namespace vlr

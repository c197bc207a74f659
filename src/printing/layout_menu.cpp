/*
 * Edits a label design and carries stored labels over to the changed design. documentLayout sends
 * an unlinked document with labels through refitLabels; both rely on layoutSession to judge
 * afterwards whether anything changed. The menu actions edit doc in place and borrow
 * doc.currentLabel for display and test prints, so it is set back to the template after them.
 * Refitting therefore needs copies of the old layout and template taken before the menu opens;
 * refitStore then rebuilds doc.store with their help or puts the old store back.
 */
#include "printing/layout_menu.h"

#include <algorithm>

#include "labels/document_screen.h"
#include "labels/label_box.h"
#include "labels/label_editor.h"
#include "labels/label_file.h"
#include "platform/printer_port.h"
#include "platform/text.h"
#include "printing/format_library.h"
#include "printing/layout_dialog.h"
#include "printing/print_engine.h"
#include "printing/print_output.h"
#include "printing/printing_texts.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

constexpr char kFixedBlank = '\xFF';
constexpr char kFixedBlankShown = '~';

enum LayoutMenuItem : int { kItemLayout = 1, kItemTemplate, kItemTestPrints, kItemPattern, kItemPrinterSetup };
enum TestPrintItem : int { kItemTestLabel = 1, kItemDesign = 2 };

// Gives exactly width characters, cut or padded with blanks. A negative width counts as 0, since
// casting it straight to size_t would give a huge length.
std::string fitted(std::string_view line, int width) {
  std::string s(line.substr(0, std::min<size_t>(line.size(), static_cast<size_t>(std::max(width, 0)))));
  s.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  return s;
}

void changeLayout() {
  // Both old values are needed: the count to undo the 0 that a cancelled dialog leaves, and the
  // pair to plan the capacity again only when the size really differs.
  const int16_t previousCount = doc.layout.lineCount;
  const int16_t previousWidth = doc.layout.lineWidth;
  editLayout(doc.layout);
  if (doc.layout.lineCount == 0) {
    doc.layout.lineCount = previousCount;
    return;
  }
  // The store is sized for the label. A document's stored labels are moved
  // into a store of the new size when they are refitted (refitLabels).
  const bool resized = doc.layout.lineCount != previousCount || doc.layout.lineWidth != previousWidth;
  if (resized && !isLinked() && labelCount() == 0) planCapacity();
}

// The two conversions must enclose editTemplate, and currentLabel is copied only after the way
// back, so it holds real fixed blanks. A "~" typed in the editor ends up as a fixed blank too.
void editTemplateText() {
  showStatus(getText(txt::kTemplateStatus));
  fixedBlanksToTildes(doc.labelTemplate);
  const bool changed = editTemplate();
  tildesToFixedBlanks(doc.labelTemplate);
  clearStatus();
  if (changed) formats.formatModified = true;
  doc.currentLabel = doc.labelTemplate;
}

void testPrints() {
  int selection = kItemTestLabel;
  runMenu(txt::kMenuTestPrints, selection);
  // A selection that matches neither item prints nothing; the template is put back in currentLabel
  // either way.
  if (selection == kItemTestLabel) printTestLabel();
  if (selection == kItemDesign) printDesignWithMarks();
  doc.currentLabel = doc.labelTemplate;
}

void showTestPattern() {
  doc.currentLabel = testPattern(doc.labelTemplate);
  showLabelInBox(1);
  showStatus(getText(txt::kPatternStatus));
  waitForKeyOrRelease();
  clearStatus();
  doc.currentLabel = doc.labelTemplate;
}

// The layout menu from a clean formatModified; true when the layout, marks
// or template came out different.
bool layoutSession() {
  // The image comparison catches differences that leave formatModified unset. Clearing the flag
  // first lets refitLabels read it afterwards as the result of this session alone.
  const std::string before = layoutImage();
  formats.formatModified = false;
  layoutMenu();
  return formats.formatModified || layoutImage() != before;
}

// Puts every stored label, refitted, into a store planned for the new size.
// False, with the store as it was, when they would not all fit.
bool refitStore(const LabelLayout& oldLayout, const std::vector<std::string>& oldTemplate) {
  // All labels are read and packed for the new size while doc.store still holds the old ones; only
  // then is the store replaced. Entries are numbered from 1, so the vectors have count + 1
  // elements and element 0 stays unused.
  const int count = labelCount();
  std::vector<std::string> packed(static_cast<size_t>(count) + 1);
  std::vector<int> slots(static_cast<size_t>(count) + 1);
  std::vector<bool> marked(static_cast<size_t>(count) + 1);
  int blocks = 0;
  for (int k = 1; k <= count; ++k) {
    showStatus(getTextWith(txt::kRefitStatus, std::to_string(k)));
    const std::string_view text = packedTextOfEntry(k);
    // An entry without packed text becomes a copy of the new template. The others are unpacked
    // with the old size passed in, because doc.layout already holds the new one.
    const std::vector<std::string> lines =
        text.empty() ? doc.labelTemplate
                     : refitLabel(unpackLabel(text, oldLayout.lineCount, oldLayout.lineWidth), oldTemplate,
                                  doc.labelTemplate, lineCount(), lineWidth());
    packed[static_cast<size_t>(k)] = packLabel(lines, lineCount());
    blocks += static_cast<int>(packed[static_cast<size_t>(k)].size() / kBlockSize);
    slots[static_cast<size_t>(k)] = labelSlot(k);
    marked[static_cast<size_t>(k)] = isLabelMarked(k);
  }
  clearStatus();

  // The store, nextBlock and markedCount belong together and are put back together on failure. The
  // layout, marks and template are left for the caller to restore.
  LabelStore oldStore = std::move(doc.store);
  const int16_t oldNextBlock = doc.header.nextBlock;
  const int oldMarkedCount = doc.markedCount;
  planCapacity();
  // Entries and blocks are separate limits. 100 labels of 3 blocks each need a capacity of at
  // least 100 and a storeEnd() of at least 300.
  if (doc.store.capacity < count || blocks > storeEnd()) {
    doc.store = std::move(oldStore);
    doc.header.nextBlock = oldNextBlock;
    doc.markedCount = oldMarkedCount;
    return false;
  }
  // Writing starts over at block 1. Each label gets its former slot back before storeLabel runs,
  // and the marks follow once all labels are stored, with markedCount restarted from 0.
  doc.header.nextBlock = 1;
  doc.markedCount = 0;
  for (int k = 1; k <= count; ++k) {
    labelSlot(k) = slots[static_cast<size_t>(k)];
    doc.currentLabel = unpackLabel(packed[static_cast<size_t>(k)], lineCount(), lineWidth());
    storeLabel(k);
  }
  for (int n = 1; n <= count; ++n)
    if (marked[static_cast<size_t>(n)]) setLabelMarked(n, true);
  doc.currentLabel = doc.labelTemplate;
  return true;
}

}  // namespace

void showLayoutDesign() {
  drawMainScreen();
  drawLabelBox();
  showLabelInBox(1);
}

void layoutMenu() {
  int selection = kItemLayout;
  doc.currentLabel = doc.labelTemplate;
  while (true) {
    // Redrawn in every round, so a changed size or template shows as soon as an action returns.
    showLayoutDesign();
    runMenu(txt::kMenuLayout, selection);
    switch (selection) {
      case kItemLayout: changeLayout(); break;
      case kItemTemplate: editTemplateText(); break;
      case kItemTestPrints: testPrints(); break;
      case kItemPattern: showTestPattern(); break;
      case kItemPrinterSetup: runFeature(formatHooks.printerSetup); break;
      default:  // Esc, F10 or Return
        doc.currentLabel = doc.labelTemplate;
        return;
    }
  }
}

void documentLayout() {
  if (!isLinked() && labelCount() > 0) {
    refitLabels();
    return;
  }
  if (layoutSession()) doc.modified = true;
}

void refitLabels() {
  const std::string question = getText(txt::kAskRefit) + "|" + getText(txt::kAskRefitGoOn);
  if (askFormatQuestion(question, txt::kHelpRefit) != 1) return;
  // The session edits doc in place, so the copies must come first. fitLines brings the old
  // template to the old count and width, the same size at which the stored labels are unpacked, so
  // that both can be compared cell by cell.
  const LabelLayout oldLayout = doc.layout;
  const std::vector<TypefaceMark> oldMarks = doc.marks;
  std::vector<std::string> oldTemplate = doc.labelTemplate;
  fitLines(oldTemplate, oldLayout.lineCount, oldLayout.lineWidth);
  if (!layoutSession()) return;
  // Only formatModified triggers the rewrite; a session where just the layout image differs leaves
  // the stored labels alone.
  if (formats.formatModified && !isLinked() && !refitStore(oldLayout, oldTemplate)) {
    doc.layout = oldLayout;
    doc.marks = oldMarks;
    doc.labelTemplate = oldTemplate;
    doc.currentLabel = oldTemplate;
    showMessage(msg::kMsgLabelsDoNotFit, 0);
  }
  // Also after the old layout came back: F9 in the layout menu may have
  // saved the new one, so the document is offered for saving again.
  doc.modified = true;
}

bool templateLineChanged(std::string_view oldLine, std::string_view newLine) {
  // Trailing blanks do not matter: "AB" and "AB  " count as the same line, while " AB" differs.
  return oldLine.substr(0, trimmedLength(oldLine)) != newLine.substr(0, trimmedLength(newLine));
}

// Fixed text of the new template wins over the label's character in the same cell. With width 10,
// old template "Name:", label "Name: Bob" and new template "Nom:", cells 1 to 4 stay "Nom:", the
// colon in cell 5 equals the old template and becomes a blank, and "Bob" keeps cells 7 to 9.
std::string refitLine(std::string_view oldLabel, std::string_view oldTemplate, std::string_view newTemplate,
                      int lineWidth) {
  std::string line = fitted(newTemplate, lineWidth);
  const int last = std::min(lineWidth, static_cast<int>(std::max(oldLabel.size(), trimmedLength(oldTemplate))));
  for (int c = 1; c <= last; ++c) {
    const size_t at = static_cast<size_t>(c - 1);
    if (line[at] != ' ') continue;
    char ch = at < oldLabel.size() ? oldLabel[at] : ' ';
    if (at < oldTemplate.size() && ch == oldTemplate[at]) ch = ' ';  // the old fixed text
    line[at] = ch;
  }
  return line;
}

std::vector<std::string> refitLabel(const std::vector<std::string>& oldLabel,
                                    const std::vector<std::string>& oldTemplate,
                                    const std::vector<std::string>& newTemplate, int lineCount, int lineWidth) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < static_cast<size_t>(std::max(lineCount, 0)); ++i) {
    const std::string_view newLine = i < newTemplate.size() ? std::string_view(newTemplate[i]) : std::string_view();
    const std::string_view oldLine = i < oldTemplate.size() ? std::string_view(oldTemplate[i]) : std::string_view();
    if (i >= oldLabel.size())
      lines.push_back(fitted(newLine, lineWidth));
    else if (templateLineChanged(oldLine, newLine))
      lines.push_back(refitLine(oldLabel[i], oldLine, newLine, lineWidth));
    else
      lines.push_back(fitted(oldLabel[i], lineWidth));
  }
  return lines;
}

std::vector<std::string> testPattern(const std::vector<std::string>& lines) {
  std::vector<std::string> pattern = lines;
  // Only ordinary blanks change; fixed blanks keep their byte and stay distinguishable.
  for (std::string& line : pattern) std::replace(line.begin(), line.end(), ' ', '+');
  return pattern;
}

std::vector<std::string> designWithMarks(const std::vector<std::string>& lines,
                                         const std::vector<TypefaceMark>& marks, int lineCount) {
  std::vector<std::string> out = lines;
  insertTypefaceMarks(out, marks, lineCount, MarkText::commandName);
  return out;
}

void printDesignWithMarks() {
  // The pattern is made before the marks go in, so a blank inside a command name is not turned
  // into "+".
  const std::vector<std::string> lines = designWithMarks(testPattern(doc.currentLabel), doc.marks, lineCount());
  const int16_t savedTarget = printOutput.outputTarget;
  printOutput.outputTarget = kTargetPrinter;
  printOutput.abortState = 0;
  const int printLines = std::clamp<int>(doc.layout.printLines, 0, static_cast<int>(lines.size()));
  for (int i = 0; i < printLines && printOutput.abortState == 0; ++i) {
    std::string line = lines[static_cast<size_t>(i)];
    // Fixed blanks print as gaps among the plus signs, which shows where they are.
    std::replace(line.begin(), line.end(), kFixedBlank, ' ');
    emitLine(line, true);
  }
  // Runs after an abort as well, and while the target is still the printer; the saved target comes
  // back last.
  endPrintAction();
  printOutput.outputTarget = savedTarget;
}

void fixedBlanksToTildes(std::vector<std::string>& lines) {
  for (std::string& line : lines) std::replace(line.begin(), line.end(), kFixedBlank, kFixedBlankShown);
}

void tildesToFixedBlanks(std::vector<std::string>& lines) {
  for (std::string& line : lines) std::replace(line.begin(), line.end(), kFixedBlankShown, kFixedBlank);
}

}  // namespace vlr

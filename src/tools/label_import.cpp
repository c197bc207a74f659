#include "tools/label_import.h"

#include <algorithm>
#include <string>

#include "labels/document_screen.h"
#include "labels/file_picker.h"
#include "labels/label_box.h"
#include "labels/label_document.h"
#include "labels/label_list.h"
#include "labels/labels_texts.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/text.h"
#include "screen/dialog.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "texts/text_overlay.h"
#include "tools/tool_dialogs.h"
#include "tools/tools_state.h"
#include "tools/tools_texts.h"

namespace vlr {

namespace {

// Labels added between two looks at the keyboard while the rest is
// imported without asking: a look costs a system call on a terminal.
constexpr int kLabelsPerKeyCheck = 16;

// Fields of dialog 540.
constexpr int kDelimitedFields = 6;
enum : int { kFieldSeparator = 1, kFieldRemoveQuotes = 3, kFieldOk = 4, kFieldHelp = 5 };

// Answers of the question after a label (buttons 399).
enum : int { kAnswerNext = 1, kAnswerRest = 2 };

}  // namespace

int readImportLabel(ImportSource& source, ImportKind kind, LabelLines& lines) {
  const ImportSettings& s = tools.import;
  int err = kErrPastEnd;
  switch (kind) {
    case ImportKind::plainText: err = readPlainLabel(source, lines); break;
    case ImportKind::delimited: err = readDelimitedLabel(source, s.delimited, lines); break;
    case ImportKind::fixedRecords: err = readFixedLabel(source, s.fixed, lines); break;
    case ImportKind::lineRecords: err = readLineRecordLabel(source, s.lines, lines); break;
  }
  return err;
}

int importFromSource(ImportSource& source, ImportKind kind, bool asking) {
  resetLabelToTemplate();
  const LabelLines blank = doc.currentLabel;
  // The template's fixed text is laid over every label, when it has any.
  const bool fixedText = std::any_of(blank.begin(), blank.end(),
                                     [](const std::string& line) { return line.find_first_not_of(' ') != std::string::npos; });
  LabelLines next = blank;
  int err = readImportLabel(source, kind, next);
  int added = 0;
  while (err == kOk) {
    if (fixedText) layTemplateOver(next, blank);
    doc.currentLabel = next;
    // A label that does not fit ends the import with the store's message;
    // the labels before it stay.
    if (!appendLabel(asking)) break;
    ++added;
    next = blank;
    // The next label is read first, so the question is never asked after
    // the last one.
    if ((err = readImportLabel(source, kind, next)) != kOk) break;
    if (asking) {
      const int answer = askNextLabel(labelCount(), txt::kButtonsImportStep, txt::kHelpImport);
      if (answer == kAnswerRest) {
        asking = false;
        if (!source.utf8) showStatus(getText(txt::kImportingStatus));
      } else if (answer != kAnswerNext) {
        break;
      }
    } else if (added % kLabelsPerKeyCheck == 0) {
      drawLabelStatusLine(labelCount());
      presentScreen();
      if (!askToGoOn(true)) break;
    }
  }
  if (err != kOk && err != kErrPastEnd) showMessage(err, 0);
  return added;
}

namespace {

// A definition that cannot cut a record is refused before anything is
// read; then the source is opened. Returns 0 or the error, shown.
int openImport(ImportKind kind, const std::string& path, ImportSource& source) {
  int err = 0;
  if (kind == ImportKind::fixedRecords && tools.import.fixed.recordLength <= 0)
    err = msg::kMsgNoRecordLength;
  else if (kind == ImportKind::lineRecords && tools.import.lines.linesPerRecord <= 0)
    err = msg::kMsgNoLinesPerRecord;
  else
    err = openImportSource(source, path);
  if (err) showMessage(err, 0);
  return err;
}

}  // namespace

int runImport(ImportKind kind, const std::string& path) {
  ImportSource source;
  if (openImport(kind, path, source)) return 0;
  if (source.utf8) showStatus(getText(txt::kUtf8SourceStatus));
  const int added = importFromSource(source, kind, true);
  closeImportSource(source);
  drawDocumentScreen();
  tellUser(getTextWith(txt::kImportedCount, std::to_string(added)));
  return added;
}

int importWithoutAsking(ImportKind kind, const std::string& path, int& added) {
  added = 0;
  ImportSource source;
  if (int err = openImport(kind, path, source)) return err;
  added = importFromSource(source, kind, false);
  closeImportSource(source);
  return 0;
}

bool delimitedDialog() {
  DelimitedOptions& o = tools.import.delimited;
  Dialog d;
  buildDialog(d, txt::kDelimitedDialog, kDelimitedFields);
  // A blank separator stands for the tab, which no field can hold.
  setFieldText(d, kFieldSeparator, o.separator == ' ' ? std::string() : std::string(1, o.separator));
  d.field(kFieldRemoveQuotes).state = o.removeQuotes ? -1 : 0;
  d.defaultButton = kFieldOk;
  d.focus = kFieldSeparator;
  const int answer = runToolDialog(d, kFieldHelp, txt::kHelpDelimitedDialog);
  if (d.handle == 0) return false;
  const std::string typed = d.field(kFieldSeparator).text;
  o.separator = typed.empty() ? ' ' : typed[0];
  o.removeQuotes = d.field(kFieldRemoveQuotes).state != 0;
  closeDialog(d);
  return answer == kFieldOk || answer == 0;
}

void importLabels() {
  if (isLinked()) {
    notForLinked();
    return;
  }
  int selection = 1;
  while (checkRoomForLabel()) {
    runMenu(txt::kMenuImport, selection);
    if (selection < 1 || selection > 4) return;
    const ImportKind kind = static_cast<ImportKind>(selection);
    if (kind == ImportKind::fixedRecords || kind == ImportKind::lineRecords) {
      if (definitionMenu(kind)) return;
      continue;
    }
    const std::string path = pickFile("*.*", txt::kImportSourceTitle);
    if (path.empty()) continue;
    if (kind == ImportKind::delimited && !delimitedDialog()) continue;
    runImport(kind, path);
    return;
  }
}

}  // namespace vlr

// The definition dialogs of fixed-length records (564) and of records of
// lines (606), and menu 22 that leads to them. The overlay leaves each
// dialog one text per field, too few for ten fields of four or five
// numbers, so a dialog shows the record's values, a field number and the
// values of that one field; a table beside them shows all ten fields.
#include <algorithm>
#include <cstdio>
#include <string>

#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "printing/print_kinds.h"
#include "printing/settings_dialogs.h"
#include "screen/dialog.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"
#include "tools/label_import.h"
#include "tools/tool_dialogs.h"
#include "tools/tools_state.h"
#include "tools/tools_texts.h"

namespace vlr {

namespace {

constexpr int kDefinitionFields = 11;
constexpr int kMaxPosition = 32767;
constexpr int kMaxRecordLines = 999;
constexpr int kTableTopRow = 4;  // the first field's row of the table

// What a dialog edits, for both kinds: the record's values (header and
// record length, or lines per record), the source lines and the fields.
struct DefinitionForm {
  int16_t recordA = 0;
  int16_t recordB = 0;
  int16_t sourceLine[kImportFieldCount] = {};
  ImportField fields[kImportFieldCount];
};

// Where each value sits in a dialog (0: the kind has no such field).
struct DefinitionLayout {
  int templateText, headings, topic, tableCol;
  int recordA, recordB, number, source, start, length, line, column, save, run, help, cancel;
  int maxRecordA;
  const char* extension;
  const char* mask;
};
constexpr DefinitionLayout kFixedLayout{txt::kFixedDialog, txt::kFixedHeadings, txt::kHelpFixedDialog, 42,
                                        1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11, kMaxPosition, ".FLI", "*.FLI"};
constexpr DefinitionLayout kLineLayout{txt::kLineDialog, txt::kLineHeadings, txt::kHelpLineDialog, 38,
                                       1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, kMaxRecordLines, ".UDI", "*.UDI"};

bool isFixed(ImportKind kind) { return kind == ImportKind::fixedRecords; }
const DefinitionLayout& layoutOf(ImportKind kind) { return isFixed(kind) ? kFixedLayout : kLineLayout; }
std::string& definitionName(ImportKind kind) {
  return isFixed(kind) ? tools.import.fixedName : tools.import.lineName;
}

DefinitionForm formOf(ImportKind kind) {
  DefinitionForm form;
  if (isFixed(kind)) {
    const FixedImportDefinition& d = tools.import.fixed;
    form.recordA = d.headerLength;
    form.recordB = d.recordLength;
    std::copy(std::begin(d.fields), std::end(d.fields), form.fields);
  } else {
    const LineImportDefinition& d = tools.import.lines;
    form.recordA = d.linesPerRecord;
    std::copy(std::begin(d.sourceLine), std::end(d.sourceLine), form.sourceLine);
    std::copy(std::begin(d.fields), std::end(d.fields), form.fields);
  }
  return form;
}

void keepForm(ImportKind kind, const DefinitionForm& form) {
  if (isFixed(kind)) {
    FixedImportDefinition& d = tools.import.fixed;
    d.headerLength = form.recordA;
    d.recordLength = form.recordB;
    std::copy(std::begin(form.fields), std::end(form.fields), d.fields);
  } else {
    LineImportDefinition& d = tools.import.lines;
    d.linesPerRecord = form.recordA;
    std::copy(std::begin(form.sourceLine), std::end(form.sourceLine), d.sourceLine);
    std::copy(std::begin(form.fields), std::end(form.fields), d.fields);
  }
}

// The dialog of one definition while it runs.
struct DefinitionDialog {
  ImportKind kind;
  const DefinitionLayout& at;
  DefinitionForm form;
  Dialog d;
  int shown = 1;            // the field whose values the dialog shows
  int sourceRangeField = 0; // the range shown beside the source line

  int maxSourceLine() const { return std::max<int>(form.recordA, 0); }

  // The values of field `shown` into the entry fields.
  void showField() {
    const ImportField& f = form.fields[shown - 1];
    auto put = [&](int k, int value) {
      if (k == 0) return;
      DialogField& e = d.field(k);
      e.text = std::to_string(std::clamp(value, e.minValue, std::max(e.minValue, e.maxValue)));
    };
    put(at.start, f.start);
    put(at.length, f.length);
    put(at.line, f.line);
    put(at.column, f.column);
    put(at.source, form.sourceLine[shown - 1]);
    if (d.handle != 0)
      for (int k : {at.start, at.length, at.line, at.column, at.source})
        if (k != 0) drawDialogField(d, k);
  }

  // The entry fields back into the form (the record values and field `shown`).
  void readBack() {
    auto value = [&](int k) { return static_cast<int16_t>(fieldNumber(d, k)); };
    form.recordA = value(at.recordA);
    if (at.recordB) form.recordB = value(at.recordB);
    ImportField& f = form.fields[shown - 1];
    f.start = value(at.start);
    f.length = value(at.length);
    f.line = value(at.line);
    f.column = value(at.column);
    if (at.source) form.sourceLine[shown - 1] = value(at.source);
  }

  void drawTable() {
    const int attr = d.attr;
    for (int i = 1; i <= kImportFieldCount; ++i) {
      const ImportField& f = form.fields[i - 1];
      char row[64];
      if (at.source)
        std::snprintf(row, sizeof row, "%5d %4d  %5d  %5d  %4d  %4d", i, form.sourceLine[i - 1], f.start, f.length,
                      f.line, f.column);
      else
        std::snprintf(row, sizeof row, "%5d  %5d  %5d  %4d  %4d", i, f.start, f.length, f.line, f.column);
      windowPrint(d.handle, kTableTopRow + i - 1, at.tableCol, row, i == shown ? highlightAttribute(attr) : attr);
    }
  }

  void build() {
    buildDialog(d, at.templateText, kDefinitionFields);
    setRangeField(d, at.recordA, form.recordA, 0, at.maxRecordA);
    if (at.recordB) setRangeField(d, at.recordB, form.recordB, 0, kMaxPosition);
    setRangeField(d, at.number, shown, 1, kImportFieldCount);
    setRangeField(d, at.start, 0, 0, kMaxPosition);
    setRangeField(d, at.length, 0, 0, lineWidth());
    setRangeField(d, at.line, 0, 0, lineCount());
    setRangeField(d, at.column, 0, 0, lineWidth());
    if (at.source) sourceRangeField = setRangeField(d, at.source, 0, 0, maxSourceLine());
    addDialogHeadings(d, at.headings);
    showField();
    d.focus = at.recordA;
  }

  // Enter in an entry field goes on to the next field.
  void focusNext() {
    for (int step = 1; step <= d.count(); ++step) {
      const int k = (d.focus - 1 + step) % d.count() + 1;
      if (d.field(k).kind != kInactiveField) {
        d.focus = k;
        break;
      }
    }
    drawDialogFields(d);
  }

  // Messages 403 and 404 and a definition without a complete field keep
  // the dialog open, on the value that is missing.
  bool usable() {
    if (isFixed(kind) ? form.recordB <= 0 : form.recordA <= 0) {
      showMessage(isFixed(kind) ? msg::kMsgNoRecordLength : msg::kMsgNoLinesPerRecord, 0);
      d.focus = isFixed(kind) ? at.recordB : at.recordA;
      drawDialogFields(d);
      return false;
    }
    bool any = false;
    for (int i = 0; i < kImportFieldCount && !any; ++i)
      any = fieldIsUsable(form.fields[i]) && (at.source == 0 || form.sourceLine[i] >= 1);
    if (!any) {
      showMessage(msg::kMsgNoUsableField, 0);
      d.focus = at.start;
      drawDialogFields(d);
    }
    return any;
  }

  void save() {
    keepForm(kind, form);
    std::string& name = definitionName(kind);
    std::string chosen;
    if (!askFileName(name, at.extension, chosen, txt::kSaveDefinitionTitle)) return;
    // After a failed write the old file stays as it was; the definition is
    // still in use.
    if (writeWithRetry([&] {
          return isFixed(kind) ? writeFixedDefinitionFile(chosen, tools.import.fixed)
                               : writeLineDefinitionFile(chosen, tools.import.lines);
        }))
      name = chosen;
  }

  // Runs the dialog; returns the source file chosen to import from, or "".
  std::string run() {
    build();
    std::string source;
    if (openToolDialog(d, at.help) == 0) return source;
    const HelpContextScope help(at.topic);
    drawTable();
    while (true) {
      const DialogStep step = runDialogStep(d);
      // The source line lies within the record's lines as they are now.
      if (at.source) changeRange(d, at.source, sourceRangeField, 0, std::max(fieldNumber(d, at.recordA), 0));
      readBack();
      const int number = std::clamp(fieldNumber(d, at.number), 1, kImportFieldCount);
      if (number != shown) {
        shown = number;
        showField();
      }
      drawTable();
      if (step.pressed) {
        if (step.field == at.save) {
          save();
        } else if (step.field == at.run) {
          if (!usable()) continue;
          keepForm(kind, form);
          source = pickFile("*.*", txt::kImportSourceTitle);
          if (!source.empty()) break;
        } else if (step.field == at.help) {
          openHelpOn(at.topic);
        } else {
          break;  // Cancel
        }
      } else if (step.key == key::kEsc) {
        break;
      } else if (step.key == key::kEnter) {
        focusNext();
      }
    }
    // The values typed stay the definition in use, also when the dialog is
    // left without importing.
    keepForm(kind, form);
    closeDialog(d);
    return source;
  }
};

// Menu 22, Load: a definition file picked and read (errors shown); true
// when it is now the definition in use.
bool loadDefinition(ImportKind kind) {
  const std::string path = pickFile(layoutOf(kind).mask, txt::kLoadDefinitionTitle);
  if (path.empty()) return false;
  const int err = isFixed(kind) ? readFixedDefinitionFile(path, tools.import.fixed)
                                : readLineDefinitionFile(path, tools.import.lines);
  if (err) return false;
  definitionName(kind) = path;
  return true;
}

}  // namespace

bool definitionMenu(ImportKind kind) {
  int selection = kSettingsFileEdit;
  while (true) {
    runMenu(txt::kMenuSettingsFile, selection);
    if (selection == kSettingsFileLoad) {
      if (!loadDefinition(kind)) continue;
    } else if (selection == kSettingsFileNew) {
      if (isFixed(kind))
        tools.import.fixed = FixedImportDefinition{};
      else
        tools.import.lines = LineImportDefinition{};
    } else if (selection != kSettingsFileEdit) {
      return false;
    }
    DefinitionDialog dialog{kind, layoutOf(kind), formOf(kind), {}};
    const std::string source = dialog.run();
    if (source.empty()) continue;
    runImport(kind, source);
    return true;
  }
}

}  // namespace vlr

// Importing labels: the import menu (menu 8) of a plain document, reached
// from the add-labels menu and from the document tools' import and export.
// Every record of the source becomes a new label: the template, the
// record's text, the template's fixed text laid over it, appended as the
// add-labels menu appends (marked, counted, the document modified).
#pragma once
#include <string>

#include "tools/import_definitions.h"
#include "tools/import_readers.h"
#include "tools/import_source.h"

namespace vlr {

enum class ImportKind : int { plainText = 1, delimited = 2, fixedRecords = 3, lineRecords = 4 };

// The settings of the import, kept while the program runs.
struct ImportSettings {
  DelimitedOptions delimited;
  FixedImportDefinition fixed;
  LineImportDefinition lines;
  std::string fixedName;  // the .FLI file the definition came from or went to
  std::string lineName;   // the .UDI file
};

// Menu 8: message 9 for a linked document, message 64 when the document
// has no room; otherwise the kind of source, its file and options or
// definition, and the import. The menu repeats until Esc or an import ran.
void importLabels();

// One import from the source file at path into the open document: message
// 403 or 404 for a definition that is not usable, the source's open error,
// the status line for a UTF-8 source, the question after each label, the
// number of labels added and the document screen drawn again. Returns the
// number of labels added.
int runImport(ImportKind kind, const std::string& path);

// The same with no question and no screen: the labels of the source at
// path appended "rest without asking". Returns 0 or the error number, which
// is shown (403 and 404 for a definition that cannot cut records, the open
// error of the source); added counts the labels.
int importWithoutAsking(ImportKind kind, const std::string& path, int& added);

// The labels of an open source appended one by one. While asking is set the
// question after each label (text 398, buttons 399) decides: the next one,
// all the rest without asking, or stop; without asking only Esc interrupts
// (the question 454). Read errors are shown; the end of the source is the
// normal end. Returns the number of labels added.
int importFromSource(ImportSource& source, ImportKind kind, bool asking);

// The next label of the source by kind into lines (lineCount lines of the
// template), by the reader and settings of that kind.
int readImportLabel(ImportSource& source, ImportKind kind, LabelLines& lines);

// Dialog 540: the separator and the remove-quotes option; the values stay
// also on Cancel. True on OK.
bool delimitedDialog();

// Menu 22 for a definition kind (fixed or line records): load a definition
// file, edit the one in use, or start a new one, in its dialog; from there
// it is saved, or the source chosen and the import run. True when an import
// ran.
bool definitionMenu(ImportKind kind);

}  // namespace vlr

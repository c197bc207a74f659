// The four readers of an import source. Each fills the lines of one label
// from the next record of the source: the lines come in as the template
// (lineCount lines of lineWidth bytes) and keep that size. A reader returns
// 0 with a label, 62 at the end of the source (no label), or a read error.
//
// Bytes below 32 (tabs, carriage returns, zero bytes) are never copied into
// a label: each becomes a blank, so that a label's lines stay lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/import_definitions.h"
#include "tools/import_source.h"

namespace vlr {

using LabelLines = std::vector<std::string>;

struct DelimitedOptions {
  char separator = ',';     // a blank stands for the tab
  bool removeQuotes = true; // one leading and one trailing double quote go
};

// Plain text: a block of lines, up to the next blank line (a line of
// blanks, tabs and form feeds only); blank lines before it are passed over.
// A block longer than the label: lineCount lines are taken, the line read
// behind them is dropped, and the lines after it begin the next label.
int readPlainLabel(ImportSource& source, LabelLines& lines);
// Delimited text: the next line that is not blank, its fields on label
// lines 1, 2, ... up to lineCount or until the rest of the line is blank.
int readDelimitedLabel(ImportSource& source, const DelimitedOptions& options, LabelLines& lines);
// Fixed-length records: the header is passed over before the first record;
// each record is recordLength bytes. A short last record is taken when it
// holds more than blanks, line ends, zero bytes and the end mark 26.
int readFixedLabel(ImportSource& source, const FixedImportDefinition& definition, LabelLines& lines);
// Records of linesPerRecord lines; field i is cut from line sourceLine(i).
// A short last record is taken unless all its lines are blank.
int readLineRecordLabel(ImportSource& source, const LineImportDefinition& definition, LabelLines& lines);

// The fields of one delimited line, as they go onto the label lines. A
// field whose first character that is not a blank is a double quote is
// quoted: it runs to the closing quote (two quotes in a row inside it stand
// for one) and on to the next separator, so it may hold the separator.
std::vector<std::string> delimitedFields(std::string_view line, const DelimitedOptions& options);
// A line of blanks, tabs and form feeds only (or none at all).
bool isBlankSourceLine(std::string_view line);
// The template's fixed text over a label: every cell where the template is
// not blank takes the template's character.
void layTemplateOver(LabelLines& lines, const LabelLines& labelTemplate);
// Copies length characters of text from position start (1-based) into line
// from column (1-based) on; characters past the text's end are blanks,
// characters past the line's end are dropped.
void copyIntoLine(std::string& line, int column, std::string_view text, int start, int length);

}  // namespace vlr

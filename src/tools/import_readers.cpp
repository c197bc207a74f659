/*
 * Reads labels from an import source, one per call, in four formats: plain text blocks, delimited
 * lines, fixed-length records and records of several lines. The source keeps its position between
 * calls, so repeated calls walk through it until kErrPastEnd. The caller supplies lines of the
 * label's size; the readers overwrite characters but do not change the lengths. Lines or parts
 * without imported text keep their former content, so they should be blank beforehand.
 */
#include "tools/import_readers.h"

#include <algorithm>

#include "platform/dos_error.h"

namespace vlr {

namespace {

constexpr char kEndMark = 26;

// The cast keeps bytes from 128 up, such as accented letters; where char is signed they would
// otherwise count as below 32 and be blanked.
char cleanByte(char c) { return static_cast<unsigned char>(c) < 32 ? ' ' : c; }

// The whole label line replaced by text, cut or blank padded to its width.
void setLine(std::string& line, std::string_view text) {
  const size_t width = line.size();
  for (size_t c = 0; c < width; ++c) line[c] = c < text.size() ? cleanByte(text[c]) : ' ';
}

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\f'; }

// A record that ends the source short: taken only when it holds text.
bool holdsText(std::string_view record) {
  for (char c : record)
    if (c != ' ' && c != '\r' && c != '\n' && c != '\0' && c != kEndMark && c != '\t' && c != '\f') return true;
  return false;
}

// The line number is checked against the label before it is used as an index. A length reaching
// past the end of the line is accepted, as copyIntoLine stops there.
bool fieldFits(const ImportField& f, const LabelLines& lines) {
  if (!fieldIsUsable(f) || f.start < 1 || f.length < 1 || f.line < 1 || f.column < 1) return false;
  return f.line <= static_cast<int>(lines.size()) &&
         f.column <= static_cast<int>(lines[static_cast<size_t>(f.line - 1)].size());
}

}  // namespace

bool isBlankSourceLine(std::string_view line) { return std::all_of(line.begin(), line.end(), isBlankByte); }

// Positions are 1-based: column 3, start 5 and length 4 copy text[4..7] to line[2..5]. Beyond the
// end of text blanks are written; beyond the end of the line copying stops.
void copyIntoLine(std::string& line, int column, std::string_view text, int start, int length) {
  if (column < 1 || start < 1) return;
  const size_t width = line.size();
  for (int c = 0; c < length; ++c) {
    const size_t to = static_cast<size_t>(column - 1 + c);
    if (to >= width) break;
    const size_t from = static_cast<size_t>(start - 1 + c);
    line[to] = from < text.size() ? cleanByte(text[from]) : ' ';
  }
}

void layTemplateOver(LabelLines& lines, const LabelLines& labelTemplate) {
  const size_t count = std::min(lines.size(), labelTemplate.size());
  for (size_t i = 0; i < count; ++i) {
    std::string& line = lines[i];
    const std::string& fixed = labelTemplate[i];
    const size_t width = std::min(line.size(), fixed.size());
    for (size_t c = 0; c < width; ++c)
      if (fixed[c] != ' ') line[c] = fixed[c];
  }
}

std::vector<std::string> delimitedFields(std::string_view line, const DelimitedOptions& options) {
  // A blank as separator stands for the tab.
  const char separator = options.separator == ' ' ? '\t' : options.separator;
  const size_t n = line.size();
  std::vector<std::string> fields;
  size_t pos = 0;
  // Stops when only blank characters remain, so "A,," gives "A" and one empty field, and nothing
  // for what follows the last comma.
  while (!isBlankSourceLine(line.substr(pos))) {
    size_t first = pos;
    while (first < n && line[first] == ' ') ++first;
    const bool quoted = first < n && line[first] == '"';
    size_t close = n;  // the closing quote of a quoted field
    if (quoted) {
      for (close = first + 1; close < n; ++close) {
        if (line[close] != '"') continue;
        if (close + 1 < n && line[close + 1] == '"') {
          ++close;  // two quotes stand for one
          continue;
        }
        break;
      }
    }
    // The search starts behind the closing quote, so separators inside quotes do not split the
    // field. Without a closing quote the rest of the line is one field.
    const size_t searchFrom = quoted ? std::min(close + 1, n) : pos;
    const size_t sep = line.find(separator, searchFrom);
    const size_t end = sep == std::string_view::npos ? n : sep;
    std::string field;
    if (!options.removeQuotes) {
      field.assign(line.substr(pos, end - pos));
    } else {
      if (quoted) {
        for (size_t i = first + 1; i < close && i < end; ++i) {
          field += line[i];
          if (line[i] == '"') ++i;  // the second quote of a pair
        }
        // Adds the closing quote and what follows it; the quote is dropped below if it is the last
        // character. From "Smith, ""Al""",12 the first field becomes Smith, "Al" this way.
        if (close < end) field.append(line.substr(close, end - close));
      } else {
        field.assign(line.substr(pos, end - pos));
      }
      if (!field.empty() && field.back() == '"') field.pop_back();
    }
    fields.push_back(std::move(field));
    if (sep == std::string_view::npos) break;
    pos = sep + 1;
  }
  return fields;
}

int readPlainLabel(ImportSource& source, LabelLines& lines) {
  if (lines.empty()) return kErrPastEnd;
  std::string line;
  int err;
  do {
    if ((err = readSourceLine(source, line)) != kOk) return err;
  } while (isBlankSourceLine(line));
  // Reads one line ahead to find the end of the block. If the source ends there, the label already
  // stored is still returned, and the next call reports the end.
  for (size_t i = 0;;) {
    setLine(lines[i], line);
    err = readSourceLine(source, line);
    if (err == kErrPastEnd) return kOk;
    if (err) return err;
    // The block ends at a blank line; a line read behind a full label is
    // not stored.
    if (isBlankSourceLine(line) || ++i == lines.size()) return kOk;
  }
}

int readDelimitedLabel(ImportSource& source, const DelimitedOptions& options, LabelLines& lines) {
  std::string line;
  int err;
  do {
    if ((err = readSourceLine(source, line)) != kOk) return err;
  } while (isBlankSourceLine(line));
  const std::vector<std::string> fields = delimitedFields(line, options);
  // Surplus fields are dropped, and with too few the remaining lines are left untouched.
  const size_t count = std::min(fields.size(), lines.size());
  for (size_t i = 0; i < count; ++i) setLine(lines[i], fields[i]);
  return kOk;
}

int readFixedLabel(ImportSource& source, const FixedImportDefinition& d, LabelLines& lines) {
  // A length of 0 would not move through the source, so it is reported as its end.
  if (d.recordLength <= 0) return kErrPastEnd;
  int err;
  // The header is skipped only while nothing has been taken from the source, that is, before the
  // first record.
  if (source.taken == 0 && d.headerLength > 0 &&
      (err = skipSourceBytes(source, static_cast<uint64_t>(d.headerLength))) != kOk)
    return err;
  std::string record;
  err = readSourceBytes(source, record, static_cast<size_t>(d.recordLength));
  if (err == kErrPastEnd) {
    // A short last record counts if it holds text. With 30 bytes left of 80, a field from position
    // 41 comes out blank.
    if (!holdsText(record)) return kErrPastEnd;
  } else if (err) {
    return err;
  }
  for (const ImportField& f : d.fields)
    if (fieldFits(f, lines)) copyIntoLine(lines[static_cast<size_t>(f.line - 1)], f.column, record, f.start, f.length);
  return kOk;
}

int readLineRecordLabel(ImportSource& source, const LineImportDefinition& d, LabelLines& lines) {
  const int count = d.linesPerRecord;
  if (count <= 0) return kErrPastEnd;
  // Only the lines that a field is cut from are kept.
  std::vector<std::string> record(static_cast<size_t>(count));
  std::vector<bool> needed(static_cast<size_t>(count), false);
  // Source lines outside the record are passed over here and again when copying, so they cannot
  // index beyond the vectors.
  for (int i = 0; i < kImportFieldCount; ++i)
    if (d.sourceLine[i] >= 1 && d.sourceLine[i] <= count) needed[static_cast<size_t>(d.sourceLine[i] - 1)] = true;
  int read = 0;
  bool allBlank = true;
  std::string line;
  while (read < count) {
    const int err = readSourceLine(source, line);
    if (err == kErrPastEnd) break;
    if (err) return err;
    if (!isBlankSourceLine(line)) allBlank = false;
    if (needed[static_cast<size_t>(read)]) record[static_cast<size_t>(read)] = line;
    ++read;
  }
  // A complete record of blank lines still makes a label, but blank lines cut off by the end of
  // the source do not.
  if (read == 0 || (read < count && allBlank)) return kErrPastEnd;
  // sourceLine[i] belongs to fields[i]. Lines missing from a short last record are empty strings,
  // so their fields are filled with blanks.
  for (int i = 0; i < kImportFieldCount; ++i) {
    const ImportField& f = d.fields[i];
    const int from = d.sourceLine[i];
    if (from < 1 || from > count || !fieldFits(f, lines)) continue;
    copyIntoLine(lines[static_cast<size_t>(f.line - 1)], f.column, record[static_cast<size_t>(from - 1)], f.start,
                 f.length);
  }
  return kOk;
}

}  // namespace vlr

#include "datalink/csv_table.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/text.h"

namespace vlr {

namespace {

// Reads the rows of the text one value at a time.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  // The next row's values; false at the end of the text (or, with broken
  // set, at a quoted value that never ends).
  bool nextRow(std::vector<std::string>& values) {
    values.clear();
    while (pos_ < text_.size()) {
      if (!readRow(values)) return false;
      if (!blankRow(values)) return true;
      values.clear();
    }
    return false;
  }
  bool broken() const { return broken_; }

 private:
  // An empty line, or one of nothing but separators (a spreadsheet's
  // unused rows).
  static bool blankRow(const std::vector<std::string>& values) {
    for (const std::string& v : values)
      if (v.find_first_not_of(" \r\t") != std::string::npos) return false;
    return true;
  }

  bool readRow(std::vector<std::string>& values) {
    for (;;) {
      std::string value;
      bool endOfRow = false;
      if (pos_ < text_.size() && text_[pos_] == '"') {
        if (!readQuoted(value)) return false;
      }
      // Unquoted text, or what stands between a closing quote and the comma.
      while (pos_ < text_.size()) {
        const size_t stop = std::min(text_.find_first_of(",\r\n", pos_), text_.size());
        value.append(text_.substr(pos_, stop - pos_));
        pos_ = stop;
        if (pos_ >= text_.size()) break;
        const char c = text_[pos_];
        if (c == ',') {
          ++pos_;
          break;
        }
        if (c == '\n' || (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')) {
          pos_ += c == '\r' ? 2 : 1;
          endOfRow = true;
          break;
        }
        value += c;  // a CR on its own
        ++pos_;
      }
      if (pos_ >= text_.size()) endOfRow = true;
      values.push_back(std::move(value));
      if (endOfRow) return true;
    }
  }

  bool readQuoted(std::string& value) {
    ++pos_;  // the opening quote
    for (;;) {
      const size_t quote = text_.find('"', pos_);
      if (quote == std::string_view::npos) {
        broken_ = true;
        pos_ = text_.size();
        return false;
      }
      value.append(text_.substr(pos_, quote - pos_));
      pos_ = quote + 1;
      if (pos_ < text_.size() && text_[pos_] == '"') {
        value += '"';
        ++pos_;
        continue;
      }
      return true;
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  bool broken_ = false;
};

std::string cleanValue(std::string value) {
  for (char& c : value)
    if (static_cast<uint8_t>(c) < 0x20) c = ' ';
  if (value.size() > static_cast<size_t>(kMaxCsvValueWidth)) value.resize(kMaxCsvValueWidth);
  return value;
}

}  // namespace

int decodeCsvTable(std::string_view utf8, CsvTable& table) {
  table = CsvTable{};
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  const std::string text = utf8ToCp437(utf8, '?');
  CsvReader reader(text);

  std::vector<std::string> header;
  if (!reader.nextRow(header)) return kErrPastEnd;
  if (header.size() > static_cast<size_t>(kMaxFields)) header.resize(kMaxFields);
  bool named = false;
  for (std::string& name : header) {
    name = trimBothEnds(cleanValue(name));
    named = named || !name.empty();
  }
  if (!named) return kErrPastEnd;
  const size_t columns = header.size();

  // The values first, to know each column's width: all of them in one
  // string, row after row, columns values each.
  std::string pool;
  std::vector<uint32_t> ends;  // where each value ends in the pool
  pool.reserve(text.size());
  ends.reserve(text.size() / 8);
  std::vector<int> width(columns, 1);
  std::vector<std::string> row;
  while (reader.nextRow(row)) {
    ++table.rowsInFile;
    if (table.rowsInFile > kMaxRecords) continue;  // counted, not kept
    row.resize(columns);
    for (size_t c = 0; c < columns; ++c) {
      const std::string value = cleanValue(std::move(row[c]));
      width[c] = std::max(width[c], static_cast<int>(value.size()));
      pool += value;
      ends.push_back(static_cast<uint32_t>(pool.size()));
    }
  }
  if (reader.broken()) return kErrPastEnd;

  DataFileInfo& info = table.info;
  table.fields.assign(columns + 1, FieldDescriptor{});
  info.recordLength = 1;
  for (size_t c = 0; c < columns; ++c) {
    FieldDescriptor& f = table.fields[c + 1];
    f.fieldName = padField(header[c], kFieldNameSize);
    f.fieldType = 'C';
    f.fieldLength = width[c];
    info.recordLength += width[c];
  }
  info.fieldCount = static_cast<int>(columns);
  info.headerLength = 0;
  info.recordCount = static_cast<int32_t>(std::min<int64_t>(table.rowsInFile, kMaxRecords));

  // The records: blank filled, each value copied to its place.
  const size_t length = static_cast<size_t>(info.recordLength);
  table.records.assign(static_cast<size_t>(info.recordCount) * length, ' ');
  size_t cell = 0, start = 0;
  for (int32_t r = 0; r < info.recordCount; ++r) {
    size_t at = static_cast<size_t>(r) * length + 1;  // behind the deletion byte (blank: not deleted)
    for (size_t c = 0; c < columns; ++c, ++cell) {
      const size_t end = ends[cell];
      table.records.replace(at, end - start, pool, start, end - start);
      start = end;
      at += static_cast<size_t>(width[c]);
    }
  }
  return kOk;
}

bool isCsvDataFile(std::string_view path) { return dataKindOfName(path) == 0; }

}  // namespace vlr

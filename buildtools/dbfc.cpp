// Data file compiler: builds the demo data files of linked documents from
// their readable source in data/, and dumps such files back.
//
//   dbfc --dbf OUT.DBF SOURCE.txt   a dBASE III table
//   dbfc --hdr OUT.HDR SOURCE.txt   a header file and its .DTA beside it
//   dbfc --dump FILE                a .DBF or .HDR (with its .DTA) as text
//
// Source lines ("#" starts a comment line):
//   date: YYYYMMDD                  the table's date of last update
//   field: NAME TYPE LENGTH [DEC]   a column of the table (C, D or N)
//   header: NAME LENGTH SOURCE      a field of the header file, from a
//                                   column or two joined by "~"
//   record: V1|V2|...               one record, the columns in order
//   record*: V1|V2|...              a record marked as deleted in the table
// Text is UTF-8 and must exist in the PC character set.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "datalink/data_file.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/text.h"

using namespace vlr;

namespace {

struct Column {
  std::string name;
  char type = 'C';
  int length = 0;
  int decimals = 0;
};

struct HeaderField {
  std::string name;
  int length = 0;
  std::vector<int> sources;  // columns joined by "~"
};

struct Source {
  std::string date = "19950101";
  std::vector<Column> columns;
  std::vector<HeaderField> header;
  std::vector<std::vector<std::string>> records;
  std::vector<bool> deleted;
};

int fail(const std::string& where, const std::string& what) {
  std::cerr << "dbfc: " << where << ": " << what << "\n";
  return 1;
}

// Source text to PC characters; false when a character is not in the set.
bool toCp437(const std::string& utf8, std::string& out) {
  out = utf8ToCp437(utf8, '\0');
  return out.find('\0') == std::string::npos;
}

std::vector<std::string> splitBars(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

int columnNamed(const Source& s, const std::string& name) {
  for (size_t i = 0; i < s.columns.size(); ++i)
    if (s.columns[i].name == name) return static_cast<int>(i);
  return -1;
}

int readSource(const std::string& path, Source& s) {
  std::ifstream in(path);
  if (!in) return fail(path, "cannot be read");
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = path + ":" + std::to_string(number);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return fail(where, "expected NAME: VALUE");
    const std::string key = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    if (key == "date") {
      if (value.size() != 8) return fail(where, "date: YYYYMMDD");
      s.date = value;
    } else if (key == "field") {
      std::istringstream f(value);
      Column c;
      std::string type;
      f >> c.name >> type >> c.length;
      if (!(f >> c.decimals)) c.decimals = 0;
      if (c.name.empty() || c.name.size() > 10 || type.size() != 1 || c.length < 1 || c.length > 254)
        return fail(where, "field: NAME TYPE LENGTH [DECIMALS]");
      c.type = type[0];
      if (c.type == 'D') c.length = 8;
      s.columns.push_back(c);
    } else if (key == "header") {
      std::istringstream f(value);
      HeaderField h;
      std::string from;
      f >> h.name >> h.length >> from;
      if (h.name.empty() || h.name.size() > kFieldNameSize || h.length < 1 || from.empty())
        return fail(where, "header: NAME LENGTH SOURCE");
      for (char& c : from)
        if (c == '~') c = '|';
      for (const std::string& part : splitBars(from)) {
        const int c = columnNamed(s, part);
        if (c < 0) return fail(where, "no column " + part);
        h.sources.push_back(c);
      }
      s.header.push_back(h);
    } else if (key == "record" || key == "record*") {
      std::string text;
      if (!toCp437(value, text)) return fail(where, "not in the PC character set");
      std::vector<std::string> values = splitBars(text);
      if (values.size() != s.columns.size()) return fail(where, "wrong number of values");
      for (size_t i = 0; i < values.size(); ++i) {
        const Column& c = s.columns[i];
        if (static_cast<int>(values[i].size()) > c.length) return fail(where, c.name + " is too long");
        if (c.type == 'D' && !values[i].empty() && values[i].size() != 8) return fail(where, c.name + ": YYYYMMDD");
      }
      s.records.push_back(values);
      s.deleted.push_back(key == "record*");
    } else {
      return fail(where, "unknown line " + key);
    }
  }
  if (s.columns.empty()) return fail(path, "no fields");
  return 0;
}

std::string dbfImage(const Source& s) {
  int recordLength = 1;
  for (const Column& c : s.columns) recordLength += c.length;
  const int headerLength = 32 + 32 * static_cast<int>(s.columns.size()) + 1;
  std::string b;
  b.push_back(3);  // dBASE III without memo fields
  const int year = std::stoi(s.date.substr(0, 4)), month = std::stoi(s.date.substr(4, 2)),
            day = std::stoi(s.date.substr(6, 2));
  b.push_back(static_cast<char>(year - 1900));
  b.push_back(static_cast<char>(month));
  b.push_back(static_cast<char>(day));
  appendI32(b, static_cast<int32_t>(s.records.size()));
  appendI16(b, headerLength);
  appendI16(b, recordLength);
  b.append(17, '\0');
  b.push_back(1);  // language: code page 437
  b.append(2, '\0');
  for (const Column& c : s.columns) {
    b += padField(c.name, 11, '\0');
    b.push_back(c.type);
    b.append(4, '\0');
    b.push_back(static_cast<char>(c.length));
    b.push_back(static_cast<char>(c.decimals));
    b.append(14, '\0');
  }
  b.push_back(13);
  for (size_t r = 0; r < s.records.size(); ++r) {
    b.push_back(s.deleted[r] ? '*' : ' ');
    for (size_t i = 0; i < s.columns.size(); ++i) {
      const Column& c = s.columns[i];
      const std::string& v = s.records[r][i];
      if (c.type == 'N')
        b += std::string(static_cast<size_t>(c.length) - v.size(), ' ') + v;  // numbers are right-aligned
      else
        b += padField(v, static_cast<size_t>(c.length));
    }
  }
  b.push_back(26);
  return b;
}

// The header file's lines and the records of its .DTA: every record ends
// in a line feed (so the file reads as lines of text), and an empty end
// record closes the file, since the last slot of a .DTA is never a record.
void headerImages(const Source& s, std::string& header, std::string& records) {
  int recordLength = 1;
  for (const HeaderField& h : s.header) {
    header += h.name + "\r\n" + std::to_string(h.length) + "\r\n";
    recordLength += h.length;
  }
  for (const auto& values : s.records) {
    std::string record;
    for (const HeaderField& h : s.header) {
      std::string v;
      for (size_t k = 0; k < h.sources.size(); ++k) {
        std::string part = rightTrim(values[static_cast<size_t>(h.sources[k])]);
        if (k > 0 && !part.empty()) v += "~";
        v += part;
      }
      record += padField(v, static_cast<size_t>(h.length));
    }
    records += record + "\n";
  }
  records += std::string(static_cast<size_t>(recordLength - 1), ' ') + "\n";
}

int dump(const std::string& path) {
  std::string bytes;
  if (readWholeFile(nameFromDisk(path), bytes) != 0) return fail(path, "cannot be read");
  DataFileInfo info;
  std::vector<FieldDescriptor> fields;
  const bool table = upperAscii(path).size() >= 4 && upperAscii(path).substr(path.size() - 4) == ".DBF";
  std::string records;
  if (table) {
    if (decodeDbfHeader(bytes, info, fields) != 0) return fail(path, "not a dBASE table");
    info.recordCount = recordsInTable(info, static_cast<int64_t>(bytes.size()));
    records = bytes.substr(std::min<size_t>(static_cast<size_t>(info.headerLength), bytes.size()));
  } else {
    if (decodeHeaderFile(bytes, info, fields) != 0) return fail(path, "not a header file");
    if (readWholeFile(nameFromDisk(recordFileName(path)), records) != 0) return fail(recordFileName(path), "cannot be read");
    info.recordCount = recordsInRecordFile(static_cast<int64_t>(records.size()), info.recordLength);
  }
  for (int i = 1; i <= info.fieldCount; ++i) {
    const FieldDescriptor& f = fields[static_cast<size_t>(i)];
    std::cout << "field: " << rightTrim(f.fieldName) << " " << f.fieldType << " " << f.fieldLength << " "
              << f.fieldDecimals << "\n";
  }
  std::vector<std::string> values;
  for (int32_t n = 1; n <= info.recordCount; ++n) {
    const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(info.recordLength);
    splitRecordBytes(std::string_view(records).substr(std::min(at, records.size()), static_cast<size_t>(info.recordLength)),
                     table ? kLinkDbf : kLinkHeaderFile, fields, info.ansiValues, values);
    std::string line = values[0] == "*" ? "record*: " : "record: ";
    for (size_t i = 1; i < values.size(); ++i) line += (i > 1 ? "|" : "") + values[i];
    std::cout << cp437ToUtf8(line) << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--dump") return dump(args[1]);
  if (args.size() == 3 && (args[0] == "--dbf" || args[0] == "--hdr")) {
    Source s;
    if (int err = readSource(args[2], s)) return err;
    if (args[0] == "--dbf") {
      if (writeWholeFile(nameFromDisk(args[1]), dbfImage(s)) != 0) return fail(args[1], "cannot be written");
      return 0;
    }
    if (s.header.empty()) return fail(args[2], "no header fields");
    std::string header, records;
    headerImages(s, header, records);
    if (writeWholeFile(nameFromDisk(args[1]), header) != 0) return fail(args[1], "cannot be written");
    if (writeWholeFile(nameFromDisk(recordFileName(args[1])), records) != 0) return fail(recordFileName(args[1]), "cannot be written");
    return 0;
  }
  std::cerr << "usage: dbfc --dbf OUT.DBF SOURCE | --hdr OUT.HDR SOURCE | --dump FILE\n";
  return 2;
}

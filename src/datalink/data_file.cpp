/*
 * Opens the data file behind a linked document and serves its records one at a time.
 * openLinkedData finds the file and openDataFile reads its layout, from a .DBF header or from a
 * header file with a separate record file, then sizes the document to the record count. After that
 * readRecord fills the record buffer and splitRecord cuts it into field values, in that order.
 * Tables built elsewhere enter through useRecordsInMemory and are then read the same way.
 * Everything works on the one global dataLink, and failures are left in its info.dataError rather
 * than returned.
 */
#include "datalink/data_file.h"

#include <algorithm>
#include <cstring>

#include "datalink/data_path.h"
#include "datalink/datalink_texts.h"
#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/text.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "texts/text_overlay.h"

namespace vlr {

// Records come from one of two sources: an open file, with window holding a stretch of it from
// windowStart, or memory, with recordsInMemory set and window holding the whole table. Code that
// asks whether data is available must use dataFileOpen, as the file alone is not open in the
// second case.
DataLinkState dataLink;

void resetDataLink() {
  closeFile(dataLink.file);
  dataLink = DataLinkState{};
}

namespace {

constexpr size_t kDbfHeadSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr uint8_t kHeaderEnd = 13;     // ends the descriptors of a .DBF
constexpr char kEndOfText = 26;        // Ctrl-Z
// One read from disk fetches this much, so a forward pass over 100-byte records goes to the file
// about once in 655 records.
constexpr int64_t kWindowBytes = 64 * 1024;

// Code pages a .DBF names in byte 29 whose values are Windows ANSI.
bool namesWindowsAnsi(uint8_t languageByte) { return languageByte == 0x03 || languageByte == 0x57; }

// Code page 1252 at 0x80..0x9F; the rest above 0x9F is Latin-1. 0 marks
// the five codes it leaves unused.
constexpr char32_t kAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string padName(std::string_view name) { return padField(name, kFieldNameSize); }

// The number at the start of a line, read as a number is typed: blanks
// first, a sign, then digits; no number is 0.
long leadingNumber(std::string_view line) {
  size_t p = 0;
  while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  bool negative = false;
  if (p < line.size() && (line[p] == '-' || line[p] == '+')) negative = line[p++] == '-';
  long value = 0;
  while (p < line.size() && line[p] >= '0' && line[p] <= '9') {
    // The cap is applied at each digit, so a long run of digits cannot overflow: the value never
    // passes 1000000 before the next multiplication. Reading stops at the first other character,
    // so "12 wide" gives 12.
    value = std::min(value * 10 + (line[p] - '0'), 1000000L);
    ++p;
  }
  return negative ? -value : value;
}

// Removes trailing blanks and zero bytes.
void trimValue(std::string& v) {
  size_t end = v.size();
  while (end > 0 && (v[end - 1] == ' ' || v[end - 1] == '\0')) --end;
  v.resize(end);
}

// Takes a date stored as year, month, day and gives month/day/two-digit year: "20240315" becomes
// "03/15/24". Input shorter than eight bytes is blank filled first, so the substr calls below stay
// in range.
std::string dateValue(std::string_view raw) {
  std::string d(raw.substr(0, 8));
  d.resize(8, ' ');
  // A date never filled in stays empty rather than printing its slashes.
  if (d.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos) return "";
  std::string out = "  /  /  ";
  out.replace(0, 2, d.substr(4, 2));
  out.replace(3, 2, d.substr(6, 2));
  out.replace(6, 2, d.substr(2, 2));
  return out;
}

// A header file's "surname~forename" is printed "forename surname"; only
// the first tilde splits.
void rearrangeTilde(std::string& v) {
  const size_t tilde = v.find('~');
  if (tilde == std::string::npos) return;
  // "Smith~John" becomes "John Smith". Both halves are copied before the assignment replaces v.
  v = v.substr(tilde + 1) + " " + v.substr(0, tilde);
}

void setError(int error) { dataLink.info.dataError = error; }

// A record's first byte marks it as deleted: "*" in a table, "/" in the
// record file of a header file.
bool recordMarkedDeleted(std::string_view record, int linkKind) {
  // An empty record counts as not deleted. The kinds must not share a marker: in a header file's
  // records the first byte also belongs to the first field, so "*" there is ordinary data.
  const char first = record.empty() ? ' ' : record[0];
  return first == (linkKind == kLinkHeaderFile ? '/' : '*');
}

// The locate dialog for a missing data file, starting where it was.
std::string locateDataFile(const std::string& missing) {
  // The picker's directory is shared with the other uses of the picker, so it is put back after
  // the dialog, whether or not a file was chosen.
  const std::string savedDirectory = filePicker.directory;
  const std::string dir = directoryOf(missing);
  if (!dir.empty() && directoryExists(dir)) {
    // The missing file's own directory is preferred; if that is gone, the document's is used, and
    // for a document without a name the picker stays where it was.
    filePicker.directory = dir;
  } else if (!doc.name.empty()) {
    filePicker.directory = directoryOf(doc.name);
  }
  std::string chosen;
  {
    const HelpContextScope help(txt::kHelpLocateDataFile);
    chosen = pickFile(dataFileMask(doc.header.linkKind), txt::kLocateTitle);
    clearStatus();
  }
  filePicker.directory = savedDirectory;
  return chosen;
}

}  // namespace

// ---- the readers ----

int decodeDbfHeader(std::string_view head, DataFileInfo& info, std::vector<FieldDescriptor>& fields) {
  // Entry 0 is a placeholder, so that fields[i] is field i counted from 1. The field count is
  // therefore always size() - 1 here and in decodeHeaderFile.
  fields.assign(1, FieldDescriptor{});
  info.fieldCount = 0;
  info.recordCount = 0;
  if (head.size() < kDbfHeadSize) return kErrPastEnd;
  // Taken as unsigned so that a count with its top bit set is capped at kMaxRecords instead of
  // turning negative.
  const uint32_t count = static_cast<uint32_t>(getI32(head, 4));
  info.recordCount = static_cast<int32_t>(std::min<uint32_t>(count, kMaxRecords));
  info.headerLength = getU16(head, 8);
  info.recordLength = getU16(head, 10);
  info.ansiValues = namesWindowsAnsi(static_cast<uint8_t>(head[29]));
  // The division drops the end mark behind the descriptors: a header of 161 bytes gives (161 - 32)
  // / 32 = 4 fields. A length below 32 gives none.
  const int announced = info.headerLength >= static_cast<int>(kDbfHeadSize)
                            ? (info.headerLength - static_cast<int>(kDbfHeadSize)) / static_cast<int>(kDescriptorSize)
                            : 0;
  const int wanted = std::min(announced, kMaxFields);
  int error = kOk;
  for (int i = 1; i <= wanted; ++i) {
    const size_t at = kDbfHeadSize + static_cast<size_t>(i - 1) * kDescriptorSize;
    if (at < head.size() && static_cast<uint8_t>(head[at]) == kHeaderEnd) break;  // the descriptors end early
    if (at + kDescriptorSize > head.size()) {
      error = kErrPastEnd;
      break;
    }
    std::string_view d = head.substr(at, kDescriptorSize);
    FieldDescriptor f;
    std::string name(d.substr(0, 11));
    // The name ends at its first zero byte; without one, find gives npos and min keeps all 11
    // bytes.
    name.resize(std::min(name.find('\0'), name.size()));
    f.fieldName = padName(rightTrim(name));
    f.fieldType = d[11];
    f.fieldLength = static_cast<uint8_t>(d[16]);
    f.fieldDecimals = static_cast<uint8_t>(d[17]);
    fields.push_back(f);
  }
  // Set on the error path too, so the count matches the descriptors read before the header broke
  // off.
  info.fieldCount = static_cast<int>(fields.size()) - 1;
  return error;
}

// The smaller of the announced count and the whole records that the file has room for. With a
// 161-byte header, 50-byte records and a file of 1161 bytes, 20 fit, so an announced 25 becomes
// 20.
int32_t recordsInTable(const DataFileInfo& info, int64_t fileLength) {
  if (info.recordLength <= 0 || fileLength <= info.headerLength) return 0;
  const int64_t held = (fileLength - info.headerLength) / info.recordLength;
  return static_cast<int32_t>(std::min<int64_t>(info.recordCount, held));
}

int decodeHeaderFile(std::string_view text, DataFileInfo& info, std::vector<FieldDescriptor>& fields) {
  fields.assign(1, FieldDescriptor{});
  const size_t eof = text.find(kEndOfText);
  if (eof != std::string_view::npos) text = text.substr(0, eof);
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = end + 1;
  }
  long total = 0;
  // A name without its width line ends the list like the end of the file.
  for (size_t i = 0; i + 1 < lines.size() && static_cast<int>(fields.size()) <= kMaxFields; i += 2) {
    std::string_view name = lines[i];
    if (!name.empty() && name[0] == ':') break;
    FieldDescriptor f;
    f.fieldName = padName(rightTrim(name.substr(0, kFieldNameSize)));
    f.fieldType = 'C';
    // A width line without a number, or with a negative one, gives a field of width 0, which still
    // takes its place in the numbering.
    f.fieldLength = static_cast<int>(std::max(leadingNumber(lines[i + 1]), 0L));
    total += f.fieldLength;
    fields.push_back(f);
  }
  info.fieldCount = static_cast<int>(fields.size()) - 1;
  info.headerLength = 0;
  info.ansiValues = false;
  // A record length above 65535 is refused. The length is left at 0, which readRecord and
  // recordsInRecordFile both treat as no records.
  if (total + 1 > 65535) {
    info.recordLength = 0;
    return kErrPastEnd;
  }
  // One byte more than the widths together: fields of 20 and 30 make records of 51 bytes.
  info.recordLength = static_cast<int>(total) + 1;
  return kOk;
}

std::string recordFileName(std::string_view headerFileName) {
  const std::string dir = directoryOf(headerFileName);
  std::string name = fileNameOf(headerFileName);
  const size_t dot = name.find('.');
  // Cut at the first dot, so "LIST.HDR" leads to "LIST.DTA" in the same directory.
  if (dot != std::string::npos) name.resize(dot);
  return dir + name + ".DTA";
}

int32_t recordsInRecordFile(int64_t length, int recordLength) {
  if (recordLength <= 0) return 0;
  // One less than the whole records in the file: 510 bytes at 51 each hold 10 and give 9. The
  // clamp keeps an empty file at 0 rather than -1.
  return static_cast<int32_t>(std::clamp<int64_t>(length / recordLength - 1, 0, kMaxRecords));
}

void splitRecordBytes(std::string_view record, int linkKind, const std::vector<FieldDescriptor>& fields,
                      bool ansiValues, std::vector<std::string>& values) {
  const int count = std::max(static_cast<int>(fields.size()) - 1, 0);
  values.resize(static_cast<size_t>(count) + 1);
  size_t p = 0;
  const char first = record.empty() ? ' ' : record[0];
  if (linkKind == kLinkHeaderFile) {
    // The deletion mark is given as "*" for both kinds, so users of values[0] need not know the
    // link kind. Here p stays 0, because the first field starts at the record's first byte; in a
    // table it starts behind the deletion byte.
    values[0] = recordMarkedDeleted(record, linkKind) ? "*" : " ";
  } else {
    values[0] = std::string(1, first);
    p = 1;
  }
  // A record shorter than its fields gives empty values for the rest.
  auto bytesAt = [record](size_t from, size_t n) {
    return from < record.size() ? record.substr(from, n) : std::string_view();
  };
  for (int i = 1; i <= count; ++i) {
    const FieldDescriptor& f = fields[static_cast<size_t>(i)];
    std::string& v = values[static_cast<size_t>(i)];
    if (f.fieldType == 'D' || f.fieldType == 'd') {
      v = dateValue(bytesAt(p, 8));
    } else {
      v.assign(bytesAt(p, static_cast<size_t>(f.fieldLength)));
      // Trimming has to come before the tilde split: otherwise "Smith~John   " would keep its
      // padding between the two names.
      trimValue(v);
      if (ansiValues) v = ansiToCp437(v);
      if (linkKind == kLinkHeaderFile) rearrangeTilde(v);
    }
    // The declared width moves the position even for a date, which always reads 8 bytes, so the
    // later fields stay aligned.
    p += static_cast<size_t>(f.fieldLength);
  }
}

std::string ansiToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      out.push_back(c);
      continue;
    }
    // From 0xA0 up the byte is its own Unicode value: 0xE9 is U+00E9. Below that the table
    // decides, and its 0 entries end as "?". Each input byte gives exactly one output byte, so
    // widths do not change.
    const char32_t ch = b < 0xA0 ? kAnsiHigh[b - 0x80] : static_cast<char32_t>(b);
    bool ok = ch != 0;
    const uint8_t pc = ok ? unicodeToCp437(ch, ok) : 0;
    out.push_back(ok ? static_cast<char>(pc) : '?');
  }
  return out;
}

std::string displayNameOf(std::string_view path) {
  std::string name(path);
  size_t cut = name.find_last_of("/\\");
  // Without a slash, a drive prefix is still removed: "C:LIST.DBF" gives "list.dbf". Longer names
  // are cut to 12 characters, extension included: "Customers.dbf" gives "customers.db".
  if (cut == std::string::npos && name.size() >= 2 && name[1] == ':') cut = 1;
  if (cut != std::string::npos) name.erase(0, cut + 1);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (name.size() > 12) name.resize(12);
  return name;
}

int dataKindOfName(std::string_view path) {
  const std::string name = fileNameOf(path);
  const size_t dot = name.rfind('.');
  // The 0 for an unknown or absent extension has a meaning elsewhere: isCsvDataFile takes it as a
  // comma-separated file.
  if (dot == std::string::npos) return 0;
  const std::string ext = upperAscii(name.substr(dot));
  if (ext == ".DBF") return kLinkDbf;
  if (ext == ".HDR") return kLinkHeaderFile;
  return 0;
}

std::string dataFileMask(int linkKind) { return linkKind == kLinkDbf ? "*.DBF" : "*.HDR"; }

// ---- the open data file ----

void readDbfHeader(DataFileInfo& info, std::vector<FieldDescriptor>& fields) {
  DosFile& file = dataLink.file;
  if (!fileExists(info.dataFileName)) {
    dataLink.missingFile = info.dataFileName;
    info.dataError = kErrFileNotFound;
    return;
  }
  if (int err = openRead(file, info.dataFileName)) {
    info.dataError = err;
    return;
  }
  std::string head;
  if (int err = readString(file, head, kDbfHeadSize)) {
    info.dataError = err;
    return;
  }
  const int headerLength = getU16(head, 8);
  if (headerLength > static_cast<int>(kDbfHeadSize)) {
    std::string rest;
    // The descriptors the header announces, as far as the file holds them.
    const int64_t length = fileLength(file);
    const int64_t take = std::min<int64_t>(headerLength - static_cast<int>(kDbfHeadSize),
                                           std::max<int64_t>(length - static_cast<int64_t>(kDbfHeadSize), 0));
    if (take > 0) {
      if (int err = readString(file, rest, static_cast<size_t>(take))) {
        info.dataError = err;
        return;
      }
    }
    head += rest;
  }
  if (int err = decodeDbfHeader(head, info, fields)) {
    info.dataError = err;
    return;
  }
  // Must follow the decoding, which supplies the header and record lengths that the check against
  // the real file size needs.
  info.recordCount = recordsInTable(info, fileLength(file));
}

void readHeaderFile(DataFileInfo& info, std::vector<FieldDescriptor>& fields) {
  if (!fileExists(info.dataFileName)) {
    dataLink.missingFile = info.dataFileName;
    info.dataError = kErrFileNotFound;
    return;
  }
  std::string text;
  if (int err = readWholeFile(info.dataFileName, text)) {
    info.dataError = err;
    return;
  }
  if (int err = decodeHeaderFile(text, info, fields)) {
    info.dataError = err;
    return;
  }
  const std::string records = recordFileName(resolvePath(info.dataFileName));
  if (!fileExists(records)) {
    // The record file is reported as the missing one, while info.dataFileName goes on naming the
    // header file.
    dataLink.missingFile = records;
    info.dataError = kErrFileNotFound;
    return;
  }
  if (int err = openRead(dataLink.file, records)) {
    info.dataError = err;
    return;
  }
  info.recordCount = recordsInRecordFile(fileLength(dataLink.file), info.recordLength);
}

void readRecord(int32_t n) {
  DataLinkState& d = dataLink;
  const int length = d.info.recordLength;
  if (length <= 0) return;
  d.recordBuffer.resize(static_cast<size_t>(length), ' ');
  if (!dataFileOpen()) return setError(kErrBadFileName);
  if (n < 1) return setError(kErrPastEnd);
  const int64_t at = static_cast<int64_t>(d.info.headerLength) + static_cast<int64_t>(n - 1) * length;
  const int64_t windowEnd = d.windowStart + static_cast<int64_t>(d.window.size());
  // Records in memory have no file behind them, so a record outside the window is an error; going
  // on would clear the only copy of the table.
  if (d.recordsInMemory && at + length > windowEnd) return setError(kErrPastEnd);
  if (at < d.windowStart || at + length > windowEnd) {
    d.window.clear();
    // The window starts at the wanted record and reaches forward, so stepping back past its start
    // means another read. It is at least one record long even when a record exceeds kWindowBytes,
    // unless the file ends sooner.
    d.windowStart = at;
    const int64_t room = std::max<int64_t>(fileLength(d.file) - at, 0);
    const int64_t take = std::min<int64_t>(std::max<int64_t>(kWindowBytes, length), room);
    if (take > 0) {
      if (int err = seekTo(d.file, at)) return setError(err);
      if (int err = readString(d.file, d.window, static_cast<size_t>(take))) {
        d.window.clear();
        return setError(err);
      }
    }
  }
  const size_t offset = static_cast<size_t>(at - d.windowStart);
  const size_t have = std::min(static_cast<size_t>(length), d.window.size() - std::min(offset, d.window.size()));
  if (have > 0) std::memcpy(d.recordBuffer.data(), d.window.data() + offset, have);
  // A record cut off by the end of the file has its available bytes copied but is still reported
  // as an error. Success clears the error of an earlier read.
  setError(have < static_cast<size_t>(length) ? kErrPastEnd : kOk);
}

void splitRecord() {
  splitRecordBytes(dataLink.recordBuffer, dataLink.linkKind, dataLink.fields, dataLink.info.ansiValues,
                   dataLink.fieldValue);
}

void closeDataFile() {
  DataLinkState& d = dataLink;
  const bool wasOpen = d.file.isOpen();
  closeFile(d.file);
  d.window.clear();
  d.windowStart = 0;
  d.recordsInMemory = false;
  // The error is cleared only if a file was really open; after a failed open it stays as it was.
  if (wasOpen) d.info.dataError = kOk;
}

bool dataFileOpen() { return dataLink.file.isOpen() || dataLink.recordsInMemory; }

namespace {

// The document takes the data file just opened: its records are the labels.
void takeOpenedData() {
  DataLinkState& d = dataLink;
  DataFileInfo& info = d.info;
  doc.link.displayName = padField(displayNameOf(info.dataFileName), kDisplayNameSize);
  // Capped before the count is narrowed to the 16-bit label count below.
  info.recordCount = std::min(info.recordCount, kMaxRecords);
  doc.header.labelCount = static_cast<int16_t>(info.recordCount);
  resizeSelection(info.recordCount);
  d.recordBuffer.assign(static_cast<size_t>(std::max(info.recordLength, 0)), ' ');
  d.fieldValue.assign(static_cast<size_t>(info.fieldCount) + 1, std::string());
}

}  // namespace

void useRecordsInMemory(const DataFileInfo& info, std::vector<FieldDescriptor> fields, std::string records) {
  DataLinkState& d = dataLink;
  // Must come first, since it empties the window and drops the in-memory flag that are set below.
  closeDataFile();
  d.info = info;
  d.info.headerLength = 0;
  d.info.dataError = kOk;
  d.fields = std::move(fields);
  // These records have the table layout, with a deletion byte in front, so they are split as a
  // .DBF and tildes in values are left alone.
  d.linkKind = kLinkDbf;
  d.window = std::move(records);
  d.windowStart = 0;
  d.recordsInMemory = true;
  takeOpenedData();
}

bool openDataFile() {
  DataLinkState& d = dataLink;
  DataFileInfo& info = d.info;
  for (;;) {
    closeDataFile();
    // The name is copied out because info is the shared state itself and the next line wipes it,
    // clearing any error of the previous round as well.
    const std::string name = info.dataFileName;
    info = DataFileInfo{};
    info.dataFileName = name;
    d.missingFile.clear();
    d.linkKind = doc.header.linkKind == kLinkDbf ? kLinkDbf : kLinkHeaderFile;  // any other kind is a header file
    if (d.linkKind == kLinkDbf)
      readDbfHeader(info, d.fields);
    else
      readHeaderFile(info, d.fields);
    if (info.dataError == kOk) break;
    // Kept in a local because closeDataFile may reset dataError, as when the header was opened but
    // could not be decoded.
    const int error = info.dataError;
    closeDataFile();
    // The status line names the file that is missing until it is found.
    if (error == kErrFileNotFound && !d.missingFile.empty())
      showStatus(getTextWith(txt::kDataFileMissingStatus, fileNameOf(d.missingFile)));
    showMessage(error, 0);
    // Only a missing file can be cured by choosing another, so any other error ends the attempt
    // after its message. A chosen file goes round the loop again and is checked from the start.
    if (error != kErrFileNotFound) {
      info.dataError = kDataOpenGivenUp;
      return false;
    }
    const std::string chosen = locateDataFile(name);
    if (chosen.empty()) {
      info.dataError = kDataOpenGivenUp;
      return false;
    }
    info.dataFileName = chosen;
    doc.modified = true;  // the new place is saved with the document
  }
  takeOpenedData();
  return true;
}

bool openLinkedData() {
  const std::string documentDirectory = doc.name.empty() ? std::string() : directoryOf(doc.name);
  dataLink.info.dataFileName = findDataFile(doc.link.dataFileName, documentDirectory, currentDirectory());
  return openDataFile();
}

bool recordDeleted(int n) {
  if (!dataFileOpen() || n < 1 || n > dataLink.info.recordCount) return false;
  // This overwrites the shared record buffer and dataError, so a caller working on another record
  // must read that one again afterwards.
  readRecord(n);
  return recordMarkedDeleted(dataLink.recordBuffer, dataLink.linkKind);
}

}  // namespace vlr

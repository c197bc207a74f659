/*
 * Converts import definitions to and from the byte images kept in settings files, and reads and
 * writes those files. Numbers are written one after the other in a fixed order, and the parsers
 * fetch them from the matching offsets, so an image function and its parser must change together.
 * The file readers get the body through readSettingsBody, which checks its length and reports
 * errors, and then parse it.
 */
#include "tools/import_definitions.h"

#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "settings/configuration.h"

namespace vlr {

namespace {

// Writes 9 bytes, four 16-bit numbers and one single byte, which must stay equal to
// kImportFieldSize.
void appendField(std::string& image, const ImportField& f) {
  appendI16(image, f.start);
  appendI16(image, f.line);
  appendI16(image, f.column);
  appendI16(image, f.length);
  image.push_back(static_cast<char>(f.unused));
}

ImportField fieldAt(std::string_view body, size_t offset) {
  ImportField f;
  f.start = getI16(body, offset);
  f.line = getI16(body, offset + 2);
  f.column = getI16(body, offset + 4);
  f.length = getI16(body, offset + 6);
  f.unused = static_cast<uint8_t>(body[offset + 8]);
  return f;
}

}  // namespace

// Tests for zero alone: a line of -1 with column 1 still passes. The range check follows in
// fieldFits, when a label is read.
bool fieldIsUsable(const ImportField& f) {
  return static_cast<int>(f.line) * f.column != 0 && static_cast<int>(f.start) * f.length != 0;
}

bool hasUsableField(const ImportField (&fields)[kImportFieldCount]) {
  for (const ImportField& f : fields)
    if (fieldIsUsable(f)) return true;
  return false;
}

std::string fixedDefinitionImage(const FixedImportDefinition& d) {
  std::string image;
  appendI16(image, d.headerLength);
  appendI16(image, d.recordLength);
  for (const ImportField& f : d.fields) appendField(image, f);
  return image;
}

std::string lineDefinitionImage(const LineImportDefinition& d) {
  std::string image;
  appendI16(image, d.linesPerRecord);
  for (int16_t line : d.sourceLine) appendI16(image, line);
  for (const ImportField& f : d.fields) appendField(image, f);
  return image;
}

bool parseFixedDefinition(std::string_view body, FixedImportDefinition& d) {
  if (body.size() < kFixedDefinitionSize) return false;
  FixedImportDefinition read;
  read.headerLength = getI16(body, 0);
  read.recordLength = getI16(body, 2);
  // The fields begin behind the two lengths: the third (i = 2) is at 4 + 2 * 9 = 22.
  for (int i = 0; i < kImportFieldCount; ++i) read.fields[i] = fieldAt(body, 4 + i * kImportFieldSize);
  d = read;
  return true;
}

bool parseLineDefinition(std::string_view body, LineImportDefinition& d) {
  if (body.size() < kLineDefinitionSize) return false;
  LineImportDefinition read;
  read.linesPerRecord = getI16(body, 0);
  // The ten source lines take bytes 2 to 21, so the first field starts at byte 22.
  for (int i = 0; i < kImportFieldCount; ++i) read.sourceLine[i] = getI16(body, 2 + 2 * i);
  for (int i = 0; i < kImportFieldCount; ++i)
    read.fields[i] = fieldAt(body, 2 + 2 * kImportFieldCount + i * kImportFieldSize);
  d = read;
  return true;
}

// A short body becomes an error before the hook is called, so one report covers both kinds of
// failure. Without a hook the error is just returned.
int readSettingsBody(const std::string& path, int16_t kind, size_t size, std::string& body) {
  int err = readSettingsFile(path, kind, 2, body, size);
  // A file cut short is shown like a wrong header, once.
  if (err == kOk && body.size() < size) err = kErrPastEnd;
  if (err && settingsHooks.showError) settingsHooks.showError(err);
  return err;
}

int readFixedDefinitionFile(const std::string& path, FixedImportDefinition& d) {
  std::string body;
  const int err = readSettingsBody(path, kKindFixedImport, kFixedDefinitionSize, body);
  if (err) return err;
  // Parsing fills d in one assignment at its end, so a failed read leaves the caller's definition
  // as it was.
  return parseFixedDefinition(body, d) ? kOk : kErrPastEnd;
}

int readLineDefinitionFile(const std::string& path, LineImportDefinition& d) {
  std::string body;
  const int err = readSettingsBody(path, kKindLineImport, kLineDefinitionSize, body);
  if (err) return err;
  return parseLineDefinition(body, d) ? kOk : kErrPastEnd;
}

int writeFixedDefinitionFile(const std::string& path, const FixedImportDefinition& d) {
  return writeSettingsFile(path, kKindFixedImport, fixedDefinitionImage(d));
}

int writeLineDefinitionFile(const std::string& path, const LineImportDefinition& d) {
  return writeSettingsFile(path, kKindLineImport, lineDefinitionImage(d));
}

}  // namespace vlr

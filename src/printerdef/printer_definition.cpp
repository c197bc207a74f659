/*
 * Converts printer definitions between the PrinterDefinition struct, the binary .PRD image and an
 * editable UTF-8 source text, and turns command texts into printer bytes. The struct and the image
 * hold CP437; only the source form is UTF-8. The file functions wrap the in-memory ones: reading
 * loads the whole file and parses it, writing builds the image and replaces the file. Conversions
 * leave command texts uninterpreted until encodeCommandText turns one into bytes.
 */
#include "printerdef/printer_definition.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"

namespace vlr {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string cutAndTrim(std::string_view text, size_t width) {
  return rightTrim(text.substr(0, width));
}

}  // namespace

// "&H1B" gives 1 * 16 + 11 = 27, and "-1" gives 2^64 - 1, whose low byte is 255. Reading stops at
// the first character that is not a digit, so "12x" yields 12 and an empty token 0.
long long commandTokenValue(std::string_view token) {
  // Unsigned arithmetic wraps modulo 2^64, so the low byte of any value,
  // however many digits it has, comes out right.
  unsigned long long value = 0;
  if (!token.empty() && token[0] == '&') {
    for (size_t i = 2; i < token.size(); ++i) {
      int d = hexDigit(token[i]);
      if (d < 0) break;
      value = value * 16 + static_cast<unsigned>(d);
    }
    return static_cast<long long>(value);
  }
  size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) {
    negative = token[i] == '-';
    ++i;
  }
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) value = value * 10 + static_cast<unsigned>(token[i] - '0');
  if (negative) value = 0 - value;
  return static_cast<long long>(value);
}

// "27 .(s3B ;bold" is cut to "27 .(s3B ", which gives byte 27 followed by the four characters
// "(s3B". A blank ends a literal, so a blank meant for the printer has to be written as the number
// 32.
std::string encodeCommandText(std::string_view text) {
  // Everything from the first ";" on is a comment, even inside a literal.
  size_t semi = text.find(';');
  if (semi != std::string_view::npos) text = text.substr(0, semi);
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(pos, end - pos);
    pos = end + 1;
    // Two blanks in a row give an empty token; it must be skipped before token[0] is read.
    if (token.empty()) continue;
    if (token[0] == '.') {
      out.append(token.substr(1));
    } else {
      out.push_back(static_cast<char>(static_cast<unsigned long long>(commandTokenValue(token)) & 0xFF));
    }
  }
  return out;
}

// Name "Bold" with text "27 .E" gives the bytes 9 and 4, then the nine characters. Cutting first
// limits the sum to 26 + 42 = 68, so both lengths fit in one byte.
std::string printerCommandRecord(const PrinterCommand& command) {
  std::string name = cutAndTrim(command.name, kCommandNameWidth);
  std::string text = cutAndTrim(command.text, kCommandTextWidth);
  std::string record;
  record.push_back(static_cast<char>(name.size() + text.size()));
  record.push_back(static_cast<char>(name.size()));
  record += name;
  record += text;
  return record;
}

std::string printerDefinitionImage(const PrinterDefinition& def) {
  std::string image = padField(def.printerName, kPrinterNameWidth);
  image.push_back(static_cast<char>(kPrinterMarker));
  // The count field has 16 bits; the loop below stops at the same 65535, so the count and the
  // records written agree.
  appendI16(image, static_cast<int>(def.commands.size() > 0xFFFF ? 0xFFFF : def.commands.size()));
  image += padField(def.comment1, kPrinterCommentWidth);
  image += padField(def.comment2, kPrinterCommentWidth);
  size_t written = 0;
  for (const PrinterCommand& command : def.commands) {
    if (written++ == 0xFFFF) break;
    image += printerCommandRecord(command);
  }
  return image;
}

int parsePrinterDefinition(std::string_view bytes, PrinterDefinition& def) {
  def = PrinterDefinition{};
  // Read before the size check so that even a short image yields its description; substr shortens
  // a length that runs past the end.
  def.printerName = rightTrim(bytes.substr(0, kPrinterNameWidth));
  if (bytes.size() < kPrinterBlockSize) return kErrPastEnd;
  size_t count = getU16(bytes, 41);
  def.comment1 = rightTrim(bytes.substr(kPrinterBlockSize, kPrinterCommentWidth));
  // substr throws when its start lies beyond the end, so the second comment is read only when the
  // data reaches past offset 93.
  if (bytes.size() > kPrinterBlockSize + kPrinterCommentWidth)
    def.comment2 = rightTrim(bytes.substr(kPrinterBlockSize + kPrinterCommentWidth, kPrinterCommentWidth));
  if (bytes.size() < kPrinterHeaderSize) return kErrPastEnd;
  // A record takes at least its two header bytes: a count larger than the
  // data can hold is not believed when reserving.
  def.commands.reserve(std::min(count, (bytes.size() - kPrinterHeaderSize) / 2));
  size_t pos = kPrinterHeaderSize;
  for (size_t k = 0; k < count; ++k) {
    if (pos + 2 > bytes.size()) return kErrPastEnd;
    size_t total = static_cast<uint8_t>(bytes[pos]);
    size_t nameLength = static_cast<uint8_t>(bytes[pos + 1]);
    pos += 2;
    // total leaves out the two header bytes already skipped. A total of 0 passes and gives a
    // command with empty name and text.
    if (pos + total > bytes.size()) return kErrPastEnd;
    std::string_view record = bytes.substr(pos, total);
    pos += total;
    // A name length above the record length is limited to it: total 9 with name length 12 makes
    // all nine characters the name and leaves the text empty.
    size_t n = std::min(nameLength, total);
    def.commands.push_back(PrinterCommand{std::string(record.substr(0, n)), std::string(record.substr(n))});
  }
  return kOk;
}

int readPrinterDefinition(const std::string& path, PrinterDefinition& def) {
  def = PrinterDefinition{};
  std::string bytes;
  int err = readWholeFile(path, bytes);
  if (err != kOk) return err;
  return parsePrinterDefinition(bytes, def);
}

int writePrinterDefinition(const std::string& path, const PrinterDefinition& def) {
  DosFile file;
  int err = beginReplace(file, path);
  if (err != kOk) return err;
  err = writeString(file, printerDefinitionImage(def));
  if (err != kOk) {
    abandonReplace(file);
    return err;
  }
  return commitReplace(file);
}

bool isPrinterDefinitionImage(std::string_view bytes) {
  return bytes.size() >= kPrinterBlockSize && static_cast<uint8_t>(bytes[kPrinterNameWidth]) == kPrinterMarker;
}

bool isPrinterDefinitionFile(const std::string& path, std::string* description) {
  DosFile file;
  if (openRead(file, path) != kOk) return false;
  std::string block;
  int err = readString(file, block, kPrinterBlockSize);
  closeFile(file);
  if (err != kOk || !isPrinterDefinitionImage(block)) return false;
  if (description) *description = block.substr(0, kPrinterNameWidth);
  return true;
}

}  // namespace vlr

namespace vlr {

namespace {

std::string sourceError(int lineNumber, const std::string& what) {
  return "line " + std::to_string(lineNumber) + ": " + what;
}

}  // namespace

// Widths are measured after the conversion to CP437, where each character takes one byte, so an
// accented letter counts once. On an error def keeps what was read before the faulty line.
std::string parsePrinterSource(std::string_view utf8Text, PrinterDefinition& def) {
  def = PrinterDefinition{};
  int header = 0;  // header lines read so far
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < utf8Text.size()) {
    size_t end = utf8Text.find('\n', pos);
    if (end == std::string_view::npos) end = utf8Text.size();
    std::string_view raw = utf8Text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Comment lines are skipped before the header count, so they may stand anywhere, yet
    // lineNumber has counted them and messages match the file.
    if (!raw.empty() && raw[0] == '#') continue;
    std::string line = utf8ToCp437(raw);
    if (line.find('\t') != std::string::npos) return sourceError(lineNumber, "a tab; use blanks");
    if (header < 3) {
      std::string text = rightTrim(line);
      size_t width = header == 0 ? kPrinterNameWidth : kPrinterCommentWidth;
      if (text.size() > width)
        return sourceError(lineNumber, (header == 0 ? "description" : "comment") + std::string(" longer than ") +
                                           std::to_string(width) + " characters");
      (header == 0 ? def.printerName : header == 1 ? def.comment1 : def.comment2) = text;
      ++header;
      continue;
    }
    // Blank lines are skipped only here, after the header: an earlier one is taken as an empty
    // description or comment.
    if (rightTrim(line).empty()) continue;
    size_t bar = line.find('|');
    if (bar == std::string::npos) return sourceError(lineNumber, "no \"|\" between name and command text");
    PrinterCommand command;
    command.name = rightTrim(std::string_view(line).substr(0, bar));
    std::string_view text = std::string_view(line).substr(bar + 1);
    // Drops just the one blank that printerSourceText puts after the bar; further blanks belong to
    // the text.
    if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
    command.text = rightTrim(text);
    if (command.name.size() > kCommandNameWidth)
      return sourceError(lineNumber, "name longer than 26 characters");
    if (command.text.size() > kCommandTextWidth)
      return sourceError(lineNumber, "command text longer than 42 characters");
    if (def.commands.size() == kMaxPrinterCommands) return sourceError(lineNumber, "more than 200 commands");
    def.commands.push_back(command);
  }
  if (header < 3) return sourceError(lineNumber, "the description and both comment lines are needed");
  return "";
}

std::string printerSourceText(const PrinterDefinition& def) {
  std::string out = "# Printer definition: description, two comment lines, then\n"
                    "# one command per line, name | command text.\n";
  out += cp437ToUtf8(rightTrim(def.printerName)) + "\n";
  out += cp437ToUtf8(rightTrim(def.comment1)) + "\n";
  out += cp437ToUtf8(rightTrim(def.comment2)) + "\n";
  for (const PrinterCommand& command : def.commands) {
    // Padding is done in CP437, before the conversion, so that the bars line up even when a
    // character needs several bytes in UTF-8. The parser trims the padding off again.
    std::string name = padField(rightTrim(command.name), kCommandNameWidth);
    std::string line = cp437ToUtf8(name) + " |";
    if (!command.text.empty()) line += " " + cp437ToUtf8(command.text);
    out += rightTrim(line) + "\n";
  }
  return out;
}

}  // namespace vlr

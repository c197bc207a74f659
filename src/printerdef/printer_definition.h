// The printer-definition file (.PRD): a printer description, two comment
// lines and an ordered list of named commands, each with a command text
// that spells out the bytes to send ("27 .(s3B ;bold").
//
// Layout (little-endian):
//   0   40  printer description, blank-padded
//   40   1  end-of-text marker 1Ah (the pickers' validity test)
//   41   2  command count
//   43  50  comment 1, blank-padded
//   93  50  comment 2, blank-padded
//   143 ..  command records: total length N + T, name length N, the name
//           and the command text, both without trailing blanks
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

constexpr size_t kPrinterNameWidth = 40;
constexpr size_t kPrinterCommentWidth = 50;
constexpr size_t kCommandNameWidth = 26;
constexpr size_t kCommandTextWidth = 42;
constexpr size_t kPrinterBlockSize = 43;    // description, marker, count
constexpr size_t kPrinterHeaderSize = 143;  // the block and both comments
constexpr size_t kMaxPrinterCommands = 200; // what vlrprint's table holds
constexpr uint8_t kPrinterMarker = 0x1A;

struct PrinterCommand {
  std::string name;  // up to 26 characters; "*..." is a heading entry
  std::string text;  // up to 42 characters of command text
};

struct PrinterDefinition {
  std::string printerName;  // up to 40 characters
  std::string comment1;     // up to 50
  std::string comment2;
  std::vector<PrinterCommand> commands;  // in stored order
};

// The command bytes of a command text: cut at the first ";", tokens split
// at blanks; ".xyz" gives the literal characters xyz, any other token one
// byte, the low 8 bits of its value (decimal, or "&H" hexadecimal; a word
// reads as 0).
std::string encodeCommandText(std::string_view text);

// The value of one number token as the encoder reads it (before the low
// 8 bits are taken).
long long commandTokenValue(std::string_view token);

// One command record (2-byte header, name, text), fields trimmed and cut
// to their widths.
std::string printerCommandRecord(const PrinterCommand& command);

// The whole file image of a definition.
std::string printerDefinitionImage(const PrinterDefinition& def);

// Reads a file image. The count and record lengths are trusted, but reading
// stops at the end of the data: a truncated image keeps the commands read
// so far and gives 62; an image shorter than the 143-byte header gives 62
// with the fields that were present. Names and texts come back as stored.
int parsePrinterDefinition(std::string_view bytes, PrinterDefinition& def);
int readPrinterDefinition(const std::string& path, PrinterDefinition& def);

// Writes the file in one pass through a replacing write, so a failed save
// leaves the previous file as it was. Returns the error number (0 ok).
int writePrinterDefinition(const std::string& path, const PrinterDefinition& def);

// The pickers' test: the file opens, its first 43 bytes can be read, and
// byte 40 is 1Ah. description receives the first 40 bytes.
bool isPrinterDefinitionFile(const std::string& path, std::string* description = nullptr);
bool isPrinterDefinitionImage(std::string_view bytes);

// The readable source form the shipped definitions are kept in (UTF-8;
// data/printers/README.md): comment lines "#...", then the description and
// the two comment lines, then one command per line, "name | command text".
// Returns "" or a message naming the faulty line.
std::string parsePrinterSource(std::string_view utf8Text, PrinterDefinition& def);
// A definition back in that form.
std::string printerSourceText(const PrinterDefinition& def);

}  // namespace vlr

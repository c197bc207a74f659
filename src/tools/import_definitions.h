// Import definitions: where each label line comes from in a source of
// fixed-length records (.FLI, settings kind 6) or of records of a fixed
// number of text lines (.UDI, settings kind 7).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vlr {

constexpr int kImportFieldCount = 10;

// One field: `length` characters from position `start` of the record (or of
// its source line) go to label line `line` from column `column` on.
struct ImportField {
  int16_t start = 0;    // 1-based
  int16_t line = 0;     // 1..lineCount
  int16_t column = 0;   // 1..lineWidth
  int16_t length = 0;
  uint8_t unused = 0;   // written and read back unchanged
};
constexpr size_t kImportFieldSize = 9;

struct FixedImportDefinition {
  int16_t headerLength = 0;  // bytes before the first record
  int16_t recordLength = 0;  // 0: not usable
  ImportField fields[kImportFieldCount];
};

struct LineImportDefinition {
  int16_t linesPerRecord = 0;  // 0: not usable
  int16_t sourceLine[kImportFieldCount] = {};  // line of the record each field is cut from
  ImportField fields[kImportFieldCount];
};

// A field takes part when line x column and start x length are not 0 (and,
// in use, when its line and column lie on the label).
bool fieldIsUsable(const ImportField& field);
// A definition with at least one usable field.
bool hasUsableField(const ImportField (&fields)[kImportFieldCount]);

// The bytes behind the 17-byte settings header: 94 for .FLI, 112 for .UDI.
constexpr size_t kFixedDefinitionSize = 4 + kImportFieldCount * kImportFieldSize;
constexpr size_t kLineDefinitionSize = 2 + 2 * kImportFieldCount + kImportFieldCount * kImportFieldSize;
std::string fixedDefinitionImage(const FixedImportDefinition& definition);
std::string lineDefinitionImage(const LineImportDefinition& definition);
// False (definition unchanged) when body is shorter than the image.
bool parseFixedDefinition(std::string_view body, FixedImportDefinition& definition);
bool parseLineDefinition(std::string_view body, LineImportDefinition& definition);

// Whole settings files: header and body. Reading checks the header (error
// 62 for another kind or signature) and shows errors as openSettingsFile
// does in mode 1; the definition is changed only when all was read.
int readFixedDefinitionFile(const std::string& path, FixedImportDefinition& definition);
int readLineDefinitionFile(const std::string& path, LineImportDefinition& definition);
int writeFixedDefinitionFile(const std::string& path, const FixedImportDefinition& definition);
int writeLineDefinitionFile(const std::string& path, const LineImportDefinition& definition);

// A settings file of a kind read as header and exactly `size` bytes behind
// it (every error shown once, as openSettingsFile mode 1 shows its own).
// Written with writeSettingsFile (settings/configuration.h).
int readSettingsBody(const std::string& path, int16_t kind, size_t size, std::string& body);

}  // namespace vlr

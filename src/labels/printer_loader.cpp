/*
 * Holds the one loaded printer definition and answers lookups in it by index or by name. Loading
 * runs from the configured file name to a path, to the file's bytes, to parsed records, which end
 * up in two parallel vectors. Each loader clears the shared state first, so a failed load cannot
 * leave the previous printer's commands behind.
 */
#include "labels/printer_loader.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/program_files.h"
#include "printerdef/printer_definition.h"
#include "settings/configuration.h"
#include "platform/text.h"

namespace vlr {

LoadedPrinter loadedPrinter;

void resetLoadedPrinter() { loadedPrinter = LoadedPrinter{}; }

namespace {

// The accessors return references, so the empty result needs an object that outlives the call.
const std::string kNoText;

std::string_view trimBlanks(std::string_view s) { return s.substr(0, trimmedLength(s)); }


}  // namespace

std::string printerHeadingLine(std::string_view storedName) {
  constexpr int kWidth = 27;
  std::string line(kWidth, '-');
  line[0] = static_cast<char>(0xFF);
  int n = static_cast<int>(storedName.size());
  // Centred on the dashes; a name longer than the field (only in a damaged
  // file) starts right after byte 255, which must stay so no typed name
  // can ever match a heading.
  int start = std::max((25 - n) / 2 + 2, 2);
  // The first character, the heading's "*", is dropped. For "*Fonts" n is 6 and start is 9 + 2 =
  // 11, so " Fonts " fills indexes 10 to 16, with 9 dashes before it and 10 after.
  std::string insert = " " + std::string(storedName.substr(storedName.empty() ? 0 : 1)) + " ";
  for (size_t i = 0; i < insert.size(); ++i) {
    size_t at = static_cast<size_t>(start - 1) + i;
    if (at >= line.size()) break;
    line[at] = insert[i];
  }
  return line;
}

int loadPrinterDefinitionImage(std::string_view fileBytes) {
  resetLoadedPrinter();
  PrinterDefinition def;
  int err = parsePrinterDefinition(fileBytes, def);
  // An error from the parser does not end the load: the records already in def are still taken
  // over, and the error is returned at the end.
  loadedPrinter.description = std::string(fileBytes.substr(0, kPrinterNameWidth));
  loadedPrinter.names.reserve(def.commands.size());
  loadedPrinter.bytes.reserve(def.commands.size());
  for (const PrinterCommand& command : def.commands) {
    if (!command.name.empty() && command.name[0] == '*')
      loadedPrinter.names.push_back(printerHeadingLine(command.name));
    else
      loadedPrinter.names.push_back(command.name);
    // One push to each vector per record keeps index k on the same command in both.
    loadedPrinter.bytes.push_back(encodeCommandText(command.text));
  }
  return err;
}

int loadPrinterDefinitionFrom(const std::string& path) {
  resetLoadedPrinter();
  std::string bytes;
  int err = readWholeFile(path, bytes);
  if (err != kOk) return err;
  return loadPrinterDefinitionImage(bytes);
}

int loadPrinterDefinition() {
  resetLoadedPrinter();
  std::string name = rightTrim(config.printerFile);
  if (name.empty()) return kErrFileNotFound;
  std::string path = findProgramFile(name);
  if (!fileExists(path)) return kErrFileNotFound;
  return loadPrinterDefinitionFrom(path);
}

int printerCommandCount() { return static_cast<int>(loadedPrinter.names.size()); }

// The reference points into loadedPrinter, so it must not be kept across a reset or reload.
const std::string& printerCommandName(int k) {
  if (k < 1 || k > printerCommandCount()) return kNoText;
  return loadedPrinter.names[static_cast<size_t>(k - 1)];
}

const std::string& printerCommandBytes(int k) {
  if (k < 1 || k > printerCommandCount()) return kNoText;
  return loadedPrinter.bytes[static_cast<size_t>(k - 1)];
}

int findPrinterCommand(std::string_view name) {
  std::string_view wanted = trimBlanks(name);
  for (size_t k = 0; k < loadedPrinter.names.size(); ++k)
    if (equalIgnoringCase(wanted, trimBlanks(loadedPrinter.names[k]))) return static_cast<int>(k + 1);
  return 0;
}

}  // namespace vlr

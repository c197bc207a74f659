// vlr's loaded printer definition: the command names (heading entries
// replaced by their separator line) and the command bytes, in file order,
// indexed from 1. Loaded at start-up and whenever setup changes the printer.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

struct LoadedPrinter {
  std::string description;          // the 40-byte printer description
  std::vector<std::string> names;   // [k - 1] is command k's name
  std::vector<std::string> bytes;   // [k - 1] is command k's command bytes
};

extern LoadedPrinter loadedPrinter;
void resetLoadedPrinter();  // no commands

// Loads config.printerFile from the program directory. A missing or
// unreadable file leaves no commands; a truncated file keeps the records
// read before its end. Returns 0, or the error that stopped the load.
int loadPrinterDefinition();
int loadPrinterDefinitionFrom(const std::string& path);
// The same from the bytes of a whole file.
int loadPrinterDefinitionImage(std::string_view fileBytes);

int printerCommandCount();
const std::string& printerCommandName(int k);   // "" outside 1..count
const std::string& printerCommandBytes(int k);  // "" outside 1..count

// The index (1-based) of the first command whose name equals name, with
// trailing blanks removed and letters compared without case; 0 for none.
int findPrinterCommand(std::string_view name);

// The separator line shown for a heading entry ("*Fonts"): 27 characters,
// byte 255 and dashes, with the name centred between blanks.
std::string printerHeadingLine(std::string_view storedName);

}  // namespace vlr

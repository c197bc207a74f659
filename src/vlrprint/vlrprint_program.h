// The vlrprint program: start-up, the main menu (new, open, list) and the
// exit.
#pragma once
#include <string>

namespace vlr {

// Reads a definition from the program directory (or a path) into
// printerEditor, its names and texts cut to their slots. Shows the error of
// a failed read; true when there is a definition to work on (a damaged file
// keeps the commands read before the damage).
bool loadPrinterFile(const std::string& name);

// The program; its only arguments are --help and --version (anything else
// is refused with a usage line and status 2).
int runVlrprint(int argc = 0, char** argv = nullptr);
// --help of vlrprint (UTF-8).
std::string vlrprintHelpText();

}  // namespace vlr

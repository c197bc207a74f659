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

int runVlrprint();

}  // namespace vlr

// prdc: builds a printer-definition file from its readable source, or turns
// a .PRD file back into that source.
//   prdc OUT.PRD SRC.txt
//   prdc --dump FILE.PRD
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "printerdef/printer_definition.h"

namespace {

int usage() {
  std::cerr << "usage: prdc OUT.PRD SRC.txt\n       prdc --dump FILE.PRD\n";
  return 2;
}

// Warnings and errors go to stderr and only the source text to stdout, so the output can be
// redirected into a file and compiled again.
int dump(const std::string& path) {
  std::string bytes;
  if (vlr::readWholeFile(vlr::nameFromDisk(path), bytes) != vlr::kOk) {
    std::cerr << "prdc: cannot read " << path << "\n";
    return 1;
  }
  // A missing mark only warns; parsing is still tried.
  if (!vlr::isPrinterDefinitionImage(bytes)) std::cerr << "prdc: " << path << ": no end-of-text mark at offset 40\n";
  vlr::PrinterDefinition def;
  int err = vlr::parsePrinterDefinition(bytes, def);
  // A file cut short is not fatal here: what was parsed into def is still printed, and the return
  // value of 1 at the end tells a script that the dump is incomplete.
  if (err != vlr::kOk) std::cerr << "prdc: " << path << " ends early; the commands read before its end follow\n";
  for (const std::string* line : {&def.printerName, &def.comment1, &def.comment2})
    if (!line->empty() && (*line)[0] == '#')
      std::cerr << "prdc: the line \"" << *line << "\" starts with \"#\"; it will read back as a comment\n";
  for (const vlr::PrinterCommand& command : def.commands)
    if (command.name.find('|') != std::string::npos)
      std::cerr << "prdc: the name \"" << command.name << "\" holds a \"|\"; its source line will not read back\n";
  std::cout << vlr::printerSourceText(def);
  return err == vlr::kOk ? 0 : 1;
}

int compile(const std::string& out, const std::string& src) {
  std::ifstream in(src, std::ios::binary);
  if (!in) {
    std::cerr << "prdc: cannot read " << src << "\n";
    return 1;
  }
  // An empty source sets the fail bit of this stream but leaves its text empty, so the parser
  // still gets to judge it.
  std::ostringstream text;
  text << in.rdbuf();
  vlr::PrinterDefinition def;
  std::string error = vlr::parsePrinterSource(text.str(), def);
  if (!error.empty()) {
    std::cerr << src << ": " << error << "\n";
    return 1;
  }
  // Reached only once the whole source has parsed, so a source error leaves an existing OUT.PRD
  // untouched.
  if (vlr::writePrinterDefinition(out, def) != vlr::kOk) {
    std::cerr << "prdc: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Both forms have argc 3, so --dump must be tested first.
  if (argc == 3 && std::string(argv[1]) == "--dump") return dump(argv[2]);
  if (argc == 3) return compile(argv[1], argv[2]);
  return usage();
}

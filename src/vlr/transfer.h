// What the command line's --export and --import ask of the data tools'
// export and import: the document is open (loaded, or made from a label
// format), its marks set; the import and the export do their work the way
// the menus do it, reporting their errors with showMessage, which a run
// without a screen writes to standard error.
#pragma once
#include <functional>
#include <string>

namespace vlr {

enum class ImportFormat { delimited, plain, fixed, lines };

struct ImportRequest {
  std::string source;        // the file to import (a path, in the program's form)
  ImportFormat format = ImportFormat::delimited;
  char separator = ',';      // --delimited SEP (code page 437)
  bool removeQuotes = true;  // off with --keep-quotes
  std::string definition;    // --fixed DEF.FLI or --lines DEF.UDI (a path)
};

// The two calls. exportLabels writes the marked labels of the open
// document to out in the export format of the menus ("-": standard
// output), code page 437 bytes, or UTF-8 with utf8 set. importFile appends
// the labels of the source to the open plain document, "rest without
// asking", with the definition loaded for --fixed and --lines; the caller
// saves the document afterwards. Both return 0, or a run-time error number
// (already shown).
struct TransferFunctions {
  std::function<int(const std::string& out, bool utf8)> exportLabels;
  std::function<int(const ImportRequest& request)> importFile;
};
// Set to the data tools' import and export (transfer.cpp); tests put their
// own in.
extern TransferFunctions transfer;
void resetTransfer();

}  // namespace vlr

// vlr's command line beside the classic tail ([file] [/B]): options that
// start with "--", which no DOS file name is confused with. They run one
// command with no screen: print a document, export its labels, import
// labels into it; or answer --help and --version.
//
// The parser is a pure function over the arguments: it checks what can be
// checked without the document and names the first problem by its overlay
// text; the run (vlr/batch.h) checks the rest against the document.
#pragma once
#include <string>
#include <vector>

#include "vlr/transfer.h"

namespace vlr {

enum class CommandKind { interactive, help, version, print, exportLabels, importLabels };

// A sort key as the sort dialog's key line and mode give it.
struct SortKeyArgument {
  int line = 1;
  int mode = 0;    // KeyMode (tools/label_keys.h)
  int column = 1;  // the mode from a column
};

struct CommandRequest {
  CommandKind kind = CommandKind::interactive;
  std::string document;  // --print / --export DOCUMENT, --import's --into (UTF-8, as typed)
  // --print
  std::string to = "printer";  // "printer", "-" or a file
  int copies = 0;              // 0: the document's own number
  int printKind = -1;          // -1: the document's own; 0 labels, 1 envelopes, 2 reports
  std::string settingsFile;
  std::string dataFile;        // "-": standard input
  std::string copiesField;
  // --print and --export: the search's first kind (contains)
  bool search = false;
  std::string searchText;      // code page 437
  bool matchCase = false;
  // --print: the sort for this run
  bool sort = false;
  SortKeyArgument key1, key2;
  bool secondKey = false;
  bool descending = false;
  bool ignoreCase = false;
  // --export
  std::string out;
  bool utf8 = false;
  // --import (source and definition UTF-8 as typed until the run)
  ImportRequest import;
  std::string format;  // --format FILE.LBF
};

struct ParsedCommandLine {
  CommandRequest request;
  int problem = 0;           // 0, or the overlay text that says what is wrong
  std::string problemValue;  // what its "&&" stands for
};

// True when the arguments are options rather than the classic tail: one
// of them starts with "--".
bool usesOptions(const std::vector<std::string>& args);
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The sort keys of --sort: "LINE:MODE" or "LINE:MODE,LINE:MODE". False when
// the text is not in that form.
bool parseSortKeys(const std::string& text, CommandRequest& request);

}  // namespace vlr

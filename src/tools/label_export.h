// Exporting labels: every marked label as one line of comma-separated text,
// in the bytes of the labels themselves (code page 437), as the programs
// that read these files expect.
#pragma once
#include <string>
#include <vector>

namespace vlr {

// One label's line of the export: its first printLines lines without their
// trailing blanks, each in double quotes, joined by commas, then CR LF.
std::string exportLine(const std::vector<std::string>& lines, int printLines);

// Writes the marked labels of the open document (in their order) to path,
// through a temporary file that replaces an old file only when it is
// complete ("-": standard output). The bytes are the labels' own (code
// page 437), or UTF-8 with utf8 set. Returns 0 or the write error; written
// counts the labels.
int writeMarkedLabels(const std::string& path, int& written, bool utf8 = false);

// The command: the name dialog (the last export's name proposed), the
// file written, a write error shown, the number of labels written told.
// The document's modified flag is left alone.
void exportMarkedLabels();

// The document tools' import and export (menu 200): import (menu 8),
// export the marked labels, return.
void importExportMenu();

}  // namespace vlr

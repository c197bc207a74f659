// vlrprint's file picker: the valid printer definitions (.PRD) of the
// user's directory and the program directory, listed by their printer
// descriptions.
#pragma once
#include <string>
#include <vector>

namespace vlr {

struct PrinterFileEntry {
  std::string text;      // the description and two blanks, 42 characters
  std::string fileName;  // the file's name in the directory
};

constexpr size_t kPrinterEntryTextWidth = 42;

// The .PRD files of dir that pass the validity test, sorted by their whole
// entry (description, two blanks, file name), byte by byte.
std::vector<PrinterFileEntry> printerFileEntries(const std::string& dir);
// The same over the user's directory and the program directory
// (platform/program_files.h).
std::vector<PrinterFileEntry> printerFileEntries();

// Lets the user choose a definition (dialog 530); the entry of preselect is
// highlighted first, else the first entry. Returns the chosen file name, ""
// when cancelled or when there is none (message 70 then).
std::string pickPrinterFile(const std::string& preselect);

}  // namespace vlr

// Printing the manual: the "Print Manual" settings, the printed form of a
// line, and the output to a printer port or a file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace vlr {

constexpr int kPrintFieldWidth = 128;  // a printed line is placed in this many blanks
constexpr int kDestinationLength = 18;

struct PrintSettings {
  std::string destination = "PRN";
  std::string charSet = "I";  // I: the PC's own characters; anything else: ASCII
  int margin = 10;            // the column the text starts in (0 counts as 1)
  int firstPage = 1;
  int lastPage = 1;
};
bool asciiCharSet(const PrintSettings& settings);
// Nothing is printed unless 1 <= first <= last <= pageCount.
bool printRangeValid(const PrintSettings& settings, int pageCount);

// The ASCII stand-in of a line-drawing character: the vertical lines and
// blocks "|", the single horizontal line "-", the double one and the
// congruence sign "=", every other character from 0x80 up "+".
uint8_t asciiReplacement(uint8_t c);
// The printed form of a manual line: the text from the margin column in a
// field of 128 blanks, with trailing blanks removed (no line end).
std::string printedLine(std::string_view text, int margin, bool ascii);

// The port a destination names: "LPT1".."LPT3" (a colon may follow), "PRN"
// for LPT1, either in any case; 0 for a file name.
int destinationPort(std::string_view name);

// Where a print run goes: a printer port, or a file that replaces the old
// one of that name only when the run is over (a character device named as
// the file is written directly).
struct ManualOutput {
  int port = 0;
  DosFile file;
  bool replacing = false;
  bool failed = false;  // the last write failed
};
int openManualOutput(ManualOutput& out, const std::string& destination);
// Writes what is left of a piece; on failure what was written is taken off
// rest, so a retry goes on with the same piece. True when all is written.
bool writeManualOutput(ManualOutput& out, std::string_view& rest);
// Ends the run: a printer job ends, a file takes its place (or, after a
// write that failed and was given up, the old file stays).
void closeManualOutput(ManualOutput& out);

}  // namespace vlr

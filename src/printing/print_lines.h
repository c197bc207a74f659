// The line transformations of the print engine, each over the lines of
// one label or one text: "@DATE" and "@TIME", bracketed printer command
// names, the sequence number, squeezing blank lines and alignment.
#pragma once
#include "platform/text.h"
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

struct TypefaceMark;

// Lines are held 0-based in vectors (line i is lines[i - 1]); every
// interface below counts lines, columns and labels from 1.
using LabelLines = std::vector<std::string>;

// Where the sequence number goes: up to five "@SEQ" places per label.
struct SequencePlace {
  int line = 0;    // 1-based
  int column = 0;  // 1-based, the "@"
};
constexpr int kMaxSequencePlaces = 5;

inline bool isBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// The first "@DATE" and the first "@TIME" (any letter case) overwritten by
// today's date and the time "HH:MM:SS"; the line keeps its length.
std::string expandDateTime(std::string_view line);
std::string expandDateTimeWith(std::string_view line, std::string_view date, std::string_view time);
// The same over the caller's line (the print path works in its own buffers).
void expandDateTimeIn(std::string& line);
void expandDateTimeIn(std::string& line, std::string_view date, std::string_view time);
// "[name]" of a known printer command becomes its bytes on the printer and
// nothing on the screen and in a file; anything else stays as typed.
std::string expandPrinterCommands(std::string_view text);
std::string expandPrinterCommandsFor(std::string_view text, bool toPrinter);
// The same into the caller's buffer out (text must not be out itself).
void expandPrinterCommandsInto(std::string_view text, bool toPrinter, std::string& out);
// The odometer step: digits and letters count up with carry to the left,
// other characters are passed over, a carry beyond the left end is lost.
void incrementSequence(std::string& text);

// Steps of one label, over 1-based lines of a working copy.
// Blank lines of 1..printLines removed, the rest moved up; the freed
// positions become blanks of the length that position had.
void squeezeBlankLines(LabelLines& lines, int printLines);
// printMode 1 centre the block, 2 centre each line, 3 staircase, 0 nothing.
void alignLines(LabelLines& lines, int printLines, int lineWidth, int printMode);
// Up to five "@SEQ" places of lines 1..lineCount.
std::vector<SequencePlace> findSequencePlaces(const LabelLines& lines, int lineCount);
void findSequencePlacesInto(const LabelLines& lines, int lineCount, std::vector<SequencePlace>& places);
// Writes text over each place (line lengths unchanged).
void writeSequence(LabelLines& lines, const std::vector<SequencePlace>& places, std::string_view text);

// What a typeface mark puts into its line: the command's bytes (the
// printer), or "[" + the command's name + "]" (the design test print).
enum class MarkText { commandBytes, commandName };
// Inserts each typeface mark of lines 1..lineCount whose command the loaded
// printer has in front of its column (a column past the end: at the end),
// from the last mark to the first, so that the earlier columns stay right.
// A blank or unknown command name inserts nothing.
void insertTypefaceMarks(LabelLines& lines, const std::vector<TypefaceMark>& marks, int lineCount, MarkText text);

}  // namespace vlr

// The line transformations of the print engine: keywords, bracketed
// printer commands, the sequence number, squeezing and alignment.
#include "printing/print_lines.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "labels/date_format.h"
#include "labels/label_document.h"
#include "labels/printer_loader.h"
#include "platform/console.h"
#include "platform/text.h"
#include "printing/print_output.h"

namespace vlr {

namespace {

// Case-insensitive search for an upper-case keyword that starts with "@",
// from position from. Most lines hold no "@" at all, so that is looked for first.
size_t findKeyword(std::string_view line, std::string_view keyword, size_t from = 0) {
  // The caller's keyword must begin with "@", as only the characters behind it are compared.
  for (size_t i = line.find('@', from); i != std::string_view::npos; i = line.find('@', i + 1)) {
    // Any later "@" has even less room behind it, so the search can end here.
    if (i + keyword.size() > line.size()) break;
    size_t k = 1;
    while (k < keyword.size() && upperAscii(line[i + k]) == keyword[k]) ++k;
    if (k == keyword.size()) return i;
  }
  return std::string_view::npos;
}

// Writes value over line from position at (0-based), never past its end.
void overwrite(std::string& line, size_t at, std::string_view value) {
  // A longer value runs over the text behind the keyword, a shorter one leaves the keyword's tail
  // standing. "12:30:45" over "@TIME ab cd" gives "12:30:45 cd".
  for (size_t k = 0; k < value.size() && at + k < line.size(); ++k) line[at + k] = value[k];
}

}  // namespace

void expandDateTimeIn(std::string& line, std::string_view date, std::string_view time) {
  size_t at = findKeyword(line, "@DATE");
  if (at != std::string::npos) overwrite(line, at, date);
  // This search sees the line with the date already in it. In "@DATE@TIME" a date of ten
  // characters covers both keywords, and no time is written.
  at = findKeyword(line, "@TIME");
  if (at != std::string::npos) overwrite(line, at, time);
}

std::string expandDateTimeWith(std::string_view line, std::string_view date, std::string_view time) {
  std::string out(line);
  expandDateTimeIn(out, date, time);
  return out;
}

void expandDateTimeIn(std::string& line) {
  // Only look the date and time up when the line asks for them.
  if (line.find('@') == std::string::npos ||
      (findKeyword(line, "@DATE") == std::string::npos && findKeyword(line, "@TIME") == std::string::npos))
    return;
  expandDateTimeIn(line, formattedDate(), formattedTime());
}

std::string expandDateTime(std::string_view line) {
  std::string out(line);
  expandDateTimeIn(out);
  return out;
}

void expandPrinterCommandsInto(std::string_view text, bool toPrinter, std::string& out) {
  out.assign(text);
  size_t start = 0;
  for (;;) {
    size_t open = out.find('[', start);
    if (open == std::string::npos) break;
    size_t close = out.find(']', open + 1);
    // Without a closing bracket here, no later opening bracket can have one either.
    if (close == std::string::npos) break;
    int k = findPrinterCommand(std::string_view(out).substr(open + 1, close - open - 1));
    if (k != 0) {
      const std::string_view bytes = toPrinter ? std::string_view(printerCommandBytes(k)) : std::string_view();
      out.replace(open, close - open + 1, bytes);
      // Command bytes are not text: the search goes on behind them.
      start = open + bytes.size();
    } else {
      // Only the opening bracket is skipped, so a name inside an unmatched one is still found. In
      // "[a [Bold]" the first try is "a [Bold"; the next starts at the second bracket and tries
      // "Bold".
      start = open + 1;
    }
  }
}

std::string expandPrinterCommandsFor(std::string_view text, bool toPrinter) {
  std::string out;
  expandPrinterCommandsInto(text, toPrinter, out);
  return out;
}

std::string expandPrinterCommands(std::string_view text) {
  if (text.find('[') == std::string_view::npos) return std::string(text);
  return expandPrinterCommandsFor(text, printOutput.outputTarget == kTargetPrinter);
}

// Works from the right until a character can step up without a carry. "A-99" turns both nines into
// 0, passes over the hyphen and ends as "B-00"; "99" becomes "00" with the same length.
void incrementSequence(std::string& text) {
  for (size_t i = text.size(); i-- > 0;) {
    char& c = text[i];
    if ((c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y')) {
      ++c;
      return;
    }
    if (c == '9')
      c = '0';
    else if (c == 'Z')
      c = 'A';
    else if (c == 'z')
      c = 'a';
    // Anything else is passed over; the carry moves on to the left.
  }
}

void squeezeBlankLines(LabelLines& lines, int printLines) {
  printLines = std::min<int>(printLines, static_cast<int>(lines.size()));
  // Without this, an empty label would make the loop read a line that does not exist.
  if (printLines < 1) return;
  // Lines before i are known to hold text, and those behind last are blanks already moved there.
  int i = 1, last = printLines;
  do {
    if (isBlankLine(lines[i - 1])) {
      // The blank line moves to the end, the others up (their storage
      // moves with them); it takes the length of the last position.
      const size_t length = lines[last - 1].size();
      std::rotate(lines.begin() + (i - 1), lines.begin() + i, lines.begin() + last);
      lines[last - 1].assign(length, ' ');
      --last;
    } else {
      ++i;
    }
  } while (i != printLines && i < last);
}

void alignLines(LabelLines& lines, int printLines, int lineWidth, int printMode) {
  if (printMode < 1 || printMode > 3) return;
  printLines = std::min<int>(printLines, static_cast<int>(lines.size()));
  int blockIndent = 0;
  if (printMode == 1) {
    // The longest line decides one indent for the whole block, so the lines keep their positions
    // relative to each other.
    size_t longest = 0;
    for (int i = 1; i <= printLines; ++i) longest = std::max(longest, trimmedLength(lines[i - 1]));
    // For a width of 40, a longest line of 36 gives an indent of 2, while 37 leaves the whole
    // label as it is.
    if (lineWidth - 3 <= static_cast<int>(longest)) return;  // too wide to centre
    blockIndent = (lineWidth - static_cast<int>(longest)) / 2;
  }
  for (int i = 1; i <= printLines; ++i) {
    std::string& line = lines[i - 1];
    int d = 0;
    if (printMode == 1)
      d = blockIndent;
    else if (printMode == 2)
      d = static_cast<int>(line.size() - trimmedLength(line)) / 2;
    else
      d = i - 1;
    if (d <= 0) continue;
    const size_t length = line.size();
    line.insert(0, static_cast<size_t>(d), ' ');
    line.resize(length);
  }
}

void findSequencePlacesInto(const LabelLines& lines, int lineCount, std::vector<SequencePlace>& places) {
  places.clear();
  const int count = std::min<int>(lineCount, static_cast<int>(lines.size()));
  // A zero or negative count runs no pass and leaves the list empty. The places come out by line,
  // then by column.
  for (int i = 1; i <= count && places.size() < kMaxSequencePlaces; ++i) {
    size_t from = 0;
    for (;;) {
      size_t at = findKeyword(lines[i - 1], "@SEQ", from);
      if (at == std::string::npos) break;
      places.push_back({i, static_cast<int>(at) + 1});
      if (places.size() == kMaxSequencePlaces) break;
      // Goes on behind the four characters of this "@SEQ", so several in one line are each found.
      from = at + 4;
    }
  }
}

std::vector<SequencePlace> findSequencePlaces(const LabelLines& lines, int lineCount) {
  std::vector<SequencePlace> places;
  findSequencePlacesInto(lines, lineCount, places);
  return places;
}

void writeSequence(LabelLines& lines, const std::vector<SequencePlace>& places, std::string_view text) {
  for (const SequencePlace& p : places) {
    // Places are plain numbers, valid only while the lines stay as they were searched; those
    // outside the label are skipped.
    if (p.line < 1 || p.line > static_cast<int>(lines.size())) continue;
    overwrite(lines[p.line - 1], static_cast<size_t>(p.column - 1), text);
  }
}

void insertTypefaceMarks(LabelLines& lines, const std::vector<TypefaceMark>& marks, int lineCount, MarkText text) {
  // Going backwards relies on the marks of a line being stored in ascending columns. Marks that
  // share a column keep their stored order, because the earlier one is inserted in front of the
  // later.
  for (size_t m = marks.size(); m-- > 0;) {
    const TypefaceMark& mark = marks[m];
    if (mark.line < 1 || mark.line > lineCount || mark.line > static_cast<int>(lines.size())) continue;
    if (isBlankLine(mark.commandName)) continue;
    const int k = findPrinterCommand(mark.commandName);
    if (k == 0) continue;
    std::string& line = lines[static_cast<size_t>(mark.line - 1)];
    // A column of 0 or less counts as the start. In a line of five characters, column 9 becomes
    // offset 5, its end.
    const size_t at = std::min<size_t>(mark.column > 0 ? static_cast<size_t>(mark.column - 1) : 0, line.size());
    // Either form makes the line longer, so column numbers taken before this step no longer fit
    // the text behind a mark.
    if (text == MarkText::commandBytes)
      line.insert(at, printerCommandBytes(k));
    else
      line.insert(at, "[" + rightTrim(printerCommandName(k)) + "]");
  }
}

}  // namespace vlr

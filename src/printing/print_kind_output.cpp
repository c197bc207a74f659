/*
 * Turns one prepared label into an envelope or a report row and sends it line by line through
 * emitLine. The string builders work from the settings and texts passed to them, while
 * printEnvelope and printReportRow add pause checks, status and printer commands. Both read
 * printEngine.workLines, which must be filled beforehand. Report rows also share
 * printSettings.reportLine, the lines used on the current page, so startReportPass has to come
 * before the first row of a pass. A nonzero checkPause ends either one at once.
 */
#include "printing/print_kind_output.h"

#include <algorithm>

#include "labels/date_format.h"
#include "labels/label_document.h"
#include "platform/console.h"
#include "printing/print_engine.h"
#include "printing/print_output.h"
#include "printing/printing_texts.h"
#include "screen/screen_services.h"
#include "texts/text_overlay.h"
#include "platform/text.h"

namespace vlr {

namespace {

// Sizes as the dialogs allow them; a settings file may hold anything.
constexpr int kMaxSize = 999;

// Negative values become 0, so the result can be cast to size_t and used as a string length.
int limited(int value) { return std::clamp(value, 0, kMaxSize); }

// Writes text over line from position at (0-based), lengthening it when the
// text reaches past its end.
void writeOver(std::string& line, size_t at, std::string_view text) {
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

// The rest of line behind position from (0-based); nothing past its end.
std::string_view restOf(const std::string& line, size_t from) {
  return from < line.size() ? std::string_view(line).substr(from) : std::string_view();
}

void showLabelStatus(int text, int label, int copy) {
  if (label == 0) return;  // the alignment test shows no numbers
  const std::string& status = showPrintStatusNow(text, label, copy);
  // The hook is optional, and calling an empty std::function would throw.
  if (printHooks.statusShown) printHooks.statusShown(status);
}

}  // namespace

// ---- envelopes ----

int noticeColumnOf(const EnvelopeSettings& s) {
  // Column 0 asks for centring; other values are used as they are, but at least 1. Width 40 and an
  // 11-character notice give (40 - 11) / 2 + 1 = 15, so 14 blanks before it and 15 behind. A
  // notice wider than the envelope starts in column 1.
  if (s.noticeColumn != 0) return std::max<int>(1, s.noticeColumn);
  const int length = static_cast<int>(trimmedLength(s.noticeText));
  return std::max(1, (limited(s.envelopeWidth) - length) / 2 + 1);
}

std::string envelopeLine(const EnvelopeSettings& s, const EnvelopeTexts& texts, const std::vector<std::string>& label,
                         int lineWidth, int printLines, int ln) {
  const int width = limited(s.envelopeWidth);
  // The line is built in layers: notice, label line, return address, the later ones covering the
  // earlier where they meet. The return address prefix is inserted last, because it shifts
  // everything behind it.
  std::string line(static_cast<size_t>(width), ' ');
  if (ln == s.noticeLine) {
    const std::string notice = rightTrim(s.noticeText);
    const size_t at = static_cast<size_t>(noticeColumnOf(s) - 1);
    std::string head = line.substr(0, at);
    head.resize(at, ' ');  // a column beyond the envelope's width still holds
    // The command texts use up no columns: the rest of the line resumes behind the notice's own
    // length.
    line = head + texts.noticeBefore + notice + texts.noticeAfter + std::string(restOf(line, at + notice.size()));
  }
  const int k = ln - s.addressLine + 1;
  if (ln >= s.addressLine && k >= 1 && k <= printLines && k <= static_cast<int>(label.size())) {
    // The label keeps its shape: every line moves by the same indent.
    const size_t indent = static_cast<size_t>(std::max(0, (width - lineWidth) / 2));
    // Width 40 and lineWidth 30 give an indent of 5, and the rest resumes at position 35 however
    // long the label line is.
    line = line.substr(0, indent) + label[static_cast<size_t>(k - 1)] +
           std::string(restOf(line, indent + static_cast<size_t>(std::max(0, lineWidth))));
  }
  if (ln >= 1 && ln <= kReturnAddressLines && s.returnAddressOn != 0) {
    writeOver(line, 0, rightTrim(s.returnAddress[ln - 1].text));
    line.insert(0, texts.prefixes[ln - 1]);
  }
  return line;
}

void printEnvelope(int label, int copy) {
  const EnvelopeSettings& s = printSettings.envelope;
  const bool printer = printOutput.outputTarget == kTargetPrinter;
  // Esc returns before any line of this envelope is sent, with abortState set for the callers.
  if (label != 0 && s.pauseEachEnvelope != 0 && printer) {
    showStatus(getText(txt::kEnvelopePrompt));
    if (waitForKey() == key::kEsc) {
      printOutput.abortState = -1;
      return;
    }
  }
  showLabelStatus(txt::kEnvelopeStatus, label, copy);

  EnvelopeTexts texts;
  texts.noticeBefore = expandPrinterCommands(s.noticeBefore);
  texts.noticeAfter = expandPrinterCommands(s.noticeAfter);
  for (int i = 0; i < kReturnAddressLines; ++i) texts.prefixes[i] = expandPrinterCommands(s.returnAddress[i].prefix);
  const int lines = limited(s.envelopeLines);
  for (int ln = 1; ln <= lines; ++ln) {
    // Leaving here skips the form feed below as well.
    if (checkPause() != 0) return;
    emitLine(envelopeLine(s, texts, printEngine.workLines, lineWidth(), printedLineCount(), ln), true);
  }
  if (printer && s.formFeedAfter != 0) emitLine("\x0C", false);
}

// ---- reports ----

std::vector<std::string> reportHeadingLines(const ReportSettings& s, std::string_view headingPrefix,
                                            std::string_view date) {
  const int margin = limited(s.reportLeftMargin);
  const int width = limited(s.reportWidth);
  const bool centre = s.centreTitles != 0;
  // Exactly three lines are returned; printReportRow counts on that when it advances reportLine.
  std::vector<std::string> lines;

  const std::string title1 = rightTrim(s.title1);
  const int c1 = centre ? std::max(0, (width - static_cast<int>(title1.size())) / 2) : 0;
  lines.push_back(std::string(headingPrefix) + std::string(static_cast<size_t>(margin + c1), ' ') + title1);

  // The second title starts behind the left margin like the first, also
  // when it is not centred.
  std::string line(static_cast<size_t>(margin + width), ' ');
  const std::string title2 = rightTrim(s.title2);
  // Unlike c1, this includes the margin, because line already spans it.
  const int c2 = margin + (centre ? std::max(0, (width - static_cast<int>(title2.size())) / 2) : 0);
  writeOver(line, static_cast<size_t>(c2), title2);
  if (s.printDate != 0) {
    // Written after the title, so the date wins where they overlap. Margin 5, width 60 and a
    // 16-character stamp give 5 + 60 - 1 - 16 = 48, filling positions 48 to 63 and leaving 64
    // blank.
    const std::string stamp = "DATE: " + std::string(date);
    // It ends one character before the line's end.
    const int at = std::max(0, margin + width - 1 - static_cast<int>(stamp.size()));
    writeOver(line, static_cast<size_t>(at), stamp);
  }
  lines.push_back(line);
  lines.push_back(std::string(static_cast<size_t>(margin), ' ') + std::string(static_cast<size_t>(width), '-'));
  return lines;
}

std::string reportRowText(const ReportSettings& s, const std::vector<std::string>& label, int labelNumber,
                          int lineCount, int lineWidth) {
  std::string row(static_cast<size_t>(limited(s.reportLeftMargin)), ' ');
  if (s.printNumbers != 0) {
    const size_t before = row.size();
    // Label 12 becomes "12" and five blanks. A number of more than 7 digits is not cut and pushes
    // the columns to the right.
    row += std::to_string(labelNumber);
    if (row.size() < before + 7) row.resize(before + 7, ' ');
  }
  const size_t gap = static_cast<size_t>(limited(s.columnGap));
  for (const ReportColumn& c : s.columns) {
    // A skipped column takes no room, not even its gap, so the columns after it move left.
    if (c.width <= 0 || c.line < 1 || c.line > lineCount || c.line > static_cast<int>(label.size())) continue;
    if (c.start < 1 || c.start > lineWidth) continue;
    const std::string& text = label[static_cast<size_t>(c.line - 1)];
    const size_t from = static_cast<size_t>(c.start - 1);
    std::string field = from < text.size() ? text.substr(from, static_cast<size_t>(c.width)) : std::string();
    field.resize(static_cast<size_t>(c.width) + gap, ' ');
    row += field;
  }
  return row;
}

// The 0 also tells printReportRow that this is the first row of the pass, so no earlier page is
// filled up.
void startReportPass() { printSettings.reportLine = 0; }

void printReportRow(int label) {
  const ReportSettings& s = printSettings.report;
  // A reference, so the count carries over from row to row.
  int& line = printSettings.reportLine;
  const int pageLength = limited(s.pageLength);
  // With pageLength 66 and bottomMargin 6, usable is 60: once 60 lines are used, the next row
  // first sends 6 empty lines to finish the page.
  const int usable = pageLength - limited(s.bottomMargin);
  const bool first = line == 0;
  std::string rowText;
  // A page that has no room left (also when its margins and headings take
  // more lines than it has) makes the next row start a new one.
  if (first || line >= usable) {
    if (!first) {
      for (; line < pageLength; ++line) {
        if (checkPause() != 0) return;
        emitLine("", true);
      }
    }
    const int top = limited(s.topMargin);
    for (int k = 1; k <= top; ++k) {
      if (checkPause() != 0) return;
      emitLine("", true);
    }
    line = top;
    if (s.headingEveryPage != 0 || first) {
      for (const std::string& heading : reportHeadingLines(s, expandPrinterCommands(s.headingPrefix), formattedDate())) {
        if (checkPause() != 0) return;
        emitLine(heading, true);
      }
      line += 3;
    }
    if (printOutput.abortState != 0) return;
    // Only the first row of a page gets the prefix; for the others rowText stays empty.
    rowText = expandPrinterCommands(s.rowPrefix);
  }
  // From here line is at least 1, so the next call no longer counts as first. The row is printed
  // even when usable is already used up, which then gives one row per page.
  line += 1;
  if (checkPause() != 0) return;
  showLabelStatus(txt::kPrintingStatus, label, printEngine.passNumber);
  emitLine(rowText + reportRowText(s, printEngine.workLines, label, lineCount(), lineWidth()), true);
}

}  // namespace vlr

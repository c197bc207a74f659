// The output steps of envelopes and reports: what printLabel does with a
// prepared label when the document prints as envelopes (print kind 1, once
// per copy) or as a report (print kind 2, one row per label; copies are
// passes). Both read the prepared lines in printEngine.workLines and the
// settings in printSettings.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_settings.h"

namespace vlr {

// ---- envelopes ----

// Envelope line ln (1-based): blanks of the envelope's width, the notice
// (with its command texts, already expanded) on the notice line, label line
// k = ln - addressLine + 1 centred as the label's width is, and return-
// address line ln with its expanded prefix in front.
struct EnvelopeTexts {
  std::string noticeBefore, noticeAfter;  // expanded for the target
  std::string prefixes[kReturnAddressLines];
};
std::string envelopeLine(const EnvelopeSettings& s, const EnvelopeTexts& texts, const std::vector<std::string>& label,
                         int lineWidth, int printLines, int ln);
// The notice's first column: noticeColumn, or with 0 the column that leaves
// as many blanks on its right as on its left (one more on the right when the
// difference is odd).
int noticeColumnOf(const EnvelopeSettings& s);

// One envelope for label n (0: the alignment test, no pause and no status):
// the pause prompt on the printer, the status line, the lines, and the form
// feed after it on the printer.
void printEnvelope(int label, int copy);

// ---- reports ----

// The three heading lines of a page: the first title (behind the expanded
// heading prefix), the second title with "DATE: " + date when asked for, and
// the rule.
std::vector<std::string> reportHeadingLines(const ReportSettings& s, std::string_view headingPrefix,
                                            std::string_view date);
// The row of one label: leftMargin blanks, the label number in a field of 7
// when asked for, then every placed column of the label lines, each width +
// columnGap characters.
std::string reportRowText(const ReportSettings& s, const std::vector<std::string>& label, int labelNumber,
                          int lineCount, int lineWidth);

// The report line counter starts again (every pass begins a new page).
void startReportPass();
// The row of label n, with the page's end, top margin, headings and row
// prefix before it whenever a page begins.
void printReportRow(int label);

}  // namespace vlr

/*
 * Moves a label layout into the layout dialog and back. One function turns the layout into field
 * values within their limits; another applies edited values to the layout, its typeface marks and
 * its template lines together, so that the three keep agreeing. editLayout runs the dialog between
 * the two and reports a cancel through a line count of 0.
 */
#include "printing/layout_dialog.h"

#include <algorithm>

#include "labels/edit_buffer.h"
#include "platform/text.h"
#include "printing/format_library.h"
#include "printing/printing_texts.h"
#include "screen/dialog.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"

namespace vlr {

namespace {

// Fields of dialog 277.
enum LayoutField : int {
  kFieldDescription = 1,
  kFieldWidth,
  kFieldLines,
  kFieldUnprinted,
  kFieldGap,
  kFieldAcross,
  kFieldSpace,
  kFieldMargin,
  kFieldOk,
  kFieldHelp,
  kFieldCancel,
  // Numbering starts at 1 without gaps, so the last field's number, 11, is also the count. A new
  // field must go before Cancel or take over this line.
  kLayoutFieldCount = kFieldCancel,
};

// 6 lines with 5 printed give 1 unprinted; a printLines of 0 counts as 1 and gives 5. lineCount
// must be at least 1, or the clamp has its ends reversed.
int unprintedOf(const LabelLayout& l) { return l.lineCount - std::clamp<int>(l.printLines, 1, l.lineCount); }

}  // namespace

LayoutFields layoutFieldsOf(const LabelLayout& l) {
  LayoutFields f;
  f.description = rightTrim(l.description.substr(0, std::min<size_t>(l.description.size(), kTitleSize)));
  f.lineWidth = std::clamp<int>(l.lineWidth, kLayoutMinWidth, kMaxLineWidth);
  f.lineCount = std::clamp<int>(l.lineCount, kMinLines, kMaxLines);
  // The unprinted lines are reckoned from the limited line count, on a copy, so l itself is not
  // changed.
  LabelLayout counted = l;
  counted.lineCount = static_cast<int16_t>(f.lineCount);
  f.unprintedLines = unprintedOf(counted);
  f.gapLines = std::clamp<int>(l.gapLines, 1, kLayoutMaxGapLines);
  f.labelsAcross = std::clamp<int>(l.labelsAcross, 1, kLayoutMaxAcross);
  f.acrossGap = std::clamp<int>(l.acrossGap, 1, kLayoutMaxSpace);
  f.leftMargin = std::clamp<int>(l.leftMargin, 0, kLayoutMaxSpace);
  return f;
}

// Returns true when the description, width or line count differs; the other fields are stored
// without affecting the result. The old values are compared before the layout is overwritten
// further down.
bool applyLayoutFields(const LayoutFields& f, LabelLayout& layout, std::vector<TypefaceMark>& marks,
                       std::vector<std::string>& lines) {
  const int oldWidth = layout.lineWidth;
  const int width = std::clamp(f.lineWidth, kLayoutMinWidth, static_cast<int>(kMaxLineWidth));
  const int count = std::clamp(f.lineCount, static_cast<int>(kMinLines), static_cast<int>(kMaxLines));
  const std::string description = padField(f.description.substr(0, std::min<size_t>(f.description.size(), kTitleSize)), kTitleSize);
  const bool changed =
      description != padField(layout.description, kTitleSize) || width != layout.lineWidth || count != layout.lineCount;

  lines.resize(static_cast<size_t>(count));
  for (std::string& line : lines) {
    // A line ending in "^" is filled with more of them when it grows: "AB^" widened from 3 to 6
    // becomes "AB^^^^". Other lines get blanks, and a narrower width simply cuts.
    if (!line.empty() && line.back() == '^' && width > static_cast<int>(line.size())) line.resize(static_cast<size_t>(width), '^');
    line.resize(static_cast<size_t>(width), ' ');
  }
  // A mark beyond the old or the new width moves to just after the new line end. From 40 to 30
  // columns, a mark at 35 goes to 31; from 40 to 50, one at 41 goes to 51 and one at 20 stays.
  for (TypefaceMark& m : marks)
    if (m.column > oldWidth || m.column > width) m.column = static_cast<int16_t>(width + 1);
  std::erase_if(marks, [count](const TypefaceMark& m) { return m.line > count; });

  layout.description = description;
  layout.lineWidth = static_cast<int16_t>(width);
  layout.lineCount = static_cast<int16_t>(count);
  // At least one line stays printed: 6 lines with 10 typed as unprinted are cut to 5, which leaves
  // 1.
  layout.printLines = static_cast<int16_t>(count - std::clamp(f.unprintedLines, 0, count - 1));
  layout.gapLines = static_cast<int16_t>(std::clamp(f.gapLines, 1, kLayoutMaxGapLines));
  layout.labelsAcross = static_cast<int16_t>(std::clamp(f.labelsAcross, 1, kLayoutMaxAcross));
  layout.acrossGap = static_cast<int16_t>(std::clamp(f.acrossGap, 1, kLayoutMaxSpace));
  layout.leftMargin = static_cast<int16_t>(std::clamp(f.leftMargin, 0, kLayoutMaxSpace));
  // These three are derived from the marks and lines, so they must follow the resizing and erasing
  // above.
  layout.markCount = static_cast<int16_t>(marks.size());
  layout.templateInUse = templateInUseOf(lines);
  layout.sequencePosition = sequencePositionOf(lines);
  return changed;
}

// Changes doc.marks and doc.labelTemplate along with layout, so layout has to be the one they
// belong to.
void editLayout(LabelLayout& layout) {
  const LayoutFields start = layoutFieldsOf(layout);
  Dialog d;
  buildDialog(d, txt::kLayoutDialog, kLayoutFieldCount);
  d.attr = colourOf(kColDialog);
  d.defaultButton = kFieldOk;
  setFieldText(d, kFieldDescription, start.description);
  setNumberField(d, kFieldWidth, start.lineWidth, kLayoutMinWidth, kMaxLineWidth);
  setNumberField(d, kFieldLines, start.lineCount, kMinLines, kMaxLines);
  // The upper end depends on the line count typed; it is applied on OK.
  setNumberField(d, kFieldUnprinted, start.unprintedLines, 0, kMaxLines - 1);
  setNumberField(d, kFieldGap, start.gapLines, 1, kLayoutMaxGapLines);
  setNumberField(d, kFieldAcross, start.labelsAcross, 1, kLayoutMaxAcross);
  setNumberField(d, kFieldSpace, start.acrossGap, 1, kLayoutMaxSpace);
  setNumberField(d, kFieldMargin, start.leftMargin, 0, kLayoutMaxSpace);

  // Stays -1 if the dialog cannot be opened, which then counts as a cancel.
  int answer = -1;
  {
    const HelpContextScope help(txt::kHelpLayoutDialog);
    if (openDialog(d) != 0) {
      while ((answer = runDialog(d)) == kFieldHelp) openHelpOn(txt::kHelpLayoutDialog);
      closeDialog(d);
    }
  }

  if (answer != kFieldOk && answer != 0) {
    // The caller must put the old line count back after a cancel, as newFormat does; the rest of
    // the layout is untouched.
    layout.lineCount = 0;
    return;
  }
  LayoutFields f;
  f.description = d.field(kFieldDescription).text;
  f.lineWidth = fieldNumber(d, kFieldWidth);
  f.lineCount = fieldNumber(d, kFieldLines);
  f.unprintedLines = fieldNumber(d, kFieldUnprinted);
  f.gapLines = fieldNumber(d, kFieldGap);
  f.labelsAcross = fieldNumber(d, kFieldAcross);
  f.acrossGap = fieldNumber(d, kFieldSpace);
  f.leftMargin = fieldNumber(d, kFieldMargin);
  // Uses the old count and width, so it has to run before applyLayoutFields replaces them.
  fitLines(doc.labelTemplate, layout.lineCount, layout.lineWidth);
  // The flag is only raised here; an unchanged layout does not clear an earlier change.
  if (applyLayoutFields(f, layout, doc.marks, doc.labelTemplate)) formats.formatModified = true;
  doc.currentLabel = doc.labelTemplate;
}

}  // namespace vlr

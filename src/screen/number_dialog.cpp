/*
 * Builds a one-field dialog sized to its texts, runs it and hands back the number only when OK was
 * the answer. The range is applied to the preset before the dialog opens and again to the entry
 * after it ends. The caller's value is written in one place, after the dialog has closed.
 */
#include "screen/number_dialog.h"

#include <algorithm>
#include <string>

#include "screen/dialog.h"
#include "settings/configuration.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {
constexpr int kDialogRow = 9;
constexpr int kDialogHeight = 7;  // border, blank, field, blank, separator, buttons, border + shadow row
constexpr int kMinInterior = 30;
}  // namespace

bool numberDialog(int titleText, int promptText, int digits, int minValue, int maxValue, int& value) {
  const std::string title = getText(titleText).substr(0, kWindowTitleLength);
  const std::string prompt = getText(promptText);
  const std::string ok = getText(txt::kButtonOkCaption);
  const std::string cancel = getText(txt::kButtonCancelCaption);
  digits = std::clamp(digits, 1, 10);

  const int fieldLength = static_cast<int>(prompt.size()) + 3 + digits;  // prompt, "  [", digits, "]"
  const int buttonRow = static_cast<int>(ok.size() + cancel.size()) + 12;
  // The widest of field, buttons and title decides the width, within 30..74. A 12-character prompt
  // with 3 digits needs 18 columns; if the other texts are short the interior stays 30, and the
  // field starts 6 columns inside it.
  int interior = std::max({kMinInterior, fieldLength + 6, buttonRow + 4, static_cast<int>(title.size()) + 6});
  interior = std::min(interior, 74);

  Dialog d;
  WindowRecord& r = d.window;
  r.width = interior + 3;  // two borders and the shadow's two columns, less the shared right edge
  r.height = kDialogHeight;
  r.row = kDialogRow;
  r.col = 40 - r.width / 2;
  r.frame = -1;
  r.decoration = -1;
  r.bodyAttr = colourOf(kColDialog);
  r.title = title;
  d.attr = r.bodyAttr;

  const int inside = r.col + 1;
  addDialogField(d, kEntryField, prompt, r.row + 2, inside + (interior - fieldLength) / 2, digits);
  int col = inside + (interior - buttonRow) / 2 + 1;
  const int row = r.row + kDialogHeight - 2;
  const int okField = addDialogField(d, kPushButton, ok, row, col);
  col += static_cast<int>(ok.size()) + 6;
  const int cancelField = addDialogField(d, kPushButton, cancel, row, col);
  // std::clamp needs an upper bound not below the lower one; taking the larger of the two makes a
  // reversed range collapse to minValue.
  setNumberField(d, 1, std::clamp(value, minValue, std::max(minValue, maxValue)), minValue, maxValue);
  d.defaultButton = okField;
  d.focus = 1;

  if (openDialog(d) == 0) return false;
  const int answer = runDialog(d);
  // The field is read while the dialog is still open; value itself changes only once the answer is
  // known to be OK.
  const int entered = std::clamp(fieldNumber(d, 1), minValue, std::max(minValue, maxValue));
  closeDialog(d);
  if (answer != okField || answer == cancelField) return false;
  value = entered;
  return true;
}

}  // namespace vlr

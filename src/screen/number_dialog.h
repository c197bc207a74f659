// The number dialog: one digits-only field with a prompt, OK and Cancel.
#pragma once

namespace vlr {

// Asks for a number of at most `digits` digits in minValue..maxValue,
// preset with value. Returns true with value set on OK (Enter in the field
// or the OK button); false on Cancel or Esc, value unchanged. An entry
// outside the range is limited to it.
bool numberDialog(int titleText, int promptText, int digits, int minValue, int maxValue, int& value);

}  // namespace vlr

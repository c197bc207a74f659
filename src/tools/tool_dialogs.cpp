/*
 * Helpers for the dialogs and questions of the data tools. Dialogs are prepared first, with
 * headings and ranges appended as inactive fields behind those of the template, then opened and
 * run by runToolDialog, which handles the Help button itself and leaves closing to the caller. The
 * question functions at the end serve long runs and turn the chosen button into a decision.
 */
#include "tools/tool_dialogs.h"

#include <algorithm>
#include <string>

#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "platform/console.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"
#include "tools/tools_texts.h"

namespace vlr {

namespace {

// Questions asked while a run works sit below the middle of the screen, so
// that the label or the progress window above stays in sight.
constexpr int kQuestionRow = 14;

}  // namespace

std::vector<std::string> barItems(std::string_view text) {
  std::vector<std::string> items;
  // Behind a trailing bar start equals the text's length; substr still allows that and yields the
  // last, empty item.
  for (size_t start = 0;;) {
    const size_t bar = text.find('|', start);
    items.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return items;
    start = bar + 1;
  }
}

// Offsets left out count as 0, and items without a caption are skipped. "Key,3,5" in a window at
// row 4, column 10 is placed at row 7, column 15.
void addDialogHeadings(Dialog& dialog, int text) {
  for (const std::string& heading : barItems(getText(text))) {
    const auto items = templateItems(heading);
    if (!items.empty() && !items[0].empty()) {
      const int row = items.size() > 1 ? templateNumber(items[1]) : 0;
      const int col = items.size() > 2 ? templateNumber(items[2]) : 0;
      addDialogField(dialog, kInactiveField, items[0], dialog.window.row + row, dialog.window.col + col);
    }
  }
}

namespace {

std::string rangeText(int minValue, int maxValue) {
  return "(" + std::to_string(minValue) + "-" + std::to_string(maxValue) + ")";
}

}  // namespace

void setRangeField(Dialog& dialog, int k, int value, int maxValue) { setRangeField(dialog, k, value, 1, maxValue); }

int setRangeField(Dialog& dialog, int k, int value, int minValue, int maxValue) {
  if (k < 1 || k > dialog.count()) return 0;
  // Keeps the range valid when the maximum is below the minimum: with no labels, 1..0 becomes
  // 1..1.
  maxValue = std::max(maxValue, minValue);
  setNumberField(dialog, k, std::clamp(value, minValue, maxValue), minValue, maxValue);
  const DialogField& f = dialog.field(k);
  // The range is appended as the last field, so the numbers of the fields before it do not shift.
  return addDialogField(dialog, kInactiveField, rangeText(minValue, maxValue), f.row, f.lastCol + 3);
}

// rangeField is the number that setRangeField returned. The value is read back from the field's
// text, limited to the new range and written again.
void changeRange(Dialog& dialog, int k, int rangeField, int minValue, int maxValue) {
  if (k < 1 || k > dialog.count() || rangeField < 1 || rangeField > dialog.count()) return;
  maxValue = std::max(maxValue, minValue);
  DialogField& f = dialog.field(k);
  f.minValue = minValue;
  f.maxValue = maxValue;
  f.text = std::to_string(std::clamp(templateNumber(f.text), minValue, maxValue));
  std::string& shown = dialog.captions[static_cast<size_t>(rangeField - 1)];
  // A shorter range keeps the width of the longer one, so it wipes it.
  const size_t width = shown.size();
  shown = rangeText(minValue, maxValue);
  // "(1-100)" followed by "(1-9)" is padded to 7 characters, which overwrites the old closing
  // digits on the screen.
  shown.resize(std::max(width, shown.size()), ' ');
  if (dialog.handle != 0) {
    drawDialogField(dialog, k);
    drawDialogField(dialog, rangeField);
  }
}

int openToolDialog(Dialog& dialog, int helpButton) {
  // Without a help viewer there is no Help button to press.
  if (!helpAvailable() && helpButton >= 1 && helpButton <= dialog.count()) {
    // The button stays in the list as an inactive field without caption, so the other field
    // numbers, which callers compare answers with, remain right.
    dialog.field(helpButton).kind = kInactiveField;
    dialog.captions[static_cast<size_t>(helpButton - 1)].clear();
  }
  return openDialog(dialog);
}

int runToolDialog(Dialog& dialog, int helpButton, int topic) {
  // An open dialog is used as it is, so callers can call again after showing an error without
  // losing what was typed.
  if (dialog.handle == 0 && openToolDialog(dialog, helpButton) == 0) return -1;
  const HelpContextScope help(topic);
  int answer;
  while ((answer = runDialog(dialog)) == helpButton) openHelpOn(topic);
  return answer;
}

void tellUser(const std::string& body) {
  locate(8, 1);
  messageBox("", body, "", false, colourOf(kColDialog));
}

bool askToGoOn(bool escOnly) {
  // peekKey leaves the key in the queue; with escOnly any other key therefore stays there and the
  // run goes on.
  if (escOnly ? peekKey() != key::kEsc : !keyWaiting()) return true;
  // Removes the interrupting key, which would otherwise be taken as the answer to the question.
  flushKeys();
  locate(kQuestionRow, 1);  // below a progress window, which stays in sight
  // Any answer but the first button, Esc included, stops the run.
  return askText(txt::kAskContinueSort, txt::kButtonsYesNo, false, colourOf(kColDialog)) == 1;
}

int askNextLabel(int label, int buttonText, int topic) {
  std::string buttons = getText(buttonText);
  const size_t bar = buttons.rfind('|');
  const bool withHelp = helpAvailable();
  if (!withHelp && bar != std::string::npos) buttons.resize(bar);
  // Help is the last button, so its number is the count of bars plus one: "A|B|C|Help" gives 4.
  // Without a help viewer it is 0, a number no button has.
  const int helpButton = withHelp ? static_cast<int>(std::count(buttons.begin(), buttons.end(), '|')) + 1 : 0;
  const HelpContextScope help(topic);
  int answer;
  do {
    locate(kQuestionRow, 1);
    answer = messageBox("", getTextWith(txt::kAskNextLabel, std::to_string(label)), buttons, false,
                        colourOf(kColDialog));
    if (answer == helpButton) openHelpOn(topic);
  } while (answer == helpButton);
  return answer;
}

}  // namespace vlr

/*
 * Lays out a message as a centred dialog window with its text and a row of push buttons, runs it
 * and returns the answer. Every public entry that shows text ends in messageBox, where
 * screenHooks.messageWithoutScreen can take the whole call before anything is drawn. The box opens
 * at the cursor's row, so a caller positions it by moving the cursor first, as the standard
 * message path does. Window geometry depends on the split lines and captions, so splitting comes
 * before opening.
 */
#include "screen/message_box.h"

#include <algorithm>
#include <vector>

#include "screen/dialog.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"

namespace vlr {


namespace {

constexpr int kMaxLines = 10;
constexpr int kMaxButtons = 5;
constexpr int kShowMessageRow = 8;
constexpr int kClosePauseTicks = 2;

// Empty text still gives one empty part, so a box has at least one line. Parts beyond limit are
// dropped, not joined to the last one.
std::vector<std::string> splitBars(const std::string& text, size_t limit) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < limit) {
    size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

}  // namespace

int messageBox(const std::string& title, const std::string& message, const std::string& buttons, bool beep,
               int attr) {
  if (screenHooks.messageWithoutScreen) return screenHooks.messageWithoutScreen(title, message, buttons);
  const std::vector<std::string> lines = splitBars(message, kMaxLines);
  std::vector<std::string> captions;
  int rowWidth = 0;
  if (buttons.empty()) {
    captions.push_back(" OK");
    rowWidth = 9;
  } else {
    captions = splitBars(buttons, kMaxButtons);
    // Each caption takes six columns beyond its text, the same step used when the buttons are
    // placed; the lone " OK" gives 3 + 6 = 9.
    for (const std::string& c : captions) rowWidth += static_cast<int>(c.size()) + 6;
  }
  int longest = 0;
  for (const std::string& l : lines) longest = std::max(longest, static_cast<int>(l.size()));
  // The interior is at least 31 columns. With short lines w is 31, the window is 33 wide and
  // starts at column 40 - 16 = 24; a 9-column button row then starts at 24 + (35 - 9) / 2 = 37.
  const int w = std::max(25, longest) + 6;
  const int n = static_cast<int>(lines.size());

  Dialog d;
  WindowRecord& r = d.window;
  r.row = cursorRow();
  r.col = 40 - (w + 2) / 2;
  r.width = w + 2;
  r.height = n + 4;
  r.frame = -1;
  r.bodyAttr = attr;
  r.decoration = -1;
  r.title = title;
  d.attr = attr;
  d.letterHotKeys = true;

  if (beep) attention();
  d.handle = openWindow(r);
  if (d.handle == 0) return -1;
  for (int i = 1; i <= n; ++i)
    windowPrint(d.handle, i, (w - static_cast<int>(lines[i - 1].size())) / 2 + 1, lines[i - 1], attr);

  int col = r.col + (w + 4 - rowWidth) / 2;
  const int row = r.row + n + 2;
  for (const std::string& c : captions) {
    addDialogField(d, kPushButton, c, row, col);
    col += static_cast<int>(c.size()) + 6;
  }
  drawDialogFields(d);
  const int answer = runDialog(d);
  delayTicks(kClosePauseTicks);
  closeWindow(d.handle);
  return answer;
}

int askText(int messageText, int buttonText, bool beep, int attr) {
  return messageBox("", getText(messageText), buttonText != 0 ? getText(buttonText) : std::string(), beep, attr);
}

void runFeature(const std::function<void()>& feature) {
  if (feature)
    feature();
  else
    attention();
}

namespace {

// With screenHooks.showMessage set, neither the help context nor the cursor is touched. Otherwise
// the topic must be set before the box runs, since the help keys read it there.
int showMessageText(int code, const std::string& text, int buttons, int helpTopic) {
  if (screenHooks.showMessage) return screenHooks.showMessage(code, buttons);
  screen.helpContext = helpTopic;
  locate(kShowMessageRow, cursorCol());
  const std::string row = buttons != 0 ? getText(buttons) : std::string();
  // The outer bars become blank lines above and below the text and count towards the ten-line
  // limit, leaving eight lines for the text if both are to show.
  return messageBox(getText(txt::kMessageTitle), "|" + text + "|", row, true, colourOf(kColWarning));
}

}  // namespace

int showMessage(int code, int buttons) { return showMessageText(code, getText(200 + code), buttons, 1); }

int showMessageWith(int code, const std::string& value, int buttons, int helpTopic) {
  return showMessageText(code, getTextWith(200 + code, value), buttons, helpTopic);
}

}  // namespace vlr

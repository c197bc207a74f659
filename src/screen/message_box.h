// Message boxes: a few lines of text and a row of buttons; showMessage is the
// program's standard message (overlay text 200 + code).
#pragma once
#include <functional>
#include <string>

namespace vlr {

// Returns the number of the button chosen (1 = first), -1 for Esc.
int messageBox(const std::string& title, const std::string& message, const std::string& buttons,
               bool beep, int attr);
int askText(int messageText, int buttonText, bool beep, int attr);
int showMessage(int code, int buttons);

// Tests may answer messages without a screen: when set, showMessage calls it
// with (code, buttons) and returns its answer.
extern std::function<int(int code, int buttons)> showMessageHook;

}  // namespace vlr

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
// The same with the first "&&" of the message replaced by value; helpTopic
// is what the help keys open while it shows (the messages' topic 1 unless
// given).
int showMessageWith(int code, const std::string& value, int buttons, int helpTopic = 1);

// Runs a command that a higher layer provides through a hook. The programs
// wire every hook they reach; an unwired one (a layer tried on its own)
// gives the attention signal and does nothing else.
void runFeature(const std::function<void()>& feature);

}  // namespace vlr

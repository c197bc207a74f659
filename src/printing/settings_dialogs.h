// The settings dialogs of envelopes (dialog 703) and reports (dialog 734),
// both on a copy of the settings in use: Use copies the copy back, Save
// writes it to a file, Test print prints the alignment test label with it.
// Their command texts (printer command names in square brackets) are edited
// in the one-line "Edit Typeface" editor.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vlr {

// fromDefaults: the dialog starts from the defaults instead of the settings
// in use (which change only when Use is chosen).
void envelopeSettings(bool fromDefaults = false);
void reportSettings(bool fromDefaults = false);
// Loads a .ENV (kind 1) or .RPT (kind 2) file the user picks into the
// settings in use; errors are shown.
void loadPrintKindSettings(int kind);
// The same for the file at path: the settings in use change only when the
// whole file read. Returns the error number (shown, as the menu shows it).
int loadPrintKindSettingsFrom(int kind, const std::string& path);

// ---- the command-text editor ----

constexpr size_t kMaxCommandText = 255;

// A command text and the cursor (0-based, 0..size) in it.
struct CommandTextEdit {
  std::string text;
  size_t cursor = 0;
};
enum class CommandTextAction {
  none,     // the key moved the cursor, deleted, or did nothing
  pick,     // Ins: the caller lets the user pick a command name
  keep,     // Enter or Tab: editing ends, the text is kept
  discard,  // Esc: editing ends, the text is put back as it was
};
// Left and Right go to the previous or next "[", Home and End to the ends,
// Del deletes from the cursor up to and including the next "]" (the rest of
// the text when there is none); any other key types nothing.
CommandTextAction applyCommandTextKey(CommandTextEdit& edit, int key);
// Inserts "[" + name + "]" at the cursor and moves the cursor behind it;
// false (nothing changed) when the text would grow past kMaxCommandText.
bool insertCommandName(CommandTextEdit& edit, std::string_view name);
// The editor window on screen, under screen row `nearRow` (above it when
// there is no room below): true when the text was kept.
bool editCommandText(std::string& text, int nearRow);

// Runs a write, offering retry (row 226) after an error until it succeeds
// or the user gives up. True when it was written.
bool writeWithRetry(const std::function<int()>& write);

}  // namespace vlr

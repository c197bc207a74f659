/*
 * Reads printer command files into a list sorted by description and runs the dialogs that send,
 * edit and create them. Both listing functions collect paths and pass them through one filter that
 * keeps the files that load. In the list dialog a file is loaded again when a button acts on it,
 * since an entry holds just the path and description. Sending turns the command text into bytes
 * first, from the list and from the edit dialog alike. After a save the list is built anew from
 * disk.
 */
#include "printing/command_files.h"

#include <algorithm>

#include "labels/file_picker.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/printer_port.h"
#include "platform/program_files.h"
#include "platform/text.h"
#include "printerdef/printer_definition.h"
#include "printing/print_output.h"
#include "printing/printing_texts.h"
#include "printing/settings_dialogs.h"
#include "screen/dialog.h"
#include "screen/list_box.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {

namespace {

constexpr int kVisibleRows = 9;
// Room for an 8.3 file name: 8 + 1 + 3 = 12.
constexpr size_t kNameWidth = 12;
// Dialog 800's buttons.
constexpr int kSend = 1, kEdit = 2, kNew = 3, kCancel = 4, kHelp = 5, kButtonCount = 5;
// The edit dialog's fields.
constexpr int kEditDescription = 1, kEditText = 2, kEditSave = 3, kEditSend = 4, kEditCancel = 5, kEditHelp = 6;

// Reads the chosen file again; a failure is offered for retry, and giving
// up leaves empty texts.
bool readChosenFile(const CommandFileEntry& entry, CommandFile& file) {
  // Each retry loads the file from the start. Giving up resets file, so a caller that goes on
  // regardless, as Edit does, works with blank texts and not with half-read ones.
  for (;;) {
    const int err = loadCommandFile(entry.path, file, 2);
    if (err == 0) return true;
    if (showMessage(err, txt::kButtonsRetryCancel) != 1) {
      file = CommandFile{};
      return false;
    }
  }
}

}  // namespace

namespace {

// A file that fails to load is passed over without a message, so one bad file does not keep the
// list from opening. Loading takes the whole file, although just the description is kept.
std::vector<CommandFileEntry> readableCommandFiles(const std::vector<std::string>& paths) {
  std::vector<CommandFileEntry> out;
  for (const std::string& path : paths) {
    CommandFile file;
    if (loadCommandFile(path, file, 2) != 0) continue;
    out.push_back({path, file.description});
  }
  std::sort(out.begin(), out.end(), [](const CommandFileEntry& a, const CommandFileEntry& b) {
    // The path decides between equal descriptions, which keeps their order the same from one
    // listing to the next.
    return a.description != b.description ? a.description < b.description : a.path < b.path;
  });
  return out;
}

}  // namespace

std::vector<CommandFileEntry> listCommandFiles(const std::string& dir) {
  std::vector<DirEntry> files;
  listDirectory(dir, files);
  std::vector<std::string> paths;
  for (const DirEntry& f : files)
    if (!f.isDirectory && wildcardMatch("*.CMD", f.name)) paths.push_back(joinPath(dir, f.name));
  return readableCommandFiles(paths);
}

std::vector<CommandFileEntry> listCommandFiles() {
  std::vector<std::string> paths;
  for (const ProgramFile& f : listProgramFiles("*.CMD")) paths.push_back(f.path);
  return readableCommandFiles(paths);
}

// With a 50-character description a row is 50 + 1 + 12 = 63 characters, the width the list dialog
// reckons with. A file without a description shows its name in both columns.
std::string commandFileListText(const CommandFileEntry& entry) {
  const std::string name = fileNameOf(entry.path);
  const std::string description = rightTrim(entry.description);
  return padField(description.empty() ? name : description, kCommandDescriptionWidth) + " " +
         padField(name, kNameWidth);
}

void sendCommandText(const std::string& text) {
  // "27 .(s3B ;bold" becomes five bytes: 1Bh and the characters (s3B. A text that is blank or only
  // a comment, such as ";bold", gives no bytes and ends in the attention signal.
  const std::string bytes = encodeCommandText(text);
  if (bytes.empty()) {
    attention();  // nothing to send
    return;
  }
  if (sendToPrinter(bytes, false)) flashStatusLine();
}

// The dialog stays open after Help, Send, a cancelled name or a write given up, so the typed texts
// survive. The result is true only after a completed write, which tells the caller to reload its
// list.
bool editCommandFile(const CommandFile& file, const std::string& name) {
  Dialog d;
  buildDialog(d, txt::kCommandFileDialog, kEditHelp);
  setFieldText(d, kEditDescription, rightTrim(file.description));
  setFieldText(d, kEditText, rightTrim(file.text));
  d.defaultButton = kEditSave;
  const HelpContextScope help(txt::kHelpCommandFileEdit);
  if (openDialog(d) == 0) return false;
  bool saved = false;
  for (;;) {
    const int answer = runDialog(d);
    if (answer == -1 || answer == kEditCancel) break;
    if (answer == kEditHelp) {
      openHelpOn(txt::kHelpCommandFileEdit);
    } else if (answer == kEditSend) {
      // Sends the text as it stands in the field, so a change can be tried on the printer before
      // it is saved.
      sendCommandText(d.field(kEditText).text);
    } else if (answer == kEditSave) {
      CommandFile edited;
      edited.description = padField(d.field(kEditDescription).text, kCommandDescriptionWidth);
      edited.text = padField(d.field(kEditText).text, kCommandFileTextWidth);
      // The name dialog works where new command files go (the program
      // directory, or the user's own when it cannot be written).
      const std::string savedDirectory = filePicker.directory;
      // The picker's directory is shared with other dialogs. It is switched for this one question
      // and put back before the answer is looked at, so a cancelled name restores it too.
      filePicker.directory = newFilesDirectory();
      std::string chosen;
      const bool named = askFileName(name.empty() ? "" : fileNameOf(name), ".CMD", chosen, txt::kSaveCommandTitle);
      filePicker.directory = savedDirectory;
      if (named && writeWithRetry([&] { return saveCommandFile(chosen, edited); })) {
        saved = true;
        break;
      }
    }
    screen.helpContext = txt::kHelpCommandFileEdit;
  }
  closeDialog(d);
  return saved;
}

void commandFiles() {
  std::vector<CommandFileEntry> files = listCommandFiles();
  std::vector<std::string> entries;
  // entries[i] shows files[i], and current counts into both from 1. Whoever replaces files must
  // call this before the list is drawn or used again.
  auto refresh = [&] {
    entries.clear();
    for (const CommandFileEntry& f : files) entries.push_back(commandFileListText(f));
  };
  refresh();

  Dialog d;
  buildDialog(d, txt::kCommandFilesDialog, kButtonCount);
  const HelpContextScope help(txt::kHelpCommandFiles);
  if (openDialog(d) == 0) return;
  const int top = d.window.row + 3, left = d.window.col + 3;
  const int width = static_cast<int>(kCommandDescriptionWidth + 1 + kNameWidth);
  printAt(d.window.row + 2, left, getText(txt::kCommandFilesHeading), d.attr);
  int current = 1;
  bool inList = false;
  // An empty list cannot take the keys, so the focus goes to New. That branch must come first:
  // std::clamp with an upper end of 0 and a lower end of 1 is undefined. After a reload current
  // keeps its row number, cut to the new length, so it may stand on another file.
  auto drawList = [&] {
    mouseHide();
    fillRect(top, left, top + kVisibleRows - 1, left + width, d.attr);
    mouseShow();
    if (entries.empty()) {
      printAt(top, left, getText(txt::kNoCommandFiles), d.attr);
      inList = false;
      d.focus = kNew;
    } else {
      current = std::clamp(current, 1, static_cast<int>(entries.size()));
      listBox.firstVisible = 1;
      int k = -1;
      selectFromList(entries, d.handle, top, left, static_cast<int>(entries.size()), current, kListNormal, k,
                     std::min<int>(kVisibleRows, static_cast<int>(entries.size())), 1, 0, d.attr);
      inList = true;
      d.focus = 0;
    }
    drawDialogFields(d);
  };
  drawList();

  // The pointer leads into files and is good only until files is assigned again; press is done
  // with it before it reloads.
  auto chosen = [&]() -> const CommandFileEntry* {
    if (files.empty()) return nullptr;
    return &files[static_cast<size_t>(std::clamp(current, 1, static_cast<int>(files.size())) - 1)];
  };
  // Carries out a button; false when the dialog ends.
  auto press = [&](int button) {
    if (button == kCancel) return false;
    if (button == kHelp) {
      openHelpOn(txt::kHelpCommandFiles);
      return true;
    }
    // The entry may be null for New, which never uses it. Send and Edit are stopped here when the
    // list is empty.
    const CommandFileEntry* entry = chosen();
    if ((button == kSend || button == kEdit) && entry == nullptr) {
      attention();
      return true;
    }
    CommandFile file;
    bool changed = false;
    if (button == kSend) {
      if (readChosenFile(*entry, file)) sendCommandText(file.text);
    } else if (button == kEdit) {
      const bool read = readChosenFile(*entry, file);
      // If the file could not be read, the editor starts blank and without a name, as for a new
      // file.
      changed = editCommandFile(file, read ? entry->path : std::string());
    } else if (button == kNew) {
      changed = editCommandFile(CommandFile{}, "");
    }
    if (changed) {
      files = listCommandFiles();
      refresh();
      drawList();
    }
    return true;
  };

  for (;;) {
    screen.helpContext = txt::kHelpCommandFiles;
    // inList decides who reads the keys: the list or the buttons. Enter sends and stays in the
    // list, Esc ends the dialog, and another key that leaves the list moves to the buttons:
    // Shift-Tab to the last one, the rest to Send.
    if (inList) {
      int k = 0;
      selectFromList(entries, d.handle, top, left, static_cast<int>(entries.size()), current, kListAlreadyDrawn, k,
                     std::min<int>(kVisibleRows, static_cast<int>(entries.size())), 1, 0, d.attr);
      if (k == key::kEsc) break;
      if (k == key::kEnter) {
        if (!press(kSend)) break;
        continue;
      }
      inList = false;
      d.focus = k == key::kShiftTab ? kButtonCount : kSend;
      drawDialogFields(d);
      continue;
    }
    // The step may move the focus, so the button it started from is kept to recognise Tab or
    // Shift-Tab going past either end of the button row.
    const int before = d.focus;
    const DialogStep step = runDialogStep(d);
    if (step.key == key::kEsc && !step.pressed) break;
    if (step.pressed) {
      if (!press(step.field)) break;
      continue;
    }
    const bool toList = (step.key == key::kShiftTab && before == kSend) ||
                        (step.key == key::kTab && before == kButtonCount) || step.key == 0;
    if (toList && !entries.empty()) {
      inList = true;
      d.focus = 0;
      drawDialogFields(d);
    }
  }
  closeDialog(d);
}

}  // namespace vlr

/*
 * Lets the user choose a file from a directory list, and asks for the name to save under. pickFile
 * switches between two states, the dialog fields and the list; in both, opening a directory goes
 * through Picker::load, which has buildPickerEntries read and sort it and then replaces the list.
 * load also records the directory in the shared filePicker, so the next pick starts there and a
 * relative name given to completeFileName is taken from there. Giving up yields no result:
 * pickFile returns an empty string, askFileName returns false and leaves chosen alone.
 */
#include "labels/file_picker.h"

#include <algorithm>
#include <cctype>

#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "screen/dialog.h"
#include "screen/entry_field.h"
#include "screen/list_box.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "labels/labels_texts.h"
#include "screen/screen_texts.h"
#include "texts/text_overlay.h"
#include "platform/text.h"

namespace vlr {

FilePickerState filePicker;

void resetFilePicker() { filePicker = FilePickerState{}; }

namespace {

constexpr int kMinEntryWidth = 13;
constexpr int kListRows = 10;
constexpr int kListWidth = 58;  // columns the list may use inside the window
constexpr int kListGap = 2;


std::string startDirectory() {
  // The process's current directory serves until a list has been loaded; from then on load keeps
  // this value up to date.
  if (filePicker.directory.empty()) filePicker.directory = currentDirectory();
  return filePicker.directory;
}

// "/a/b/" -> "/a/"; the root stays the root.
std::string parentOf(const std::string& dir) {
  if (dir.size() <= 1) return "/";
  // The search begins at the character before the closing slash, so in "/a/b/" it starts at index
  // 3 and finds the slash at index 2.
  size_t slash = dir.rfind('/', dir.size() - 2);
  return slash == std::string::npos ? "/" : dir.substr(0, slash + 1);
}

std::string absoluteDirectory(const std::string& path) {
  std::string p = path;
  if (p.empty()) return startDirectory();
  if (p[0] != '/') p = startDirectory() + p;
  if (p.back() != '/') p += '/';
  // Fold "." and ".." components so the path shown stays readable.
  std::vector<std::string> parts;
  size_t pos = 1;
  while (pos < p.size()) {
    // p ends in a slash here, so find always succeeds. A ".." at the root is dropped:
    // "/a/./b/../../../c/" folds to "/c/".
    size_t slash = p.find('/', pos);
    std::string part = p.substr(pos, slash - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = slash + 1;
  }
  std::string r = "/";
  for (const auto& part : parts) r += part + "/";
  return resolvePath(r);
}

bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Position of a file among the extensions of a combined mask (0 = first).
int maskRank(const std::string& mask, const std::string& name) {
  int rank = 0;
  size_t start = 0;
  while (start <= mask.size()) {
    size_t slash = mask.find('/', start);
    if (slash == std::string::npos) slash = mask.size();
    if (wildcardMatch(mask.substr(start, slash - start), name)) return rank;
    ++rank;
    start = slash + 1;
  }
  return rank;
}

}  // namespace

int buildPickerEntries(const std::string& directory, const std::string& mask, std::vector<PickerEntry>& out) {
  out.clear();
  std::vector<DirEntry> all;
  int err = listDirectory(directory, all);
  if (err) return kErrPathNotFound;
  std::vector<PickerEntry> dirs, files;
  for (const DirEntry& e : all) {
    if (!e.name.empty() && e.name[0] == '.' && e.name != "..") {
      // Hidden entries of the user's home are not label files or folders to pick.
      continue;
    }
    if (e.isDirectory)
      dirs.push_back({e.name, true});
    else if (e.isFile && wildcardMatch(mask, e.name))
      files.push_back({e.name, false});
  }
  auto byName = [](const PickerEntry& a, const PickerEntry& b) {
    std::string ua = upperAscii(a.name), ub = upperAscii(b.name);
    // Case is ignored at first; the exact bytes then decide between names such as "abc" and "ABC",
    // so the order does not depend on how the directory was read.
    return ua != ub ? ua < ub : a.name < b.name;
  };
  std::sort(dirs.begin(), dirs.end(), byName);
  std::stable_sort(files.begin(), files.end(), [&](const PickerEntry& a, const PickerEntry& b) {
    int ra = maskRank(mask, a.name), rb = maskRank(mask, b.name);
    return ra != rb ? ra < rb : byName(a, b);
  });
  // The way up comes first, ahead of the sorted directories. The root has none, so only there can
  // the list be empty.
  if (directory != "/") out.push_back({"..", true});
  out.insert(out.end(), dirs.begin(), dirs.end());
  out.insert(out.end(), files.begin(), files.end());
  return kOk;
}

int pickerEntryWidth(const std::vector<PickerEntry>& entries) {
  int width = kMinEntryWidth;
  for (const PickerEntry& e : entries) {
    // Room for the name, the slash a directory gets and one blank: a file name of 20 characters
    // needs 21, and a result under 13 is raised to 13.
    int w = static_cast<int>(e.name.size()) + (e.isDirectory && e.name != ".." ? 1 : 0) + 1;
    width = std::max(width, w);
  }
  return std::min(width, kListWidth);
}

std::string pickerEntryText(const PickerEntry& entry, int width) {
  std::string text = entry.name;
  if (entry.isDirectory && entry.name != "..") text += '/';
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

namespace {

struct Picker {
  Dialog dialog;
  std::string directory;
  std::string mask;
  std::vector<PickerEntry> entries;
  // shown[i] is the display text of entries[i], and current counts from 1, so the chosen entry is
  // entries[current - 1]. load replaces both lists together.
  std::vector<std::string> shown;
  int width = kMinEntryWidth;
  int columns = 4;
  int current = 1;
  int listTop = 0, listLeft = 0;

  int attr() const { return colourOf(kColDialog); }

  void drawPath() {
    const WindowRecord& w = dialog.window;
    std::string line = getTextWith(txt::kPickerDirectory, directory);
    int room = w.width - 6;
    // A long path loses its beginning and keeps the end, which tells where one is: with room 40
    // the dots are followed by the last 37 characters. The padding below wipes a longer path drawn
    // before.
    if (static_cast<int>(line.size()) > room) line = "..." + line.substr(line.size() - (room - 3));
    line.resize(static_cast<size_t>(room), ' ');
    printAt(w.row + 3, w.col + 3, line, attr());
  }

  // Reads the directory; on failure says so and stays where it was.
  bool load(const std::string& dir) {
    // Reading into a separate list keeps the old entries, path and highlight usable when the
    // directory cannot be read.
    std::vector<PickerEntry> fresh;
    if (buildPickerEntries(dir, mask, fresh) != kOk) {
      showMessage(kErrPathNotFound, 0);
      return false;
    }
    directory = dir;
    entries = std::move(fresh);
    width = pickerEntryWidth(entries);
    // n columns have n - 1 gaps between them, so one gap is added to the room first: width 13
    // gives 60 / 15 = 4 columns, width 21 gives 60 / 23 = 2.
    columns = std::max(1, (kListWidth + kListGap) / (width + kListGap));
    shown.clear();
    for (const PickerEntry& e : entries) shown.push_back(pickerEntryText(e, width));
    current = 1;
    filePicker.directory = directory;
    return true;
  }

  // Lists dir for another mask; when it cannot be read (said so) the mask
  // stays as it was.
  bool tryMask(const std::string& newMask, const std::string& dir) {
    const std::string oldMask = mask;
    mask = newMask;
    if (load(dir)) return true;
    mask = oldMask;
    return false;
  }

  // The mask in the name field and the list just loaded.
  void showLoaded() {
    setFieldText(dialog, 1, mask);
    drawDialogFields(dialog);
    drawList(false);
  }

  // The list's highlight is shown only while the list has the focus.
  void unhighlight() {
    const int offset = current - listBox.firstVisible;
    if (entries.empty() || offset < 0 || offset >= kListRows * columns) return;
    // Entries run down one column before the next begins: offset 23 lands 3 rows down in the third
    // column. Printing the text again in the dialog colour removes the bar.
    printAt(listTop + offset % kListRows, listLeft + (offset / kListRows) * (width + kListGap),
            shown[static_cast<size_t>(current - 1)] + " ", attr());
  }

  void drawList(bool focused) {
    fillRect(listTop, listLeft, listTop + kListRows - 1, listLeft + kListWidth, attr());
    drawPath();
    if (entries.empty()) return;
    int key = -1;
    selectFromList(shown, dialog.handle, listTop, listLeft, static_cast<int>(shown.size()), current, kListNormal,
                   key, kListRows, columns, kListGap, attr());
    if (!focused) unhighlight();
  }
};

}  // namespace

std::string pickFile(const std::string& mask, int titleText) {
  Picker p;
  p.mask = mask;
  buildDialog(p.dialog, txt::kPickerDialog, 3);
  if (titleText != 0) p.dialog.window.title = getText(titleText);
  p.dialog.attr = p.attr();
  p.dialog.defaultButton = 2;
  setFieldText(p.dialog, 1, mask);
  p.listTop = p.dialog.window.row + 5;
  p.listLeft = p.dialog.window.col + 3;

  std::string dir = absoluteDirectory(startDirectory());
  // Loading comes before openDialog, so giving up here leaves no dialog to close. The remembered
  // directory may be gone by now, hence the second try with the current one.
  if (!p.load(dir) && !p.load(absoluteDirectory(currentDirectory()))) return "";
  if (openDialog(p.dialog) == 0) return "";
  const HelpContextScope help(txt::kHelpFilePicker);
  p.drawList(false);

  std::string result;
  bool inList = false;
  bool done = false;
  while (!done) {
    if (inList) {
      int key = 0;
      selectFromList(p.shown, p.dialog.handle, p.listTop, p.listLeft, static_cast<int>(p.shown.size()), p.current,
                     kListAlreadyDrawn, key, kListRows, p.columns, kListGap, p.attr());
      if (key == key::kEnter) {
        // A copy, because load replaces the entries this one came from.
        const PickerEntry e = p.entries[static_cast<size_t>(p.current - 1)];
        if (e.isDirectory) {
          // The name has to be taken before load changes p.directory.
          const std::string left = fileNameOf(p.directory.substr(0, p.directory.size() - 1));
          std::string target = e.name == ".." ? parentOf(p.directory) : absoluteDirectory(p.directory + e.name);
          if (p.load(target)) {
            // Going up, the highlight stays on the directory just left.
            for (size_t i = 0; e.name == ".." && i < p.entries.size(); ++i)
              if (p.entries[i].isDirectory && p.entries[i].name == left) p.current = static_cast<int>(i) + 1;
            p.drawList(true);
          }
          if (p.entries.empty()) inList = false;
        } else {
          result = resolvePath(p.directory + e.name);
          done = true;
        }
      } else if (key == key::kEsc) {
        done = true;
      } else {
        inList = false;
        p.unhighlight();
        // The list sits between the name field and the first button: Tab goes on to field 2, any
        // other key that ends the list goes back to the name.
        p.dialog.focus = key == key::kTab ? 2 : 1;
        drawDialogFields(p.dialog);
      }
      continue;
    }

    // runDialogStep may move the focus, so the field in which the key was pressed is kept for the
    // test below.
    const int before = p.dialog.focus;
    DialogStep step = runDialogStep(p.dialog);
    bool toList = !p.entries.empty() &&
                  (((step.key == key::kTab || step.key == key::kDown) && before == 1) ||
                   ((step.key == key::kShiftTab || step.key == key::kUp) && before == 2));
    if (step.key == 0 && !step.pressed && !p.entries.empty()) {
      // A click in the list area while another field had the focus.
      int r = entryField.clickRow, c = entryField.clickCol;
      if (r >= p.listTop && r < p.listTop + kListRows && c >= p.listLeft && c <= p.listLeft + kListWidth) {
        int column = (c - p.listLeft) / (p.width + kListGap);
        // Reverses the layout of the list: with width 13, a click 17 columns right and 4 rows down
        // falls in column 17 / 15 = 1, so i is firstVisible + 14. A click beyond the last entry
        // still gives the list the focus but leaves current as it is.
        int i = listBox.firstVisible + column * kListRows + (r - p.listTop);
        if (i >= 1 && i <= static_cast<int>(p.entries.size())) p.current = i;
        toList = true;
      }
    }
    if (toList) {
      p.dialog.focus = 0;
      drawDialogFields(p.dialog);
      inList = true;
      continue;
    }
    if (step.key == key::kEsc || (step.pressed && step.field == 3)) break;
    bool confirm = (step.pressed && step.field == 2) || (step.key == key::kEnter && !step.pressed);
    if (!confirm) continue;

    const std::string typed = trimBothEnds(p.dialog.field(1).text);
    if (typed.empty()) continue;
    if (equalIgnoringCase(typed, kLabelFileMask)) {
      // The combined mask, as the field shows it, lists this directory
      // again; its "/" is not a path.
      if (p.tryMask(kLabelFileMask, p.directory)) p.showLoaded();
      continue;
    }
    std::string local = dosPathToLocal(typed);
    std::string dirPart = directoryOf(local);
    std::string namePart = fileNameOf(local);
    // A relative part is taken from the directory on show: "sub/" typed while "/a/" is listed
    // leads to "/a/sub/".
    std::string base = dirPart.empty() ? p.directory : absoluteDirectory(dirPart[0] == '/' ? dirPart : p.directory + dirPart);
    // A name that turns out to be a directory is opened, not returned as the choice.
    if (namePart.empty() || (!hasWildcard(namePart) && directoryExists(base + namePart))) {
      std::string target = namePart.empty() ? base : absoluteDirectory(base + namePart);
      if (p.load(target)) p.showLoaded();
      continue;
    }
    if (hasWildcard(namePart)) {
      if (p.tryMask(upperAscii(namePart), base)) p.drawList(false);
      continue;
    }
    // Nothing has checked that this file exists, so the caller must expect a name that cannot be
    // opened.
    result = resolvePath(base + namePart);
    done = true;
  }
  closeDialog(p.dialog);
  return result;
}

std::string pickLabelFile() { return pickFile(kLabelFileMask, txt::kPickerOpenTitle); }

std::string completeFileName(const std::string& typed, const std::string& extension) {
  std::string local = trimBothEnds(dosPathToLocal(typed));
  if (local.empty()) return "";
  // The extension is added only when the last component has no dot; dots in the directory part do
  // not count. With ".X", "A" becomes "A.X" while "A.B" stays.
  if (fileNameOf(local).find('.') == std::string::npos) local += extension;
  if (local[0] != '/') local = startDirectory() + local;
  return resolvePath(local);
}

bool askFileName(const std::string& proposal, const std::string& extension, std::string& chosen, int titleText) {
  Dialog d;
  buildDialog(d, txt::kNameDialog, 3);
  if (titleText != 0) d.window.title = getText(titleText);
  d.attr = colourOf(kColDialog);
  d.defaultButton = 2;
  setFieldText(d, 1, proposal);
  if (openDialog(d) == 0) return false;
  const HelpContextScope help(txt::kHelpFileName);
  bool ok = false;
  while (true) {
    int answer = runDialog(d);
    if (answer == -1 || answer == 3) break;
    std::string name = completeFileName(d.field(1).text, extension);
    if (name.empty()) {
      showMessage(kErrBadFileName, 0);
      continue;
    }
    if (directoryExists(name)) {
      showMessage(kErrAccessDenied, 0);
      continue;
    }
    if (fileExists(name)) {
      // The Help button is offered only when there is a help viewer to open;
      // without one it would end the save without a word.
      const int buttons = helpAvailable() ? txt::kButtonsReplace : txt::kButtonsYesNo;
      int a = 0;
      // Reading the help does not answer the question, so it is asked again afterwards.
      do {
        locate(8, 1);
        std::string question = getTextWith(txt::kAskReplaceFile, name);
        a = messageBox(getText(txt::kMessageTitle), "|" + question + "|", getText(buttons), true,
                       colourOf(kColWarning));
        if (a == 3) openHelpOn(txt::kHelpFileName);
      } while (a == 3 && helpAvailable());
      if (a == 1) {
        chosen = name;
        ok = true;
        break;
      }
      if (a == 2) continue;  // back to the name
      break;                 // Esc cancels
    }
    std::string dir = directoryOf(name);
    // A missing directory is caught here, while the user can still correct the name; answer 1 goes
    // back to it and anything else gives up.
    if (!dir.empty() && !directoryExists(dir)) {
      if (showMessage(kErrPathNotFound, txt::kButtonsRetryCancel) == 1) continue;
      break;
    }
    chosen = name;
    ok = true;
    break;
  }
  closeDialog(d);
  return ok;
}

}  // namespace vlr

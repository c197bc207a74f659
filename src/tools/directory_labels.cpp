/*
 * Makes labels that list the contents of a folder, medium after medium. directoryLabels runs the
 * menu and the settings dialog, then listMedium reads the folder, lets the user tick names in a
 * CheckList and turns the ticked ones into labels appended to the document. The settings live in
 * tools.directory, which the dialog, the settings files and the listing share, so a value typed
 * once holds for the next medium too. The functions between the two unnamed namespaces do the
 * sorting, layout and file image without touching the screen. A full label store ends the whole
 * run, while a cancelled check list leads back to the menu.
 */
#include "tools/directory_labels.h"

#include <algorithm>
#include <cstdio>

#include "labels/document_screen.h"
#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "labels/label_list.h"
#include "labels/labels_texts.h"
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "printing/print_kinds.h"
#include "printing/settings_dialogs.h"
#include "screen/dialog.h"
#include "screen/list_box.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"
#include "tools/import_definitions.h"
#include "tools/import_readers.h"
#include "tools/tool_dialogs.h"
#include "tools/tools_state.h"
#include "tools/tools_texts.h"

namespace vlr {

namespace {

constexpr char kCheckMark = '\xFB';  // √
constexpr size_t kDirectorySize = 80;
// Two is the least that leaves one character of a name plus the blank that listingLabels keeps
// between columns.
constexpr int kMinNameWidth = 2;

// Fields of dialog 657.
constexpr int kDirectoryFields = 11;
// These numbers are the positions of the fields in the dialog text, so they must change together
// with it. The two sort orders are neighbouring radio buttons, addressed through the first of
// them.
enum : int {
  kFieldDirectory = 1, kFieldTitle = 3, kFieldNameWidth = 4, kFieldFolders = 5, kFieldByName = 6,
  kFieldByExtension = 7, kFieldList = 8, kFieldSave = 9, kFieldHelp = 10,
};

// The check list: a window of the work area's size; the list, the count
// and the keys inside it, the buttons (text 1628) on its last rows.
constexpr int kListRow = 2, kListCol = 2, kListWidth = 77, kListHeight = 20;
// Rows and columns here count inside the window. The twelve list rows from row 3 end at row 14,
// just above the count on row 15.
constexpr int kListTop = 3, kListRows = 12, kListLeft = 3, kListRoom = 72, kListGap = 2;
constexpr int kCountRow = 15, kKeysRow = 16, kButtonRow = 18;
// A button's number is its place in the caption text and also its field number in the dialog.
// kButtonCancel, the last, doubles as the number of captions that open needs.
enum : int { kButtonAll = 1, kButtonNone, kButtonLabels, kButtonHelp, kButtonCancel };

// The result of one medium's check list.
enum class ListingEnd { labelsMade, cancelled, storeFull };

// A leading dot does not start an extension, and the last dot counts: "a.tar.gz" gives "gz", while
// "README" and "README." give an empty string.
std::string extensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

// The zero byte between extension and name sorts below any other character, so a short extension
// comes before a longer one that starts with it. "X.C" goes before "A.CPP"; without the separator
// the keys would be "CX.C" and "CPPA.CPP", and the order would turn round. Any order value other
// than by extension means by name.
std::string sortKey(const ListedName& n, int16_t order) {
  const std::string name = upperAscii(n.name);
  return order == kOrderByExtension ? upperAscii(extensionOf(n.name)) + '\0' + name : name;
}

std::string labelText(const ListedName& n) { return n.isDirectory ? "<" + n.name + ">" : n.name; }

// The final slashes go first, because the name is what follows the last one. The size test keeps
// the root as "/", and a path that yields no name is used whole as the title.
std::string folderTitle(const std::string& directory) {
  std::string d = directory;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  const std::string name = fileNameOf(d);
  return name.empty() ? d : name;
}

std::string pickerDirectory() { return filePicker.directory.empty() ? currentDirectory() : filePicker.directory; }

std::string defaultDirectory() {
  const DirectoryLabelSettings& s = tools.directory;
  return s.directory.empty() ? pickerDirectory() : s.directory;
}

// The folder of the settings as a full path with a final "/": a name typed
// without a leading "/" is taken in the file picker's directory, as the
// picker takes it.
std::string listingDirectory() {
  const std::string& typed = tools.directory.directory;
  // Nothing is put between the two parts, so a relative name relies on pickerDirectory ending in
  // "/". The callers come here with a directory that directoryDialog has found not to be empty.
  std::string path = resolvePath(typed.empty() || typed[0] == '/' ? typed : pickerDirectory() + typed);
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

// Gives the nominal size of a diskette where block size and block count fit one, otherwise a
// rounded decimal figure. The diskette limits are ranges because a file system can report somewhat
// fewer blocks than the nominal size: 2847 blocks of 512 bytes still give "1.44M".
std::string capacityText(const MediumCapacity& m) {
  const uint64_t clusters = m.totalBlocks;
  // A diskette: one sector per cluster (1.2M, 1.44M) or two (160k .. 720k).
  if (m.blockSize == 512 && clusters > 2000 && clusters <= 2880) return clusters > 2400 ? "1.44M" : "1.2M";
  // The limits are tested in rising order, so the first one that holds the count decides: 354
  // blocks are above 320 and give "360k".
  if (m.blockSize == 1024 && clusters > 100 && clusters <= 720) {
    if (clusters <= 160) return "160k";
    if (clusters <= 180) return "180k";
    if (clusters <= 320) return "320k";
    if (clusters <= 360) return "360k";
    return "720k";
  }
  static const char* const kUnits[] = {"bytes", "kB", "MB", "GB", "TB", "PB"};
  double value = static_cast<double>(m.totalBytes());
  size_t unit = 0;
  // The units are steps of 1000, not 1024, and the second condition stops at the last unit.
  // 40,000,000,000 bytes are divided three times and come out as "40.0 GB"; from 100 upwards the
  // decimal is dropped, as in "512 GB".
  while (value >= 1000 && unit + 1 < std::size(kUnits)) {
    value /= 1000;
    ++unit;
  }
  char text[32];
  if (unit == 0 || value >= 100)
    std::snprintf(text, sizeof text, "%.0f %s", value, kUnits[unit]);
  else
    std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}

// Refills out from the folder, sorted and with the initial check marks. Any failure to read is
// reported as a path not found, and out is then empty.
int listFolder(const std::string& directory, const DirectoryLabelSettings& settings, std::vector<ListedName>& out) {
  out.clear();
  std::vector<DirEntry> entries;
  if (listDirectory(directory, entries) != kOk) return kErrPathNotFound;
  for (const DirEntry& e : entries) {
    // Besides "." and "..", this leaves out every other name that begins with a dot.
    if (e.name.empty() || e.name[0] == '.') continue;
    out.push_back({e.name, e.isDirectory, e.isDirectory ? settings.foldersChecked : true});
  }
  // Folders come before files in both orders. Names whose keys are equal, such as "a.txt" and
  // "A.TXT", are told apart by their exact spelling, so the order does not depend on how the
  // folder was read.
  std::sort(out.begin(), out.end(), [&](const ListedName& a, const ListedName& b) {
    if (a.isDirectory != b.isDirectory) return a.isDirectory;
    const std::string ka = sortKey(a, settings.order), kb = sortKey(b, settings.order);
    return ka != kb ? ka < kb : a.name < b.name;
  });
  return kOk;
}

std::string checkListText(const ListedName& n) {
  return std::string(1, n.checked ? kCheckMark : ' ') + " " + labelText(n);
}

// Builds a line of exactly lineWidth characters, with the title at the left and the capacity at
// the right edge. With width 40 and "1.44M", room is 34: the title may fill columns 0 to 33,
// column 34 stays blank and the capacity starts at 35. On a line too short for that the capacity
// is dropped and the title gets the full width.
std::string listingTitleLine(const std::string& title, const std::string& capacity, int lineWidth) {
  const size_t width = static_cast<size_t>(std::max(lineWidth, 0));
  std::string line(width, ' ');
  const std::string cap = rightTrim(capacity);
  // The capacity keeps its place when the line has room for it and a blank.
  const size_t room = cap.size() + 1 < width ? width - cap.size() - 1 : width;
  line.replace(0, std::min(title.size(), room), title.substr(0, room));
  if (room < width) line.replace(width - cap.size(), cap.size(), cap);
  return line;
}

// Lays the checked names across each line, then down, and opens a new label when the lines run
// out. With 6 lines of 40 characters, a title line and name width 13, there are 3 columns on 5
// lines, so 15 names to a label. Without a checked name the result is empty.
std::vector<std::vector<std::string>> listingLabels(const std::vector<ListedName>& names, const std::string& title,
                                                    const std::string& capacity, const DirectoryLabelSettings& s,
                                                    int lineCount, int lineWidth) {
  std::vector<std::vector<std::string>> labels;
  if (lineCount < 1 || lineWidth < 1) return labels;
  // A label of one line gets no title, since the title would leave no line for names.
  const bool withTitle = s.titleLine && lineCount > 1;
  // The width can come from a settings file, which is not range checked when parsed. The clamp
  // keeps the division below from dividing by zero and the column positions inside the line.
  const int nameWidth = std::clamp<int>(s.nameWidth, 1, lineWidth);
  const int columns = std::max(1, lineWidth / nameWidth);
  // One blank between two columns; a single column may use the whole line.
  const size_t shown = static_cast<size_t>(columns == 1 ? lineWidth : std::max(nameWidth - 1, 1));
  const int firstLine = withTitle ? 1 : 0;
  std::vector<std::string> label;
  // Starting past the last line makes the first checked name open the first label. As a label is
  // opened just when a name needs a place, a list that exactly fills one is not followed by an
  // empty label.
  int line = lineCount, column = 0;  // where the next name goes; a full label starts a new one
  for (const ListedName& n : names) {
    if (!n.checked) continue;
    // The column must be tested before the line: the step to the next line may be what fills the
    // label.
    if (column == columns) {
      column = 0;
      ++line;
    }
    if (line >= lineCount) {
      if (!label.empty()) labels.push_back(label);
      label.assign(static_cast<size_t>(lineCount), std::string(static_cast<size_t>(lineWidth), ' '));
      if (withTitle) label[0] = listingTitleLine(title, capacity, lineWidth);
      line = firstLine;
      column = 0;
    }
    // The brackets of a folder count as part of the name, so with 6 characters shown "<DOCUMENTS>"
    // becomes "<DOCUM". The cut also keeps the replacement within the line, whose length therefore
    // stays lineWidth.
    const std::string text = labelText(n).substr(0, shown);
    label[static_cast<size_t>(line)].replace(static_cast<size_t>(column * nameWidth), text.size(), text);
    ++column;
  }
  if (!label.empty()) labels.push_back(label);
  return labels;
}

// Writes the directory field and then four 16-bit numbers at offsets 80, 82, 84 and 86, with -1
// for a switch that is on. parseListingSettings reads the same offsets, so both must change
// together.
std::string listingSettingsImage(const DirectoryLabelSettings& s) {
  std::string image = padField(s.directory, kDirectorySize);
  appendI16(image, s.titleLine ? -1 : 0);
  appendI16(image, s.nameWidth);
  appendI16(image, s.foldersChecked ? -1 : 0);
  appendI16(image, s.order);
  image.resize(kListingSettingsSize, '\0');  // reserved
  return image;
}

bool parseListingSettings(std::string_view body, DirectoryLabelSettings& s) {
  if (body.size() < kListingSettingsSize) return false;
  // Reading into a copy carries over what the image does not hold, such as settingsName. The size
  // test above comes before any change, so a body that is too short leaves the settings as they
  // were.
  DirectoryLabelSettings read = s;
  read.directory = rightTrim(body.substr(0, kDirectorySize));
  read.titleLine = getI16(body, kDirectorySize) != 0;
  read.nameWidth = getI16(body, kDirectorySize + 2);
  read.foldersChecked = getI16(body, kDirectorySize + 4) != 0;
  // An order value that is not known falls back to sorting by name.
  read.order = getI16(body, kDirectorySize + 6) == kOrderByExtension ? kOrderByExtension : kOrderByName;
  s = read;
  return true;
}

namespace {

// The new file name is remembered after a successful write, so a cancelled or failed save still
// offers the former name next time.
void saveListingSettings() {
  DirectoryLabelSettings& s = tools.directory;
  std::string chosen;
  if (!askFileName(s.settingsName, ".FLP", chosen, txt::kSaveListingTitle)) return;
  if (writeWithRetry([&] { return writeSettingsFile(chosen, kKindDisketteLabels, listingSettingsImage(s)); }))
    s.settingsName = chosen;
}

// Returns false when no file was picked or it could not be read; the settings in use are then
// unchanged.
bool loadListingSettings() {
  const std::string path = pickFile("*.FLP", txt::kLoadListingTitle);
  if (path.empty()) return false;
  std::string body;
  if (readSettingsBody(path, kKindDisketteLabels, kListingSettingsSize, body) != kOk) return false;
  DirectoryLabelSettings& s = tools.directory;
  parseListingSettings(body, s);
  s.settingsName = path;
  return true;
}

void readDirectoryDialog(const Dialog& d, DirectoryLabelSettings& s) {
  s.directory = rightTrim(d.field(kFieldDirectory).text);
  s.titleLine = d.field(kFieldTitle).state != 0;
  s.nameWidth = static_cast<int16_t>(fieldNumber(d, kFieldNameWidth));
  s.foldersChecked = d.field(kFieldFolders).state != 0;
  s.order = selectedRadio(d, kFieldByName) == kFieldByExtension ? kOrderByExtension : kOrderByName;
}

// Dialog 657; true when List was chosen with a folder that exists. The
// values typed stay also when it is left otherwise.
bool directoryDialog() {
  DirectoryLabelSettings& s = tools.directory;
  Dialog d;
  buildDialog(d, txt::kDirectoryDialog, kDirectoryFields);
  setFieldText(d, kFieldDirectory, defaultDirectory());
  d.field(kFieldTitle).state = s.titleLine ? -1 : 0;
  // The inner maximum keeps the range from turning inside out on labels narrower than two
  // characters.
  setRangeField(d, kFieldNameWidth, s.nameWidth, kMinNameWidth, std::max(lineWidth(), kMinNameWidth));
  d.field(kFieldFolders).state = s.foldersChecked ? -1 : 0;
  selectRadio(d, s.order == kOrderByExtension ? kFieldByExtension : kFieldByName);
  addDialogHeadings(d, txt::kDirectoryHeadings);
  d.defaultButton = kFieldList;
  d.focus = kFieldDirectory;
  bool list = false;
  while (true) {
    const int answer = runToolDialog(d, kFieldHelp, txt::kHelpDirectoryDialog);
    if (d.handle == 0) return false;
    // The values are taken over before the answer is looked at, so that Save writes what is on the
    // screen and Cancel keeps it for the next time.
    readDirectoryDialog(d, s);
    if (answer == kFieldSave) {
      saveListingSettings();
      continue;
    }
    // An answer of 0 is treated like List; whatever else remains here leaves the dialog.
    if (answer != kFieldList && answer != 0) break;
    // The empty test comes first because listingDirectory would otherwise be given no name to
    // resolve. A wrong folder keeps the dialog open with the focus on the directory.
    if (s.directory.empty() || !directoryExists(listingDirectory())) {
      showMessage(kErrPathNotFound, 0);
      d.focus = kFieldDirectory;
      drawDialogFields(d);
      continue;
    }
    list = true;
    break;
  }
  closeDialog(d);
  return list;
}

// The check list of one medium and, on Labels (or Enter), its labels.
struct CheckList {
  // names holds the state and entries is its screen text, index for index. After a check mark
  // changes, makeEntries must run before the list is drawn. current counts from 1.
  std::vector<ListedName> names;
  std::vector<std::string> entries;
  Dialog d;  // the window and its buttons
  int current = 1, width = 0, columns = 1;
  int attr = 0;

  // The list is placed in screen coordinates, hence the window's own position is added here; the
  // windowPrint calls use the offsets inside the window as they are.
  int listLeft() const { return kListCol + kListLeft; }
  int listTop() const { return kListRow + kListTop; }

  void makeEntries() {
    entries.clear();
    for (const ListedName& n : names) entries.push_back(checkListText(n));
    // Equal lengths let a redrawn entry cover the old one; a name longer than the column is cut.
    // width must have been set by open.
    for (std::string& e : entries) e.resize(static_cast<size_t>(width), ' ');
  }

  int checkedCount() const {
    return static_cast<int>(std::count_if(names.begin(), names.end(), [](const ListedName& n) { return n.checked; }));
  }

  void drawCount() {
    std::string line = std::to_string(checkedCount()) + getText(txt::kFilesSelected);
    // The blanks wipe out the rest of a longer line, as when the count falls from 10 to 9.
    line.resize(static_cast<size_t>(kListRoom), ' ');
    windowPrint(d.handle, kCountRow, kListLeft, line, attr);
  }

  // The list drawn again without a highlight (the buttons have the focus).
  void drawList() {
    makeEntries();
    if (!entries.empty()) {
      int key = -1;
      selectFromList(entries, d.handle, listTop(), listLeft(), static_cast<int>(entries.size()), current,
                     kListNormal, key, kListRows, columns, kListGap, attr);
      unhighlight();
    }
    drawCount();
  }

  void unhighlight() {
    // The page is filled column by column, so the offset splits into row and column. With width
    // 13, the first entry at the top and current 15, the offset is 14: third row, second column,
    // 15 cells to the right. Entries outside the visible page are left alone.
    const int offset = current - listBox.firstVisible;
    if (entries.empty() || offset < 0 || offset >= kListRows * columns) return;
    printAt(listTop() + offset % kListRows, listLeft() + (offset / kListRows) * (width + kListGap),
            entries[static_cast<size_t>(current - 1)] + " ", attr);
  }

  // Works out the columns, builds the window with its buttons and shows it. It must come before
  // run, which needs width, columns, attr and the window handle. Returns false when captions are
  // lacking or the window does not open.
  bool open(const std::string& directory, const std::string& capacity) {
    width = 13;
    for (const ListedName& n : names) width = std::max(width, static_cast<int>(checkListText(n).size()) + 1);
    width = std::min(width, kListRoom);
    // The gap is added to the room because n columns have n - 1 gaps between them. At width 13
    // this is 74 / 15, thus 4 columns, which take 58 of the 72 cells.
    columns = std::max(1, (kListRoom + kListGap) / (width + kListGap));
    d = Dialog{};
    WindowRecord& w = d.window;
    w.row = kListRow;
    w.col = kListCol;
    w.width = kListWidth;
    w.height = kListHeight;
    w.frame = -1;
    w.decoration = -1;
    w.bodyAttr = colourOf(kColDialog);
    w.title = getText(txt::kCheckListTitle);
    attr = d.attr = w.bodyAttr;
    // The buttons of text 1628 below the separator, spread evenly over the
    // row (Help only with a help viewer).
    const std::vector<std::string> captions = barItems(getText(txt::kCheckListButtons));
    if (captions.size() < kButtonCancel) return false;
    int used = 0, shown = 0;
    for (size_t i = 0; i < captions.size(); ++i) {
      if (static_cast<int>(i) + 1 == kButtonHelp && !helpAvailable()) continue;
      used += static_cast<int>(captions[i].size()) + 4;
      ++shown;
    }
    // Each button takes its caption plus 4 cells, and the space left is shared among the gaps
    // before, between and after them. Five buttons that use 45 cells leave 28, so each gap is 4.
    const int gap = std::max(1, (kListWidth - 4 - used) / (shown + 1));
    int col = kListCol + 2 + gap;
    for (size_t i = 0; i < captions.size(); ++i) {
      // The Help button is added even without a help viewer, otherwise Cancel would slip to its
      // number. Just its space is not counted, so the next button takes its place in the row.
      addDialogField(d, kPushButton, captions[i], kListRow + kButtonRow, col);
      if (static_cast<int>(i) + 1 == kButtonHelp && !helpAvailable()) continue;
      col += static_cast<int>(captions[i].size()) + 4 + gap;
    }
    if (openToolDialog(d, kButtonHelp) == 0) return false;
    std::string head = directory + "   " + getTextWith(txt::kCapacityText, capacity);
    // A long heading is cut at the front, keeping the last 69 characters, so the capacity and the
    // end of the path remain readable.
    if (static_cast<int>(head.size()) > kListRoom) head = "..." + head.substr(head.size() - (kListRoom - 3));
    windowPrint(d.handle, 1, kListLeft, head, attr);
    windowPrint(d.handle, kKeysRow, kListLeft, getText(txt::kCheckListKeys).substr(0, kListRoom), attr);
    // No button has the focus at first, since run starts in the list unless it is empty.
    d.focus = 0;
    drawDialogFields(d);
    return true;
  }

  void setAll(bool checked) {
    for (ListedName& n : names) n.checked = checked;
  }

  // Runs until Labels (true) or Cancel and Esc (false).
  bool run() {
    // An empty folder starts at the buttons, and the list is then not entered at all. This keeps
    // names[current - 1] below within bounds.
    bool inList = !names.empty();
    int mode = kListSpaceEnds;  // the first call draws the page
    int key = 0;
    makeEntries();
    drawCount();
    const HelpContextScope help(txt::kHelpCheckList);
    bool labels = false;
    while (true) {
      if (inList) {
        selectFromList(entries, d.handle, listTop(), listLeft(), static_cast<int>(entries.size()), current, mode,
                       key, kListRows, columns, kListGap, attr);
        // key passes a value into selectFromList as well as out of it, so it is saved and cleared
        // before the next call.
        const int ended = key;
        key = 0;
        mode = kListAlreadyDrawn;
        if (ended == key::kSpace) {
          ListedName& n = names[static_cast<size_t>(current - 1)];
          n.checked = !n.checked;
          makeEntries();
          drawCount();
          key = -1;  // drawn again with the highlight one further down
          mode = kListSpaceEnds;
          continue;
        }
        // Enter in the list does the same as the Labels button, including the refusal when nothing
        // is checked.
        if (ended == key::kEnter) {
          if (checkedCount() == 0) {
            showMessage(msg::kMsgNothingChecked, 0);
            continue;
          }
          labels = true;
          break;
        }
        if (ended == key::kEsc) break;
        // Tab, Shift-Tab or a click outside the list: to the buttons.
        inList = false;
        unhighlight();
        // List and buttons form one ring: Shift-Tab enters it from the end, at Cancel, and the
        // other ways out of the list lead to the first button.
        d.focus = ended == key::kShiftTab ? kButtonCancel : kButtonAll;
        drawDialogFields(d);
        continue;
      }
      // The step can move the focus, so the button it started from is kept. Tab leaves the ring at
      // Cancel and Shift-Tab at the first button, while the up arrow returns to the list from any
      // of them.
      const int before = d.focus;
      const DialogStep step = runDialogStep(d);
      if (step.pressed) {
        if (step.field == kButtonAll || step.field == kButtonNone) {
          setAll(step.field == kButtonAll);
          drawList();
          continue;
        }
        if (step.field == kButtonHelp) {
          openHelpOn(txt::kHelpCheckList);
          continue;
        }
        if (step.field == kButtonLabels) {
          if (checkedCount() == 0) {
            showMessage(msg::kMsgNothingChecked, 0);
            continue;
          }
          labels = true;
        }
        break;
      }
      if (step.key == key::kEsc) break;
      const bool backToList = (step.key == key::kTab && before == kButtonCancel) ||
                              (step.key == key::kShiftTab && before == kButtonAll) || step.key == key::kUp;
      if (backToList && !names.empty()) {
        inList = true;
        d.focus = 0;
        drawDialogFields(d);
      }
    }
    return labels;
  }
};

}  // namespace

namespace {

// One medium: its check list and, unless it was cancelled, its labels.
ListingEnd listMedium() {
  const DirectoryLabelSettings& s = tools.directory;
  const std::string directory = listingDirectory();
  CheckList list;
  const int err = listFolder(directory, s, list.names);
  if (err) {
    showMessage(err, 0);
    return ListingEnd::cancelled;
  }
  MediumCapacity capacity;
  // The capacity is just printed, so failing to find it does not stop the listing; a question mark
  // stands in its place.
  const std::string size = mediumCapacity(directory, capacity) == kOk ? capacityText(capacity) : "?";
  if (!list.open(directory, size)) return ListingEnd::cancelled;
  const bool make = list.run();
  // The window is closed on both ways out of run, before labels are made or the caller draws the
  // document again.
  closeDialog(list.d);
  if (!make) return ListingEnd::cancelled;
  for (auto& lines : listingLabels(list.names, folderTitle(directory), size, s, lineCount(), lineWidth())) {
    // The template must be laid over the lines before they are moved into the current label, which
    // is what appendLabel stores. When the store is full, the labels appended so far stay in the
    // document.
    layTemplateOver(lines, doc.labelTemplate);
    doc.currentLabel = std::move(lines);
    if (!appendLabel()) return ListingEnd::storeFull;
  }
  return ListingEnd::labelsMade;
}

}  // namespace

void directoryLabels() {
  if (isLinked()) {
    notForLinked();
    return;
  }
  DirectoryLabelSettings& s = tools.directory;
  int selection = kSettingsFileEdit;
  while (checkRoomForLabel()) {
    runMenu(txt::kMenuSettingsFile, selection);
    if (selection == kSettingsFileLoad) {
      if (!loadListingSettings()) continue;
    } else if (selection == kSettingsFileNew) {
      // New resets the values but keeps the file name, so a later Save still proposes it.
      const std::string name = s.settingsName;
      s = DirectoryLabelSettings{};
      s.settingsName = name;
    } else if (selection != kSettingsFileEdit) {
      return;
    }
    if (!directoryDialog()) continue;
    // Medium after medium: the same folder listed again for the next one.
    while (true) {
      const ListingEnd end = listMedium();
      if (end == ListingEnd::cancelled) break;
      // Drawn before the test for a full store, so that labels added up to that point are seen
      // even when the run ends here.
      drawDocumentScreen();
      if (end == ListingEnd::storeFull) return;
      // Answer 1 goes on with the next medium, which reads the folder afresh and needs room for at
      // least one more label.
      if (askNextLabel(labelCount(), txt::kButtonsDisketteStep, txt::kHelpCheckList) != 1) return;
      if (!checkRoomForLabel()) return;
    }
  }
}

}  // namespace vlr

// The file picker (open a file from directory lists) and the file-name
// dialog (a new name for save and export).
#pragma once
#include <string>
#include <vector>

namespace vlr {

// The combined mask of label documents: plain (.LAB) and linked (.LNK).
inline const std::string kLabelFileMask = "*.LAB/*.LNK";

struct FilePickerState {
  std::string directory;  // where the picker and relative names start; "/"-terminated
};
extern FilePickerState filePicker;
void resetFilePicker();

// One entry of the picker's list.
struct PickerEntry {
  std::string name;
  bool isDirectory = false;
};

// The entries of a directory for a mask: ".." (except in the root), the
// subdirectories, then the matching regular files; with the combined mask the files
// of the first extension come before those of the second. Error 76 when the
// directory cannot be read.
int buildPickerEntries(const std::string& directory, const std::string& mask, std::vector<PickerEntry>& out);
// The width of the list entries: 13 (an 8.3 name and a blank), or wider when
// a longer Linux name has to fit.
int pickerEntryWidth(const std::vector<PickerEntry>& entries);
// The entry as shown: directories carry a final "/".
std::string pickerEntryText(const PickerEntry& entry, int width);

// The open dialog for a mask; titleText names the window. Returns the full
// path of the chosen file, or "" when cancelled.
std::string pickFile(const std::string& mask, int titleText);
std::string pickLabelFile();

// The name dialog: proposal prefilled, extension (".LAB") added when the
// name has no "."; blank names and the overwrite question are handled here.
// Returns true with the full name chosen, false when cancelled.
// An existing file is replaced only after the question, the document's own
// file too. titleText names the window (0: the save title).
bool askFileName(const std::string& proposal, const std::string& extension, std::string& chosen,
                 int titleText = 0);
// The name rule alone: the typed name made absolute (relative to the
// picker's directory) with the extension added when it has no ".".
std::string completeFileName(const std::string& typed, const std::string& extension);

}  // namespace vlr

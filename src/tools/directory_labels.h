// The directory-listing labels (the add-labels menu's Disk): labels that
// list the names in a folder, typically the mount point of a diskette, a
// USB stick or a CD. The user picks the folder and options (dialog 657,
// settings files .FLP of kind 8), checks the names to list, and the names
// are laid out on as many labels as they need; then the next medium.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/medium_capacity.h"

namespace vlr {

enum ListingOrder : int16_t { kOrderByName = 0, kOrderByExtension = 1 };

struct DirectoryLabelSettings {
  std::string directory;        // "" until chosen: the file picker's directory
  bool titleLine = true;        // line 1: the folder's name and the capacity
  int16_t nameWidth = 13;       // columns of one name on the label (an 8.3 name and a blank)
  bool foldersChecked = false;  // folders start checked as the files do
  int16_t order = kOrderByName;
  std::string settingsName;     // the .FLP file they came from or went to
};

// One name of the folder in the check list.
struct ListedName {
  std::string name;
  bool isDirectory = false;
  bool checked = false;
};

// The capacity as a DOS diskette label gave it ("1.44M", "720k", ...) for a
// file system of a diskette's size, else as a size in decimal units
// ("15.5 GB").
std::string capacityText(const MediumCapacity& capacity);

// The names of a folder (hidden ones, starting with ".", left out): the
// folders first, each group in the order chosen (letters compared without
// regard to case), the files checked and the folders as foldersChecked
// says. Error 76 when the folder cannot be read.
int listFolder(const std::string& directory, const DirectoryLabelSettings& settings, std::vector<ListedName>& out);

// The check list's text of a name: "√" or a blank, a blank, then the name
// (a folder as "<name>").
std::string checkListText(const ListedName& name);

// The label lines of a listing: labels of lineCount lines of lineWidth
// blanks, line 1 the title (when titleLine is set and the label has a
// second line), then the checked names in columns of nameWidth, left to
// right and line by line, on as many labels as they need.
std::vector<std::vector<std::string>> listingLabels(const std::vector<ListedName>& names, const std::string& title,
                                                    const std::string& capacity, const DirectoryLabelSettings& s,
                                                    int lineCount, int lineWidth);
// The title line: the title on the left, the capacity on the right.
std::string listingTitleLine(const std::string& title, const std::string& capacity, int lineWidth);

// The .FLP body behind the settings header (100 bytes).
constexpr size_t kListingSettingsSize = 100;
std::string listingSettingsImage(const DirectoryLabelSettings& settings);
// False (settings unchanged) when body is shorter than the image.
bool parseListingSettings(std::string_view body, DirectoryLabelSettings& settings);

// The menu command: message 9 for a linked document, message 64 without
// room; then menu 22 for the settings, dialog 657, the check list and the
// labels, medium after medium.
void directoryLabels();

}  // namespace vlr

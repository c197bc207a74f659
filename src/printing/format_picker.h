// The label stock format picker: the .LBF files of the program directory.
#pragma once
#include <string>
#include <string_view>

namespace vlr {

// The list entry of a format (63 characters): file name in columns 1..12,
// a blank, the 40-character description, the line width from column 57,
// "x" at column 60, the line count from column 62. Returns "" when the
// bytes do not start with a layout record (no mark byte 26 at offset 40).
std::string formatListEntry(std::string_view fileName, std::string_view layoutRecord);

// Lists the formats, lets the user choose one, returns its file name
// ("" when none was chosen or there is none; message 242 then).
std::string chooseFormat();

}  // namespace vlr

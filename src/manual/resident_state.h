// What the resident viewer keeps between pop-ups, in a small state file of
// the user's (platform/resident.h userStateFile): whether the viewer was
// open when the pop-up was left, its top line and the last search text.
// Text lines "viewing 1", "top 345", "search TEXT"; anything else in the
// file is ignored, and a missing or unreadable file means a fresh start.
#pragma once
#include <string>
#include <string_view>

namespace vlr {

struct ResidentState {
  bool viewing = false;
  int top = 1;
  std::string searchText;  // upper-cased, CP437
};

std::string formatResidentState(const ResidentState& state);
ResidentState parseResidentState(std::string_view text);

// The state file's path ("" when the user has no home directory).
std::string residentStatePath();
ResidentState readResidentState(const std::string& path);
// A replacing write; false when the file could not be written.
bool writeResidentState(const std::string& path, const ResidentState& state);
void forgetResidentState(const std::string& path);

}  // namespace vlr

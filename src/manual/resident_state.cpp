/*
 * Turns the viewer's state into text lines and back, and keeps that text in a file. Reading starts
 * from the defaults, so a missing line leaves its field at the default. With an empty path,
 * reading gives the defaults, writing returns false and forgetting does nothing.
 */
#include "manual/resident_state.h"

#include "manual/manual_viewer.h"
#include "platform/dos_error.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/resident.h"

namespace vlr {

std::string formatResidentState(const ResidentState& state) {
  std::string out = "viewing " + std::string(state.viewing ? "1" : "0") + "\n";
  out += "top " + std::to_string(state.top) + "\n";
  // Empty text gets no line; parsing then leaves the field empty, the same state.
  if (!state.searchText.empty()) out += "search " + state.searchText + "\n";
  return out;
}

ResidentState parseResidentState(std::string_view text) {
  ResidentState state;
  for (std::string_view line : sourceLines(text)) {
    if (line.substr(0, 8) == "viewing ") {
      state.viewing = line.substr(8) == "1";
    } else if (line.substr(0, 4) == "top ") {
      std::string_view digits = line.substr(4);
      // At most 7 digits: no manual has more lines.
      long top = 0;
      bool ok = !digits.empty() && digits.size() <= 7;
      for (size_t i = 0; ok && i < digits.size(); ++i) {
        ok = digits[i] >= '0' && digits[i] <= '9';
        // For "34x" the bad character is added in too, but ok is already false, so the loop stops
        // and the sum is dropped.
        top = top * 10 + (digits[i] - '0');
      }
      // "top 0" is refused and keeps the earlier value; of several valid lines the last wins.
      if (ok && top >= 1) state.top = static_cast<int>(top);
    } else if (line.substr(0, 7) == "search ") {
      // A CR left in the line (a file that went through a DOS editor) ends
      // it; no search text holds one.
      std::string_view text = line.substr(7);
      // Without a CR, find gives npos and substr keeps the whole text.
      text = text.substr(0, text.find('\r'));
      state.searchText = searchUpper(text.substr(0, kSearchLength));
    }
  }
  return state;
}

std::string residentStatePath() { return userStateFile("vlrdoc", "state"); }

ResidentState readResidentState(const std::string& path) {
  std::string text;
  if (path.empty() || readWholeFile(path, text) != kOk) return ResidentState{};
  return parseResidentState(text);
}

bool writeResidentState(const std::string& path, const ResidentState& state) {
  return !path.empty() && writeWholeFile(path, formatResidentState(state)) == kOk;
}

// A failed deletion is not reported to the caller.
void forgetResidentState(const std::string& path) {
  if (!path.empty() && fileExists(path)) deleteFile(path);
}

}  // namespace vlr

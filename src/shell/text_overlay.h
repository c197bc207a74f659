// The text overlay VLRTXT.OVL: every user-visible text of vlr and vlrprint,
// addressed by number.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vlr {

struct TextOverlay {
  std::string block;  // the text block (2 x word count bytes), as stored
  bool loaded = false;
};
extern TextOverlay overlay;

// vlr: program directory + VLRTXT.OVL with its checksum check; vlrprint:
// VLRTXT.OVL in the current directory, no checksum. On failure prints the
// message to standard output and ends the program (exit status 1).
void loadTextOverlay();
void loadTextOverlayForPrinterProgram();
// The same checks without ending the program: 0 ok, else the reason, with the
// message that would be printed in message.
int loadTextOverlayFrom(const std::string& path, bool verifyChecksum, std::string& message);
// Installs an overlay from the bytes of a whole file (tests, tools).
int setTextOverlayImage(std::string_view fileBytes, bool verifyChecksum);

// The expanded text n (empty for 0 and for numbers past the last record).
std::string getText(int n);
// Text n with its first "&&" replaced by value.
std::string getTextWith(int n, std::string_view value);

}  // namespace vlr

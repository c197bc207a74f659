// The text overlay VLRTXT.OVL: every user-visible text of vlr and vlrprint,
// addressed by number.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

struct TextOverlay {
  std::string block;  // the text block (2 x word count bytes), as stored
  bool loaded = false;
  // Offset of the stored bytes of record k at recordStart[k - 1], found once
  // at load time so that a lookup does not rescan the block.
  std::vector<uint32_t> recordStart;
  std::vector<uint32_t> recordLength;
};
extern TextOverlay overlay;
void resetTextOverlay();  // no texts: every lookup gives ""

// File layout: 41 header text bytes, format tag, word count, reserved word,
// checksum word, then the block.
constexpr size_t kOverlayHeaderSize = 49;
constexpr int kOverlayFormatTag = 40;
constexpr const char* kOverlayFileName = "VLRTXT.OVL";
// One expanded text is at most this many bytes; a damaged record that would
// expand further is cut there. Texts are screen lines, so this is generous.
constexpr size_t kMaxTextLength = 4096;

// Results of loadTextOverlayFrom.
enum OverlayLoadResult : int {
  kOverlayLoaded = 0,
  kOverlayMissing = 1,   // no such file, or it cannot be read
  kOverlayBadFormat = 2, // short header, wrong format tag or short block
  kOverlayModified = 3,  // checksum differs
};

// The overlay the programs load: program directory + VLRTXT.OVL.
std::string programOverlayPath();
// Both programs load program directory + VLRTXT.OVL; vlr checks its
// checksum, vlrprint does not. On failure prints the message to standard
// output and ends the program (exit status 1).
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
int textCount();  // number of records of the loaded overlay

// ---- the stored form, shared with the help file and the overlay compiler ----

// Expands stored bytes (no CR ends them here; a truncated escape at the end
// is dropped), cut at kMaxTextLength.
std::string expandStoredText(std::string_view stored);
// The stored form of a text; expandStoredText gives the text back exactly.
// No stored byte other than the operand of the CR escape is 13, so a reader
// that only looks for CR still finds the record ends.
std::string compressText(std::string_view text);
// The stored records of a block: record k ends at the first CR that is not
// the operand of an escape; a CR is followed by LF; a lone CR at the very end
// is the pad byte.
struct StoredRecord {
  uint32_t start = 0;
  uint32_t length = 0;
};
std::vector<StoredRecord> splitStoredRecords(std::string_view block);
uint16_t overlayChecksum(std::string_view block);
// A whole VLRTXT.OVL file from texts 1..n (texts[k - 1] is text k); trailing
// empty texts are left out, since a missing record reads as empty anyway.
// Fails (returns false, with the reason) when the block exceeds 65535 words
// or a text is longer than kMaxTextLength.
bool buildOverlayImage(const std::vector<std::string>& texts, std::string& image,
                       std::string& error);
// Texts 1..n of a file image (empty vector and an error for a bad header).
bool overlayTexts(std::string_view image, std::vector<std::string>& texts, std::string& error,
                  bool* checksumOk = nullptr);

// ---- the overlay source (data/overlay/*.txt, see data/overlay/README.md) ----

// Parses one source file into texts (number -> CP437 bytes); fileName is used
// in the error messages ("shell.txt:12: ..."). Returns false on the first error.
bool parseOverlaySource(std::string_view source, std::string_view fileName,
                        std::map<int, std::string>& texts, std::string& error);
// The source line of one text ("12 Text"), in the canonical form that
// parseOverlaySource reads back to the same bytes.
std::string formatOverlaySourceLine(int number, std::string_view text);
// Canonical source of texts 1..n: one line per non-empty text.
std::string formatOverlaySource(const std::vector<std::string>& texts);

}  // namespace vlr

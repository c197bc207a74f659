// The settings of the two other print kinds: envelopes (one envelope per
// label, with a return address and a notice line) and reports (one row per
// label in up to nine columns, with page headings), and the printer command
// files. All three are kept in settings files (.ENV kind 4, .RPT kind 5,
// .CMD kind 3) behind the 17-byte settings header.
//
// Fixed-width texts are held as the raw bytes of the file, blank padded, so
// that a file read and written again comes back byte for byte. The command
// texts (noticeBefore, prefixes, ...) are printer command names in square
// brackets, of any length.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vlr {

constexpr int kReturnAddressLines = 5;
constexpr size_t kReturnAddressWidth = 32;
constexpr size_t kNoticeWidth = 50;
constexpr size_t kTitleWidth = 54;
constexpr int kReportColumns = 9;
constexpr size_t kCommandDescriptionWidth = 50;
constexpr size_t kCommandFileTextWidth = 54;

// Sizes of the records in the files.
constexpr size_t kEnvelopeRecordSize = 70;
constexpr size_t kReturnAddressRecordSize = 34;
constexpr size_t kReportRecordSize = 132;
constexpr size_t kReportColumnRecordSize = 9;
constexpr size_t kCommandFileBodySize = 104;

struct ReturnAddressLine {
  std::string text = std::string(kReturnAddressWidth, ' ');  // 32 bytes
  std::string prefix;  // command names put in front of the line
};

struct EnvelopeSettings {
  int16_t returnAddressOn = -1;
  int16_t envelopeWidth = 90;     // characters per envelope line
  int16_t envelopeLines = 25;
  int16_t addressLine = 10;       // envelope line where the label starts
  int16_t pauseEachEnvelope = 0;  // printer only
  int16_t formFeedAfter = 0;      // printer only
  int16_t noticeLine = 0;         // 0: no notice
  int16_t noticeColumn = 0;       // 0: centred
  std::string noticeText = std::string(kNoticeWidth, ' ');  // 50 bytes
  std::string noticeBefore;
  std::string noticeAfter;
  ReturnAddressLine returnAddress[kReturnAddressLines];
};

struct ReportColumn {
  int16_t unused = 0;  // stored, not read by printing
  int16_t line = 0;    // label line 1..lineCount; 0: not placed
  int16_t start = 0;   // first column on the label line
  int16_t width = 0;   // 0: not printed
  uint8_t reserved = 0;
};

struct ReportSettings {
  std::string title1 = std::string(kTitleWidth, ' ');  // 54 bytes
  std::string title2 = std::string(kTitleWidth, ' ');
  std::string headingPrefix;  // in front of the first title line
  int16_t reportWidth = 80;   // for centring and the rule
  int16_t centreTitles = -1;
  int16_t headingEveryPage = -1;
  int16_t printDate = -1;     // "DATE: " and today's date on the second title line
  int16_t printNumbers = -1;  // label numbers in front of each row
  int16_t columnGap = 1;      // blanks after each column
  std::string rowPrefix;      // in front of the first row of each page
  int16_t pageLength = 66;
  int16_t topMargin = 3;
  int16_t bottomMargin = 3;
  int16_t reportLeftMargin = 0;
  ReportColumn columns[kReportColumns];
};

// A printer command file: what it is for, and the command text in the
// syntax of the printer definitions ("27 69 ;bold").
struct CommandFile {
  std::string description = std::string(kCommandDescriptionWidth, ' ');  // 50 bytes
  std::string text = std::string(kCommandFileTextWidth, ' ');            // 54 bytes
};

// The settings in use for the open document (not stored in the label file),
// and the report's line counter.
struct PrintSettingsState {
  EnvelopeSettings envelope;
  ReportSettings report;
  int reportLine = 0;  // lines output on the current report page
  // The file the settings of each kind were last loaded from or saved to,
  // offered when they are saved again.
  std::string envelopeFile;
  std::string reportFile;
  // Highlighted entries of menus 22 and 21.
  int settingsFileSelection = 2;
  int functionsSelection = 1;
};
extern PrintSettingsState printSettings;
// The defaults, as for a new document.
void resetEnvelopeSettings();
void resetReportSettings();
// Both, the line counter and the file names.
void resetPrintSettings();

// ---- file images (the bytes behind the 17-byte header) ----

std::string envelopeSettingsImage(const EnvelopeSettings& s);
std::string reportSettingsImage(const ReportSettings& s);
std::string commandFileImage(const CommandFile& c);
// Each reads what the file holds behind its header into s (left unchanged on
// an error): 0, or 62 when the bytes end before the records do or a text
// length is negative. Bytes behind the records are ignored.
int parseEnvelopeSettings(std::string_view body, EnvelopeSettings& s);
int parseReportSettings(std::string_view body, ReportSettings& s);
int parseCommandFile(std::string_view body, CommandFile& c);

// ---- the files ----

// Reads a settings file through openSettingsFile: mode 1 shows every error
// (a missing file, a wrong kind, a short file), mode 2 reports them silently.
// Returns the error number.
int loadEnvelopeFile(const std::string& path, EnvelopeSettings& s, int mode);
int loadReportFile(const std::string& path, ReportSettings& s, int mode);
int loadCommandFile(const std::string& path, CommandFile& c, int mode);
// Writes a settings file (a replacing write: a failed write keeps the old
// file). Returns the error number; nothing is shown.
int saveEnvelopeFile(const std::string& path, const EnvelopeSettings& s);
int saveReportFile(const std::string& path, const ReportSettings& s);
int saveCommandFile(const std::string& path, const CommandFile& c);

}  // namespace vlr

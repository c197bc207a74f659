// The user's settings (VLR.CNF) and the settings-file header shared by every
// settings file of the program.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace vlr {

// Roles of the 15 slots of the colour table.
enum ColourSlot : int {
  kColMainArea = 0,
  kColMenuTitle = 1,
  kColStatusLine = 2,
  kColEditor = 3,
  kColMenuBar = 4,
  kColSelectedItem = 5,
  kColFunctionKeys = 6,
  kColDescription = 7,
  kColDialog = 8,
  kColWarning = 9,
  kColEditorBright = 10,
  kColEditorInverse = 11,
  kColHelp = 12,
  kColHelpEmphasis = 13,
  kColHelpReference = 14,
  kColourSlots = 15,
};

extern const int16_t kColourSet[kColourSlots];
extern const int16_t kMonochromeSet[kColourSlots];

constexpr int kMacroCount = 10;
constexpr int kMacroLength = 30;

struct Configuration {
  int16_t colours[kColourSlots];
  int16_t printerPort = 1;   // 1..3
  int16_t displaySpeed = 8;  // a stepping display waits 9 - speed ticks
  int16_t option = 0;
  int16_t sound = -1;        // -1 on, 0 off
  int16_t tabWidth = 3;
  int16_t mouse = -1;        // -1 use a mouse when present
  int16_t firstRun = 0;      // 1 once the introduction was shown
  int16_t reserved1 = 0;
  int16_t reserved2 = 0;
  std::string printerFile;   // 8.3 name, trailing blanks removed
  std::string dateFormat = "MM/DD/YYYY";
  std::string macros[kMacroCount];  // trailing blanks removed
  // "/B" shows the monochrome set for one run only: while it is on, the file
  // keeps the colours it had, until setup chooses the colours.
  bool sessionColours = false;
  int16_t storedColours[kColourSlots] = {};
};

extern Configuration config;
void resetConfiguration();  // the defaults, colour set

// The settings files report their errors through the message boxes of the
// screen layer, which the program wires in at start-up. Unset, errors are
// only returned and a failed write is not retried.
struct SettingsHooks {
  std::function<void(int error)> showError;  // openSettingsFile mode 1
  std::function<bool(int error)> askRetry;   // writeConfiguration: true retries
};
extern SettingsHooks settingsHooks;

inline int colourOf(ColourSlot slot) { return config.colours[slot]; }

// Settings files: 17-byte header of the signature "Tallowbrindle", a blank,
// byte 26, then the file kind.
enum SettingsKind : int16_t {
  kKindConfiguration = 1,
  kKindPrinterCommands = 3,
  kKindEnvelope = 4,
  kKindReport = 5,
  kKindFixedImport = 6,
  kKindLineImport = 7,
  kKindDisketteLabels = 8,
};
constexpr size_t kSettingsHeaderSize = 17;
std::string settingsHeader(int16_t kind);

// A settings file of that kind. Mode 0: a replacing write (temporary file
// renamed over the old one by closeSettingsFile), header written; mode 1:
// read and check, errors shown; mode 2: read and check silently. Returns 0,
// 53, 62 or the open error.
int openSettingsFile(DosFile& file, const std::string& name, int mode, int16_t kind);
// Completes a settings file opened with mode 0 (renames it into place) or
// closes one opened for reading. Returns the error of the completion.
int closeSettingsFile(DosFile& file);

// Drops a settings file opened with mode 0 after a failed write: the
// temporary file is removed and the old file stays as it was.
void abandonSettingsFile(DosFile& file);
// 0 when header (at least 17 bytes) is a settings header of that kind, else 62.
int checkSettingsHeader(std::string_view header, int16_t kind);

// A whole settings file of one kind in one call. Writing: header and body
// through a replacing write (a failed write keeps the old file). Reading
// (mode 1 or 2 as for openSettingsFile, mode 1 showing every error): the
// bytes behind the header, at most maxBody of them. Both return the error
// number.
int writeSettingsFile(const std::string& name, int16_t kind, std::string_view body);
int readSettingsFile(const std::string& name, int16_t kind, int mode, std::string& body, size_t maxBody);

void readConfiguration();   // vlr: program directory + VLR.CNF
void writeConfiguration();  // vlr: retry on failure with text 226
// vlrprint: only the 85-byte settings block of VLR.CNF (program directory);
// it never writes the file.
void readPrinterProgramSettings();

// VLR.CNF image: header, the settings block (offsets 17..101), 18 reserved
// bytes, ten macros of 30 characters.
constexpr size_t kConfigurationFileSize = 420;
constexpr size_t kSettingsBlockOffset = 17;
constexpr size_t kSettingsBlockSize = 85;
constexpr size_t kMacroOffset = 120;
constexpr const char* kConfigurationFileName = "VLR.CNF";

void selectColourSet(bool monochrome);  // copies the colour or monochrome set
// "/B": shows set for this run; VLR.CNF keeps the colours it had.
void showColoursForSession(const int16_t* set);
// Setup: set becomes the colours shown and stored.
void chooseColours(const int16_t* set);
std::string settingsBlockImage(const Configuration& c);          // 85 bytes
void parseSettingsBlock(std::string_view block, Configuration& c);  // reads 85 bytes
std::string configurationImage(const Configuration& c);          // 420 bytes
// False (c unchanged) unless image is a kind-1 settings file of 420 bytes or more.
bool parseConfigurationImage(std::string_view image, Configuration& c);
// One attempt at writing VLR.CNF where the user's files go
// (platform/program_files.h): the error number.
int writeConfigurationFile();
std::string configurationPath();  // the VLR.CNF that is read (user's directory, else program directory)

}  // namespace vlr

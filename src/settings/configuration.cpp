/*
 * Holds the settings in the global config and moves them between memory and VLR.CNF, and supplies
 * the header check and replacing write used for settings files of any kind. Reading goes through
 * readSettingsFile and openSettingsFile, which verify signature and kind before parseSettingsBlock
 * fills the fields. Writing builds the whole image in memory first and hands its body to
 * writeSettingsFile. Errors come back as numbers; message boxes appear only through settingsHooks.
 */
#include "settings/configuration.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "platform/program_files.h"

namespace vlr {

const int16_t kColourSet[kColourSlots] = {0x1F, 0x30, 0x70, 0x17, 0x70, 0x0F, 0x78, 0x0E,
                                          0x30, 0x47, 0x7F, 0x71, 0x03, 0x0E, 0x0C};
const int16_t kMonochromeSet[kColourSlots] = {0x07, 0x0F, 0x70, 0x07, 0x70, 0x0F, 0x70, 0x0F,
                                              0x70, 0x70, 0x7F, 0x70, 0x07, 0x07, 0x0F};

// The colours have no default of their own and are zero until resetConfiguration, selectColourSet
// or a successful read fills them.
Configuration config;
SettingsHooks settingsHooks;

namespace {

// These 15 bytes plus the two of the kind make up the 17-byte header, so a change of length moves
// every offset behind it.
constexpr std::string_view kSignature = "Tallowbrindle \x1a";
constexpr size_t kPrinterFileWidth = 12;
constexpr size_t kDateFormatWidth = 25;
// Fills the gap between the settings block, which ends at 17 + 85 = 102, and the macros at 120.
constexpr size_t kReservedBytes = 18;

// Offsets within the settings block (file offset - 17).
constexpr size_t kPortAt = 30, kSpeedAt = 32, kOptionAt = 34, kSoundAt = 36, kTabAt = 38,
                 kMouseAt = 40, kFirstRunAt = 42, kReserved1At = 44, kReserved2At = 46,
                 kPrinterFileAt = 48, kDateFormatAt = 60;

// Reads VLR.CNF at path into c: the settings block, and the macros when
// withMacros is set. A file shorter than the full 420 bytes counts as missing.
int readConfigurationFrom(const std::string& path, Configuration& c, bool withMacros) {
  // The body is 420 - 17 = 403 bytes. Anything beyond that in a longer file is ignored.
  std::string rest;
  constexpr size_t kBody = kConfigurationFileSize - kSettingsHeaderSize;
  if (int err = readSettingsFile(path, kKindConfiguration, 2, rest, kBody)) return err;
  if (rest.size() < kBody) return kErrFileNotFound;
  // Parsing goes into a copy that starts from c, so fields the file does not hold, such as the
  // session colours, survive, and c changes only after a successful read.
  Configuration read = c;
  parseSettingsBlock(std::string_view(rest).substr(0, kSettingsBlockSize), read);
  if (withMacros) {
    // rest begins behind the header, so the macros start at 120 - 17 = 103 in it.
    std::string_view macros = std::string_view(rest).substr(kMacroOffset - kSettingsHeaderSize);
    for (int k = 0; k < kMacroCount; ++k)
      read.macros[k] = rightTrim(macros.substr(k * kMacroLength, kMacroLength));
  }
  c = read;
  return kOk;
}

}  // namespace

void selectColourSet(bool monochrome) {
  std::copy_n(monochrome ? kMonochromeSet : kColourSet, kColourSlots, config.colours);
}

// The colours in use are put aside on the first call only. A second call would otherwise store the
// first session set as the user's own, and settingsBlockImage would write it to the file.
void showColoursForSession(const int16_t* set) {
  if (!config.sessionColours) std::copy_n(config.colours, kColourSlots, config.storedColours);
  config.sessionColours = true;
  std::copy_n(set, kColourSlots, config.colours);
}

// Clearing sessionColours makes settingsBlockImage take these colours instead of storedColours
// from now on.
void chooseColours(const int16_t* set) {
  std::copy_n(set, kColourSlots, config.colours);
  config.sessionColours = false;
}

void resetConfiguration() {
  config = Configuration{};
  selectColourSet(false);
}

std::string settingsHeader(int16_t kind) {
  std::string header(kSignature);
  appendI16(header, kind);
  return header;
}

int checkSettingsHeader(std::string_view header, int16_t kind) {
  if (header.size() < kSettingsHeaderSize || header.substr(0, kSignature.size()) != kSignature ||
      getI16(header, kSignature.size()) != kind)
    return kErrPastEnd;
  return kOk;
}

// A non-empty targetPath marks a replacement in progress, and closeSettingsFile and
// abandonSettingsFile decide by it what to do. It is therefore settled and cleared here before the
// file object is used again.
int openSettingsFile(DosFile& file, const std::string& name, int mode, int16_t kind) {
  if (file.isOpen()) {
    if (!file.targetPath.empty())
      abandonSettingsFile(file);  // an unfinished replacement never takes the old file's place
    else
      closeFile(file);
  }
  file.targetPath.clear();
  if (mode == 0) {
    // Mended: the old file is not deleted first. The new one is written
    // under a temporary name and renamed over it by closeSettingsFile, so a
    // failed write leaves the user's previous settings in place.
    int err = beginReplace(file, name);
    if (err) return err;
    // If the header cannot be written the replacement is dropped at once, so the caller has
    // nothing to clean up after an error.
    err = writeString(file, settingsHeader(kind));
    if (err) abandonSettingsFile(file);
    return err;
  }
  int err = kOk;
  if (!fileExists(name)) {
    err = kErrFileNotFound;
  } else {
    err = openRead(file, name);
    std::string header;
    // A file too short for the header reads past its end: 62, the same as
    // a wrong signature or kind.
    if (!err) err = readString(file, header, kSettingsHeaderSize);
    if (!err) err = checkSettingsHeader(header, kind);
  }
  if (err) {
    closeFile(file);
    if (mode == 1 && settingsHooks.showError) settingsHooks.showError(err);
  }
  return err;
}

int closeSettingsFile(DosFile& file) {
  if (!file.targetPath.empty()) {
    // A replacement whose file is no longer open has nothing to commit and counts as done.
    int err = file.isOpen() ? commitReplace(file) : kOk;
    file.targetPath.clear();
    return err;
  }
  closeFile(file);
  return kOk;
}

void abandonSettingsFile(DosFile& file) {
  if (!file.targetPath.empty()) {
    abandonReplace(file);
    file.targetPath.clear();
  } else {
    closeFile(file);
  }
}

// Fields must follow the order of the offset constants: 15 colours take 30 bytes, nine numbers 18,
// the printer file 12 and the date format 25, together 85. During a session set the stored colours
// are written, not the ones on show.
std::string settingsBlockImage(const Configuration& c) {
  std::string block;
  const int16_t* colours = c.sessionColours ? c.storedColours : c.colours;
  for (int k = 0; k < kColourSlots; ++k) appendI16(block, colours[k]);
  appendI16(block, c.printerPort);
  appendI16(block, c.displaySpeed);
  appendI16(block, c.option);
  appendI16(block, c.sound);
  appendI16(block, c.tabWidth);
  appendI16(block, c.mouse);
  appendI16(block, c.firstRun);
  appendI16(block, c.reserved1);
  appendI16(block, c.reserved2);
  block += padField(c.printerFile, kPrinterFileWidth);
  block += padField(c.dateFormat, kDateFormatWidth);
  return block;
}

// A block shorter than 85 bytes leaves c as it was. Values are taken over without a range check.
void parseSettingsBlock(std::string_view block, Configuration& c) {
  if (block.size() < kSettingsBlockSize) return;
  for (int k = 0; k < kColourSlots; ++k) c.colours[k] = getI16(block, 2 * k);
  c.printerPort = getI16(block, kPortAt);
  c.displaySpeed = getI16(block, kSpeedAt);
  c.option = getI16(block, kOptionAt);
  c.sound = getI16(block, kSoundAt);
  c.tabWidth = getI16(block, kTabAt);
  c.mouse = getI16(block, kMouseAt);
  c.firstRun = getI16(block, kFirstRunAt);
  c.reserved1 = getI16(block, kReserved1At);
  c.reserved2 = getI16(block, kReserved2At);
  c.printerFile = rightTrim(block.substr(kPrinterFileAt, kPrinterFileWidth));
  c.dateFormat = rightTrim(block.substr(kDateFormatAt, kDateFormatWidth));
}

// The parts add up to 17 + 85 + 18 + 10 * 30 = 420 bytes, the least that parseConfigurationImage
// accepts.
std::string configurationImage(const Configuration& c) {
  std::string image = settingsHeader(kKindConfiguration);
  image += settingsBlockImage(c);
  image.append(kReservedBytes, '\0');
  for (int k = 0; k < kMacroCount; ++k) image += padField(c.macros[k], kMacroLength);
  return image;
}

bool parseConfigurationImage(std::string_view image, Configuration& c) {
  if (image.size() < kConfigurationFileSize) return false;
  if (checkSettingsHeader(image, kKindConfiguration)) return false;
  parseSettingsBlock(image.substr(kSettingsBlockOffset, kSettingsBlockSize), c);
  for (int k = 0; k < kMacroCount; ++k)
    c.macros[k] = rightTrim(image.substr(kMacroOffset + k * kMacroLength, kMacroLength));
  return true;
}

std::string configurationPath() { return findProgramFile(kConfigurationFileName); }

void readConfiguration() {
  // After a failed read the other settings keep their values, but the introduction counts as not
  // yet shown.
  if (readConfigurationFrom(configurationPath(), config, true) != kOk) config.firstRun = 0;
}

void readPrinterProgramSettings() { readConfigurationFrom(configurationPath(), config, false); }

int writeSettingsFile(const std::string& name, int16_t kind, std::string_view body) {
  return writeWholeFile(name, settingsHeader(kind).append(body));
}

// In mode 1 openSettingsFile has already shown its own errors, so the early return does not show
// them again; only errors of the later steps are shown here.
int readSettingsFile(const std::string& name, int16_t kind, int mode, std::string& body, size_t maxBody) {
  DosFile file;
  int err = openSettingsFile(file, name, mode, kind);
  if (err) return err;
  const int64_t length = fileLength(file);
  // A file with nothing behind the header gives 0 bytes, a longer one at most maxBody. A negative
  // length is caught on the next step as a device error.
  const int64_t rest = std::clamp<int64_t>(length - static_cast<int64_t>(kSettingsHeaderSize), 0,
                                           static_cast<int64_t>(maxBody));
  err = length < 0 ? kErrDeviceIo : readString(file, body, static_cast<size_t>(rest));
  closeSettingsFile(file);
  if (err && mode == 1 && settingsHooks.showError) settingsHooks.showError(err);
  return err;
}

// The image is a temporary that lives until the call returns, so the view into it must not be kept
// in a variable. The header is cut off because writeSettingsFile puts its own in front.
int writeConfigurationFile() {
  return writeSettingsFile(programFileForWriting(kConfigurationFileName), kKindConfiguration,
                           std::string_view(configurationImage(config)).substr(kSettingsHeaderSize));
}

void writeConfiguration() {
  for (;;) {
    int err = writeConfigurationFile();
    if (err == kOk) return;
    // Answer 1 retries the whole write; anything else keeps the settings in
    // memory only.
    if (!settingsHooks.askRetry || !settingsHooks.askRetry(err)) return;
  }
}

}  // namespace vlr

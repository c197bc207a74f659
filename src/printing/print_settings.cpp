/*
 * Turns envelope settings, report settings and printer command files into the byte images kept in
 * settings files, and back. Saving builds the whole image in memory and hands it to the settings
 * file writer with its kind number; loading reads the body and passes it to the parse function of
 * that kind. Image and parse functions are mirror pairs: the order of the appends on one side
 * fixes the offsets on the other, so a change to either needs the same change in its partner.
 * Loads and saves work on the structure the caller passes, while the resets act on the shared
 * settings in use.
 */
#include "printing/print_settings.h"

#include <algorithm>

#include "labels/label_file.h"
#include "platform/bytes.h"
#include "platform/dos_error.h"
#include "screen/message_box.h"
#include "settings/configuration.h"

namespace vlr {

PrintSettingsState printSettings;

// Only the settings go back to their defaults; the remembered file name stays, and the report's
// line counter is not touched by the report reset either.
void resetEnvelopeSettings() { printSettings.envelope = EnvelopeSettings{}; }
void resetReportSettings() { printSettings.report = ReportSettings{}; }
// Beyond the two groups of settings this also puts the highlighted menu entries back to 2 and 1.
void resetPrintSettings() { printSettings = PrintSettingsState{}; }

namespace {

// The longest settings file read: seven texts of at most 32767 bytes each
// and the records. Anything behind that is never part of the settings.
constexpr size_t kMaxSettingsBody = 8 * 32768;

// A text whose length was stored elsewhere; a negative length is damage.
int takeText(ImageReader& in, int16_t length, std::string& text) {
  if (length < 0) return kErrPastEnd;
  std::string_view part;
  // The bytes are taken from the reader's current position, so texts must be asked for in the
  // order in which they lie in the file.
  const int err = in.take(static_cast<size_t>(length), part);
  text.assign(part);
  return err;
}

void appendText(std::string& out, const std::string& text, size_t width) { out += padField(text, width); }

// The limit keeps the length word from turning negative: 40000 characters would wrap to -25536,
// which takeText rejects as damage. storedText cuts at the same 32767, so the length and the bytes
// that follow agree.
int16_t storedLength(const std::string& text) { return static_cast<int16_t>(std::min<size_t>(text.size(), 32767)); }

// The text as stored: no longer than its length word can say.
std::string_view storedText(const std::string& text) { return std::string_view(text).substr(0, 32767); }

// The type is deduced from both s and the parse function, so a parser of another kind does not
// compile. Only a parse error is shown here, because a read error returns earlier; that gives one
// message per failure.
template <typename Settings>
int loadSettings(const std::string& path, int16_t kind, int mode, Settings& s,
                 int (*parse)(std::string_view, Settings&)) {
  std::string body;
  int err = readSettingsFile(path, kind, mode, body, kMaxSettingsBody);
  if (err) return err;  // mode 1 has shown it
  err = parse(body, s);
  if (err && mode == 1) showMessage(err, 0);
  return err;
}

}  // namespace

std::string envelopeSettingsImage(const EnvelopeSettings& s) {
  std::string out;
  // Eight words fill bytes 0 to 15, the notice text bytes 16 to 65 and the two lengths bytes 66 to
  // 69, which makes the 70-byte record.
  for (int16_t v : {s.returnAddressOn, s.envelopeWidth, s.envelopeLines, s.addressLine, s.pauseEachEnvelope,
                    s.formFeedAfter, s.noticeLine, s.noticeColumn})
    appendI16(out, v);
  appendText(out, s.noticeText, kNoticeWidth);
  appendI16(out, storedLength(s.noticeBefore));
  appendI16(out, storedLength(s.noticeAfter));
  out += storedText(s.noticeBefore);
  out += storedText(s.noticeAfter);
  // Each prefix follows its own line record directly, so the lines have no fixed positions: with a
  // prefix of 10 bytes the next record starts 34 + 10 = 44 bytes after this one.
  for (const ReturnAddressLine& r : s.returnAddress) {
    appendText(out, r.text, kReturnAddressWidth);
    appendI16(out, storedLength(r.prefix));
    out += storedText(r.prefix);
  }
  return out;
}

int parseEnvelopeSettings(std::string_view body, EnvelopeSettings& s) {
  ImageReader in{body};
  std::string_view record;
  if (in.take(kEnvelopeRecordSize, record) != kOk) return kErrPastEnd;
  // Everything is read into a local copy, and s is replaced only after the last piece was found,
  // so a body that ends early cannot leave half-changed settings.
  EnvelopeSettings read;
  // The same order as in envelopeSettingsImage; entry i lies at byte 2 * i, so the notice column,
  // entry 7, is at byte 14.
  int16_t* words[] = {&read.returnAddressOn, &read.envelopeWidth, &read.envelopeLines, &read.addressLine,
                      &read.pauseEachEnvelope, &read.formFeedAfter, &read.noticeLine, &read.noticeColumn};
  for (size_t i = 0; i < std::size(words); ++i) *words[i] = getI16(record, 2 * i);
  read.noticeText = std::string(record.substr(16, kNoticeWidth));
  int err = takeText(in, getI16(record, 66), read.noticeBefore);
  if (err == kOk) err = takeText(in, getI16(record, 68), read.noticeAfter);
  // An error from the notice texts ends this loop on its first turn, before another record is
  // taken.
  for (ReturnAddressLine& r : read.returnAddress) {
    std::string_view line;
    if (err == kOk) err = in.take(kReturnAddressRecordSize, line);
    if (err != kOk) break;
    r.text = std::string(line.substr(0, kReturnAddressWidth));
    err = takeText(in, getI16(line, kReturnAddressWidth), r.prefix);
  }
  if (err != kOk) return kErrPastEnd;
  s = std::move(read);
  return kOk;
}

std::string reportSettingsImage(const ReportSettings& s) {
  std::string out;
  appendText(out, s.title1, kTitleWidth);
  appendText(out, s.title2, kTitleWidth);
  // The titles take 2 * 54 = 108 bytes, so this length lies at byte 108, the six words from 110,
  // the row prefix length at 122 and the four page words from 124 to the end at 132.
  appendI16(out, storedLength(s.headingPrefix));
  for (int16_t v : {s.reportWidth, s.centreTitles, s.headingEveryPage, s.printDate, s.printNumbers, s.columnGap})
    appendI16(out, v);
  appendI16(out, storedLength(s.rowPrefix));
  for (int16_t v : {s.pageLength, s.topMargin, s.bottomMargin, s.reportLeftMargin}) appendI16(out, v);
  // Unlike the envelope's prefixes, both texts come after the complete record and before the first
  // column.
  out += storedText(s.headingPrefix);
  out += storedText(s.rowPrefix);
  for (const ReportColumn& c : s.columns) {
    // Four words and one byte give the 9 bytes of a column record; the unused and reserved values
    // are written too, so they survive a load and save.
    for (int16_t v : {c.unused, c.line, c.start, c.width}) appendI16(out, v);
    out += static_cast<char>(c.reserved);
  }
  return out;
}

int parseReportSettings(std::string_view body, ReportSettings& s) {
  ImageReader in{body};
  std::string_view record;
  if (in.take(kReportRecordSize, record) != kOk) return kErrPastEnd;
  ReportSettings read;
  read.title1 = std::string(record.substr(0, kTitleWidth));
  read.title2 = std::string(record.substr(kTitleWidth, kTitleWidth));
  int16_t* words[] = {&read.reportWidth, &read.centreTitles, &read.headingEveryPage, &read.printDate,
                      &read.printNumbers, &read.columnGap};
  for (size_t i = 0; i < std::size(words); ++i) *words[i] = getI16(record, 110 + 2 * i);
  int16_t* page[] = {&read.pageLength, &read.topMargin, &read.bottomMargin, &read.reportLeftMargin};
  for (size_t i = 0; i < std::size(page); ++i) *page[i] = getI16(record, 124 + 2 * i);
  // The lengths come from inside the record, but the reader already stands behind it, where the
  // heading prefix is followed by the row prefix.
  int err = takeText(in, getI16(record, 108), read.headingPrefix);
  if (err == kOk) err = takeText(in, getI16(record, 122), read.rowPrefix);
  for (ReportColumn& c : read.columns) {
    std::string_view column;
    if (err == kOk) err = in.take(kReportColumnRecordSize, column);
    if (err != kOk) break;
    c.unused = getI16(column, 0);
    c.line = getI16(column, 2);
    c.start = getI16(column, 4);
    c.width = getI16(column, 6);
    c.reserved = static_cast<uint8_t>(column[8]);
  }
  if (err != kOk) return kErrPastEnd;
  s = std::move(read);
  return kOk;
}

std::string commandFileImage(const CommandFile& c) {
  return padField(c.description, kCommandDescriptionWidth) + padField(c.text, kCommandFileTextWidth);
}

int parseCommandFile(std::string_view body, CommandFile& c) {
  // This one check covers both fields, 50 + 54 = 104 bytes, so c can be filled directly without a
  // local copy.
  if (body.size() < kCommandFileBodySize) return kErrPastEnd;
  c.description = std::string(body.substr(0, kCommandDescriptionWidth));
  c.text = std::string(body.substr(kCommandDescriptionWidth, kCommandFileTextWidth));
  return kOk;
}

int loadEnvelopeFile(const std::string& path, EnvelopeSettings& s, int mode) {
  return loadSettings(path, kKindEnvelope, mode, s, parseEnvelopeSettings);
}

int loadReportFile(const std::string& path, ReportSettings& s, int mode) {
  return loadSettings(path, kKindReport, mode, s, parseReportSettings);
}

int loadCommandFile(const std::string& path, CommandFile& c, int mode) {
  return loadSettings(path, kKindPrinterCommands, mode, c, parseCommandFile);
}

int saveEnvelopeFile(const std::string& path, const EnvelopeSettings& s) {
  return writeSettingsFile(path, kKindEnvelope, envelopeSettingsImage(s));
}

int saveReportFile(const std::string& path, const ReportSettings& s) {
  return writeSettingsFile(path, kKindReport, reportSettingsImage(s));
}

int saveCommandFile(const std::string& path, const CommandFile& c) {
  return writeSettingsFile(path, kKindPrinterCommands, commandFileImage(c));
}

}  // namespace vlr

/*
 * Runs the two print settings dialogs, for envelopes and reports, on one shared template, and
 * provides the small editor for their command texts. A caller's settings are copied into a local
 * s, shown in the fields, read back into s and written to printSettings when the user chooses Use.
 * Use, Save and Test print each read the fields into s first, so what they work with is what the
 * screen shows. Each kind supplies its own fill, read and save functions plus hooks for its
 * special fields. The loaders also work on a local copy and replace printSettings only after a
 * successful read.
 */
#include "printing/settings_dialogs.h"

#include <algorithm>

#include "labels/document_screen.h"
#include "labels/file_picker.h"
#include "labels/label_box.h"
#include "labels/label_document.h"
#include "labels/label_editor.h"
#include "labels/printer_command_pick.h"
#include "labels/typeface_marks.h"
#include "platform/console.h"
#include "platform/text.h"
#include "platform/video.h"
#include "printing/print_engine.h"
#include "printing/print_kind_output.h"
#include "printing/print_kinds.h"
#include "printing/print_settings.h"
#include "printing/printing_texts.h"
#include "screen/dialog.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {

// ---- the command-text editor ----

CommandTextAction applyCommandTextKey(CommandTextEdit& e, int k) {
  // The cursor is brought back into 0..size first, because erase throws when its start lies behind
  // the end of the text.
  std::string& t = e.text;
  e.cursor = std::min(e.cursor, t.size());
  switch (k) {
    case key::kIns:
      return CommandTextAction::pick;
    case key::kEnter:
    case key::kTab:
      return CommandTextAction::keep;
    case key::kEsc:
      return CommandTextAction::discard;
    case key::kDel: {
      // With "[BOLD][WIDE]" and the cursor at 0, the bracket is found at 5, so 6 characters go and
      // "[WIDE]" is left with the cursor still at 0. At the end of the text nothing is found and
      // nothing is erased.
      const size_t close = t.find(']', e.cursor);
      t.erase(e.cursor, close == std::string::npos ? std::string::npos : close - e.cursor + 1);
      break;
    }
    case key::kLeft: {
      // The search starts one before the cursor so that a "[" under the cursor is not found again:
      // in "[BOLD][WIDE]" Left goes from 12 to 6 and then to 0. Cursor 0 is handled apart, since
      // the unsigned cursor - 1 would wrap to a huge number.
      const size_t open = e.cursor == 0 ? std::string::npos : t.rfind('[', e.cursor - 1);
      e.cursor = open == std::string::npos ? 0 : open;
      break;
    }
    case key::kRight: {
      const size_t open = t.find('[', e.cursor + 1);
      e.cursor = open == std::string::npos ? t.size() : open;
      break;
    }
    case key::kHome:
      e.cursor = 0;
      break;
    case key::kEnd:
      e.cursor = t.size();
      break;
    default:
      break;
  }
  return CommandTextAction::none;
}

bool insertCommandName(CommandTextEdit& e, std::string_view name) {
  const std::string inserted = "[" + std::string(name) + "]";
  // The two brackets count towards the limit: a 4-letter name needs 6 characters, so it still fits
  // a text of 249 but not one of 250. The test comes before the first change, which leaves the
  // edit untouched on refusal.
  if (e.text.size() + inserted.size() > kMaxCommandText) return false;
  e.cursor = std::min(e.cursor, e.text.size());
  e.text.insert(e.cursor, inserted);
  e.cursor += inserted.size();
  return true;
}

namespace {

constexpr int kEditorLeft = kTypefaceWindowLeft;
// Number of text cells in the window, used both to pad the shown text and to decide when it must
// scroll.
constexpr int kEditorInterior = kTypefaceWindowWidth - 1;

}  // namespace

// Edits a copy and assigns it to text only after Enter or Tab, so callers may ignore the result:
// after Esc, or when the window cannot open, text is unchanged.
bool editCommandText(std::string& text, int nearRow) {
  WindowRecord r;
  // The window covers three rows, r.row to r.row + 2, and must stay above the last screen row,
  // which holds the status line. For nearRow 10 it takes rows 11 to 13, or rows 7 to 9 when there
  // is no room below; either way the edited field stays visible.
  r.row = nearRow + 1 + 2 <= kScreenRows - 1 ? nearRow + 1 : std::max(1, nearRow - 3);
  r.col = kEditorLeft;
  r.width = kTypefaceWindowWidth;
  r.height = 2;
  r.frame = 1;
  r.bodyAttr = colourOf(kColEditor);
  r.title = "Edit Typeface";
  const int handle = openWindow(r);
  if (handle == 0) return false;
  const int attr = r.bodyAttr;
  const int textRow = r.row + 1, bottom = r.row + 2;
  std::vector<uint16_t> status;
  // The status line is saved before the hint overwrites it and is put back after the loop.
  saveRect(status, kScreenRows, 1, kScreenRows, kScreenCols);
  showStatus(getText(txt::kCommandTextHint));
  const HelpContextScope help(txt::kHelpCommandText);

  CommandTextEdit e{text, 0};
  int shift = 0;
  CommandTextAction action = CommandTextAction::none;
  // A pick does not end the loop: the chosen name is inserted and editing goes on.
  while (action != CommandTextAction::keep && action != CommandTextAction::discard) {
    screen.helpContext = txt::kHelpCommandText;
    const int cursor = static_cast<int>(e.cursor);
    // Scrolls just far enough to keep the cursor in view. If the interior were 40 cells, cursor 40
    // would give shift 1 and stand on the last cell; moving left of the shift makes the cursor's
    // character the first one shown.
    if (cursor < shift) shift = cursor;
    if (cursor >= shift + kEditorInterior) shift = cursor - kEditorInterior + 1;
    std::string shown = e.text.substr(std::min<size_t>(static_cast<size_t>(shift), e.text.size()));
    // Padding to the full interior wipes characters left on screen by a longer text.
    shown.resize(kEditorInterior, ' ');
    mouseHide();
    printAt(textRow, kEditorLeft + 1, shown, attr);
    printAt(bottom, kEditorLeft + 2, insDelRuler() + "\xC4\xC4\xC4 Pos:" + twoDigits(cursor + 1) + " ", attr);
    mouseShow();
    locate(textRow, kEditorLeft + 1 + cursor - shift);
    showCursor(true);

    const InputEvent input = waitForKeyOrClick();
    int k = input.key;
    // Key 0 means a mouse click. On the bottom row a click can stand for Ins or Del; other clicks
    // are ignored.
    if (k == 0) {
      if (input.row == bottom) k = insDelClick(input.col);
      if (k == 0) continue;
    }
    action = applyCommandTextKey(e, k);
    if (action == CommandTextAction::pick) {
      showCursor(false);
      const std::string name = pickPrinterCommand();
      // An empty name means nothing was picked and is passed over silently; the signal is given
      // only when the name would make the text too long.
      if (!name.empty() && !insertCommandName(e, name)) attention();
    }
  }
  showCursor(false);
  restoreRect(status, kScreenRows, 1, kScreenRows, kScreenCols);
  closeWindow(handle);
  if (action != CommandTextAction::keep) return false;
  text = e.text;
  return true;
}

// The write function returns 0 for success or a message number, which is shown as it is. It is
// called afresh on each retry, so it must be able to start over after a failed attempt.
bool writeWithRetry(const std::function<int()>& write) {
  for (;;) {
    const int err = write();
    if (err == 0) return true;
    if (showMessage(err, txt::kButtonsRetryCancel) != 1) return false;
  }
}

namespace {

// ---- what both dialogs share ----

// The last five fields of both dialogs.
enum CommonButton { kUse = 0, kSave = 1, kTest = 2, kCancel = 3, kHelp = 4 };

// What a settings dialog of one print kind is made of.
template <typename Settings>
struct PrintKindDialog {
  int dialogText, fieldCount, helpTopic, saveTitle;
  const char* extension;
  // This and fileName refer to the caller's variables, here members of printSettings, so an
  // assignment through them takes effect at once.
  Settings& inUse;
  std::string& fileName;  // the file last loaded or saved
  void (*fill)(Dialog&, const Settings&);
  void (*read)(const Dialog&, Settings&);
  int (*save)(const std::string&, const Settings&);
};

// What a dialog does beyond the common fields and buttons.
struct SettingsDialogActions {
  // Hooks left empty are skipped, so each dialog sets only those it needs.
  std::function<void()> opened;          // draws what its fields do not show
  std::function<void(int field)> press;  // its own buttons
  std::function<void(int before)> left;  // after every step: the field that had the focus
};

// Runs a settings dialog until Use (true) or Cancel and Esc (false). The
// command texts (pressable fields) open the command-text editor.
bool runSettingsDialog(Dialog& d, int helpTopic, const SettingsDialogActions& act, const std::function<void()>& save,
                       const std::function<void()>& test) {
  // The five common buttons must be the last fields, in the order of CommonButton. With 28 fields
  // Use is field 24 and Help is 24 + 4 = 28; with 37 fields they are 33 and 37.
  const int use = d.count() - 4;
  d.defaultButton = use;
  for (;;) {
    screen.helpContext = helpTopic;
    // Noted before the step, because the step may move the focus.
    const int before = d.focus;
    const DialogStep step = runDialogStep(d);
    // Runs before a pressed button is handled, so that changes made on leaving a field are already
    // in the dialog when Use, Save or Test print reads it.
    if (act.left) act.left(before);
    if (!step.pressed) {
      if (step.key == key::kEsc) return false;
      continue;
    }
    const int k = step.field;
    switch (k - use) {
      case kUse: return true;
      case kCancel: return false;
      case kSave: save(); break;
      case kTest: test(); break;
      case kHelp: openHelpOn(helpTopic); break;
      default:
        // The editor changes the field's own text in place; after a discard the redraw shows the
        // old text again.
        if (d.field(k).pressable) {
          editCommandText(d.field(k).text, d.field(k).row);
          drawDialogField(d, k);
        } else if (act.press) {
          act.press(k);
        }
        break;
    }
  }
}

// The dialog on s (a copy); Use makes the dialog's settings the ones in use.
template <typename Settings>
void settingsDialog(const PrintKindDialog<Settings>& k, Dialog& d, Settings& s, const SettingsDialogActions& act) {
  // The fields must be built before fill, which addresses them by number. If the window cannot be
  // opened, the settings in use stay as they were.
  buildDialog(d, k.dialogText, k.fieldCount);
  k.fill(d, s);
  if (openDialog(d) == 0) return;
  const HelpContextScope help(k.helpTopic);
  if (act.opened) act.opened();
  const auto save = [&] {
    k.read(d, s);
    std::string chosen;
    if (!askFileName(k.fileName, k.extension, chosen, k.saveTitle)) return;
    // The name is remembered only after a successful write, so a failed or abandoned save leaves
    // the previous one. Saving does not put s in use; that still takes Use.
    if (writeWithRetry([&] { return k.save(chosen, s); })) k.fileName = chosen;
  };
  const auto test = [&] {
    k.read(d, s);
    // printTestLabel takes no settings, so the dialog's copy is put in use for the length of the
    // call and the former settings are put back afterwards.
    const Settings inUse = k.inUse;
    k.inUse = s;
    printTestLabel();
    k.inUse = inUse;
  };
  const bool use = runSettingsDialog(d, k.helpTopic, act, save, test);
  closeDialog(d);
  if (!use) return;
  // The values are read from d after its window has closed, so they must outlive the window.
  k.read(d, s);
  k.inUse = s;
}

// Flags are kept as 0 or -1, the same values as a check box state; other nonzero flags become -1.
void setCheck(Dialog& d, int k, int16_t flag) { d.field(k).state = flag != 0 ? -1 : 0; }
int16_t checkOf(const Dialog& d, int k) { return d.field(k).state != 0 ? -1 : 0; }
int16_t numberOf(const Dialog& d, int k) { return static_cast<int16_t>(fieldNumber(d, k)); }
// The pressable mark is also what makes runSettingsDialog open the command-text editor for the
// field.
void setCommandField(Dialog& d, int k, const std::string& text) {
  d.field(k).pressable = true;
  setFieldText(d, k, text);
}

// The lines of label n (its template when it holds nothing), currentLabel
// left as it was.
std::vector<std::string> linesOfLabel(int n) {
  // fetchLabel delivers into doc.currentLabel, so that is saved around the call. The template goes
  // in first and remains where the label holds nothing.
  const std::vector<std::string> saved = doc.currentLabel;
  resetLabelToTemplate();
  fetchLabel(n);
  std::vector<std::string> lines = doc.currentLabel;
  doc.currentLabel = saved;
  fitLines(lines, lineCount(), lineWidth());
  return lines;
}

// ---- envelopes: dialog 703 ----

namespace env {
constexpr int kWidth = 1, kLines = 2, kAddressLine = 3, kReturnOn = 4, kPause = 5, kFormFeed = 6, kFromLabel = 7;
constexpr int kNoticeText = 19, kNoticeBefore = 20, kNoticeAfter = 21, kNoticeColumn = 22, kNoticeLine = 23;
constexpr int kFieldCount = 28;  // 24..28: use, save, test print, cancel, help
constexpr int prefixField(int i) { return 9 + 2 * (i - 1); }  // return-address line i = 1..5
constexpr int textField(int i) { return 10 + 2 * (i - 1); }
}  // namespace env

void fillEnvelopeDialog(Dialog& d, const EnvelopeSettings& s) {
  using namespace env;
  setNumberField(d, kWidth, s.envelopeWidth, 1, 999);
  setNumberField(d, kLines, s.envelopeLines, 1, 999);
  setNumberField(d, kAddressLine, s.addressLine, 1, 999);
  setCheck(d, kReturnOn, s.returnAddressOn);
  setCheck(d, kPause, s.pauseEachEnvelope);
  setCheck(d, kFormFeed, s.formFeedAfter);
  // Starts at 0, meaning no label. The number is not a setting, so readEnvelopeDialog does not
  // read it back.
  setNumberField(d, kFromLabel, 0, 0, std::max(0, labelCount()));
  for (int i = 1; i <= kReturnAddressLines; ++i) {
    setCommandField(d, prefixField(i), s.returnAddress[i - 1].prefix);
    setFieldText(d, textField(i), rightTrim(s.returnAddress[i - 1].text));
  }
  setFieldText(d, kNoticeText, rightTrim(s.noticeText));
  setCommandField(d, kNoticeBefore, s.noticeBefore);
  setCommandField(d, kNoticeAfter, s.noticeAfter);
  setNumberField(d, kNoticeColumn, s.noticeColumn, 0, 999);
  setNumberField(d, kNoticeLine, s.noticeLine, 0, 99);
}

void readEnvelopeDialog(const Dialog& d, EnvelopeSettings& s) {
  using namespace env;
  s.envelopeWidth = numberOf(d, kWidth);
  s.envelopeLines = numberOf(d, kLines);
  s.addressLine = numberOf(d, kAddressLine);
  s.returnAddressOn = checkOf(d, kReturnOn);
  s.pauseEachEnvelope = checkOf(d, kPause);
  s.formFeedAfter = checkOf(d, kFormFeed);
  for (int i = 1; i <= kReturnAddressLines; ++i) {
    s.returnAddress[i - 1].prefix = d.field(prefixField(i)).text;
    // Texts are padded to their fixed width here, the counterpart of the rightTrim when the dialog
    // is filled.
    s.returnAddress[i - 1].text = padField(d.field(textField(i)).text, kReturnAddressWidth);
  }
  s.noticeText = padField(d.field(kNoticeText).text, kNoticeWidth);
  s.noticeBefore = d.field(kNoticeBefore).text;
  s.noticeAfter = d.field(kNoticeAfter).text;
  s.noticeColumn = numberOf(d, kNoticeColumn);
  s.noticeLine = numberOf(d, kNoticeLine);
}

// ---- reports: dialog 734 ----

namespace rpt {
constexpr int kTitle1 = 1, kTitle2 = 2, kEveryPage = 3, kDate = 4, kCentre = 5, kHeadingPrefix = 6, kWidth = 7,
              kRowPrefix = 8, kNumbers = 9, kGap = 10, kPageLength = 11, kLeftMargin = 12, kTopMargin = 13,
              kBottomMargin = 14;
constexpr int kFieldCount = 37;  // 33..37: use, save, test print, cancel, help
// Width and place fields alternate: column 9 has fields 31 and 32, directly before Use at 33.
constexpr int widthField(int c) { return 15 + 2 * (c - 1); }  // column c = 1..9
constexpr int placeField(int c) { return 16 + 2 * (c - 1); }
constexpr int kInfoOffset = 28;  // where a column's line and start are shown
}  // namespace rpt

void fillReportDialog(Dialog& d, const ReportSettings& s) {
  using namespace rpt;
  setFieldText(d, kTitle1, rightTrim(s.title1));
  setFieldText(d, kTitle2, rightTrim(s.title2));
  setCheck(d, kEveryPage, s.headingEveryPage);
  setCheck(d, kDate, s.printDate);
  setCheck(d, kCentre, s.centreTitles);
  setCommandField(d, kHeadingPrefix, s.headingPrefix);
  setNumberField(d, kWidth, s.reportWidth, 1, 255);
  setCommandField(d, kRowPrefix, s.rowPrefix);
  setCheck(d, kNumbers, s.printNumbers);
  setNumberField(d, kGap, s.columnGap, 1, 9);
  setNumberField(d, kPageLength, s.pageLength, 1, 99);
  setNumberField(d, kLeftMargin, s.reportLeftMargin, 0, 9);
  setNumberField(d, kTopMargin, s.topMargin, 0, 9);
  setNumberField(d, kBottomMargin, s.bottomMargin, 0, 9);
  for (int c = 1; c <= kReportColumns; ++c)
    setNumberField(d, widthField(c), s.columns[c - 1].width, 0, std::max(0, lineWidth()));
}

// Overwrites only what has a field. A column's line and start have none, so s must be the dialog's
// own copy, where placeColumn stores them.
void readReportDialog(const Dialog& d, ReportSettings& s) {
  using namespace rpt;
  s.title1 = padField(d.field(kTitle1).text, kTitleWidth);
  s.title2 = padField(d.field(kTitle2).text, kTitleWidth);
  s.headingEveryPage = checkOf(d, kEveryPage);
  s.printDate = checkOf(d, kDate);
  s.centreTitles = checkOf(d, kCentre);
  s.headingPrefix = d.field(kHeadingPrefix).text;
  s.reportWidth = numberOf(d, kWidth);
  s.rowPrefix = d.field(kRowPrefix).text;
  s.printNumbers = checkOf(d, kNumbers);
  s.columnGap = numberOf(d, kGap);
  s.pageLength = numberOf(d, kPageLength);
  s.reportLeftMargin = numberOf(d, kLeftMargin);
  s.topMargin = numberOf(d, kTopMargin);
  s.bottomMargin = numberOf(d, kBottomMargin);
  for (int c = 1; c <= kReportColumns; ++c) s.columns[c - 1].width = numberOf(d, widthField(c));
}

// The column list beside the width fields: each column's line and start.
void drawColumnPlaces(const Dialog& d, const ReportSettings& s) {
  using namespace rpt;
  printAt(d.field(widthField(1)).row - 1, d.field(kTitle1).col, getText(txt::kReportColumnsHeading), d.attr);
  for (int c = 1; c <= kReportColumns; ++c) {
    const ReportColumn& col = s.columns[c - 1];
    std::string info = col.line >= 1 ? getText(txt::kColumnLine) + " " + std::to_string(col.line) + " " +
                                           getText(txt::kColumnFrom) + " " + std::to_string(col.start)
                                     : getText(txt::kColumnNotPlaced);
    // The fixed length makes a short text cover a longer one drawn before, and cuts one that is
    // too long.
    info.resize(26, ' ');
    printAt(d.field(widthField(c)).row, d.window.col + kInfoOffset, info, d.attr);
  }
}

// Place: the label editor in positioning mode on the current label; Enter
// takes the cursor's cell as the column's line and start.
void placeColumn(Dialog& d, ReportSettings& s, int c) {
  ReportColumn& col = s.columns[c - 1];
  // Typed values are taken into s before the dialog closes, because it is filled from s again when
  // it reopens; otherwise unsaved input would be lost.
  readReportDialog(d, s);
  closeDialog(d);
  const std::vector<std::string> saved = doc.currentLabel;
  fetchCurrentLabel();
  // A column not yet placed is passed on as 0, never as a negative position.
  int line = std::max<int>(0, col.line), column = std::max<int>(0, col.start);
  showStatus(getText(txt::kPlaceColumnHint));
  const bool placed = pickLabelPosition(line, column) && editor.lastKey == key::kEnter;
  clearStatus();
  // Restored before the screen is redrawn, so the document shows its own label again and not the
  // fetched one.
  doc.currentLabel = saved;
  drawDocumentScreen();
  // Leaving without Enter keeps the old place. For a column without a width, line width 40 and
  // start 31 give 40 - 31 + 1 = 10, the cells 31 to 40.
  if (placed) {
    col.line = static_cast<int16_t>(line);
    col.start = static_cast<int16_t>(column);
    // A column placed without a width takes the rest of the line.
    if (col.width <= 0) col.width = static_cast<int16_t>(std::max(0, lineWidth() - column + 1));
  }
  // Set before the dialog opens, so that it is drawn with the focus back on the button that was
  // pressed.
  d.focus = rpt::placeField(c);
  fillReportDialog(d, s);
  openDialog(d);
  drawColumnPlaces(d, s);
}

}  // namespace

void envelopeSettings(bool fromDefaults) {
  EnvelopeSettings s = fromDefaults ? EnvelopeSettings{} : printSettings.envelope;
  Dialog d;
  int copiedFrom = 0;
  SettingsDialogActions act;
  // Leaving the label-number field with a new number copies that label's
  // first five lines into the return address.
  act.left = [&](int before) {
    const int n = fieldNumber(d, env::kFromLabel);
    // Comparing with the last number keeps hand-made changes to the address when the user passes
    // through the field again. After copying label 5, leaving with 5 does nothing; leaving with 0
    // and then with 5 copies it again.
    if (before != env::kFromLabel || n == copiedFrom) return;
    copiedFrom = n;
    if (n < 1 || n > labelCount()) return;
    const std::vector<std::string> lines = linesOfLabel(n);
    for (int i = 1; i <= kReturnAddressLines; ++i) {
      // Lines the label does not have come out empty, so nothing of an earlier address remains.
      // The prefixes are not touched.
      std::string line = i <= static_cast<int>(lines.size()) ? lines[i - 1].substr(0, kReturnAddressWidth) : "";
      // Done before the trim, so that these characters at the end of a line are dropped as well.
      std::replace(line.begin(), line.end(), '\xFF', ' ');
      setFieldText(d, env::textField(i), rightTrim(line));
      drawDialogField(d, env::textField(i));
    }
  };
  const PrintKindDialog<EnvelopeSettings> k{txt::kEnvelopeDialog, env::kFieldCount, txt::kHelpEnvelopeDialog,
                                            txt::kSaveEnvelopeTitle, ".ENV", printSettings.envelope,
                                            printSettings.envelopeFile, fillEnvelopeDialog, readEnvelopeDialog,
                                            saveEnvelopeFile};
  settingsDialog(k, d, s, act);
}

void reportSettings(bool fromDefaults) {
  ReportSettings s = fromDefaults ? ReportSettings{} : printSettings.report;
  Dialog d;
  SettingsDialogActions act;
  // The column places are not fields, so they must be drawn separately once the window is open.
  act.opened = [&] { drawColumnPlaces(d, s); };
  act.press = [&](int k) {
    for (int c = 1; c <= kReportColumns; ++c)
      if (k == rpt::placeField(c)) placeColumn(d, s, c);
  };
  const PrintKindDialog<ReportSettings> k{txt::kReportDialog, rpt::kFieldCount, txt::kHelpReportDialog,
                                          txt::kSaveReportTitle, ".RPT", printSettings.report,
                                          printSettings.reportFile, fillReportDialog, readReportDialog,
                                          saveReportFile};
  settingsDialog(k, d, s, act);
}

void loadPrintKindSettings(int kind) {
  const bool envelopes = kind == 1;
  const std::string path =
      pickFile(envelopes ? "*.ENV" : "*.RPT", envelopes ? txt::kLoadEnvelopeTitle : txt::kLoadReportTitle);
  if (path.empty()) return;
  // The error number can be dropped here because the load has already shown the error.
  loadPrintKindSettingsFrom(kind, path);
}

// Kind 1 is envelopes and other values are taken as reports. Settings and file name change
// together, so the name offered at the next save belongs to the settings in use.
int loadPrintKindSettingsFrom(int kind, const std::string& path) {
  int err;
  if (kind == 1) {
    EnvelopeSettings s;
    err = loadEnvelopeFile(path, s, 1);
    if (err != 0) return err;
    printSettings.envelope = s;
    printSettings.envelopeFile = path;
  } else {
    ReportSettings s;
    err = loadReportFile(path, s, 1);
    if (err != 0) return err;
    printSettings.report = s;
    printSettings.reportFile = path;
  }
  return 0;
}

}  // namespace vlr

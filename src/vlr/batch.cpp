#include "vlr/batch.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "datalink/data_file.h"
#include "datalink/relink.h"
#include "labels/date_format.h"
#include "labels/document_screen.h"
#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "labels/label_list.h"
#include "labels/labels_texts.h"
#include "labels/marking.h"
#include "labels/printer_loader.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "platform/video.h"
#include "printing/print_engine.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "printing/settings_dialogs.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/windows.h"
#include "settings/configuration.h"
#include "texts/product_texts.h"
#include "texts/program_info.h"
#include "texts/text_overlay.h"
#include "tools/label_keys.h"
#include "tools/label_search.h"
#include "tools/label_sort.h"
#include "tools/tools_state.h"
#include "vlr/vlr_program.h"
#include "vlr/vlr_texts.h"
#include "vlr/wiring.h"

namespace vlr {

namespace {

// What a run without a screen keeps: the messages shown so far, and the
// file the current step works on, which each message names first.
struct BatchState {
  int messages = 0;
  std::string subject;  // UTF-8, as typed on the command line
  // While a linked document's data file is opened, messages name that file
  // (the one missing, when one is: a header file's .DTA, say).
  bool openingDataFile = false;
};
BatchState batch;

class Subject {
 public:
  explicit Subject(const std::string& name) : saved_(batch.subject) { batch.subject = name; }
  ~Subject() { batch.subject = saved_; }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

 private:
  std::string saved_;
};

// A message box, written to standard error: its lines joined by blanks.
// Answered as Esc answers it: nothing is retried, nothing goes on.
int writeMessage(const std::string& title, const std::string& message, const std::string& buttons) {
  (void)title;
  (void)buttons;
  ++batch.messages;
  std::string text;
  size_t start = 0;
  while (start <= message.size()) {
    size_t bar = message.find('|', start);
    if (bar == std::string::npos) bar = message.size();
    std::string line = message.substr(start, bar - start);
    const size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) {
      if (!text.empty()) text += ' ';
      text += rightTrim(std::string_view(line).substr(first));
    }
    start = bar + 1;
  }
  std::string out = "vlr: ";
  if (batch.openingDataFile) {
    const std::string& file = dataLink.missingFile.empty() ? dataLink.info.dataFileName : dataLink.missingFile;
    if (!file.empty()) out += cp437ToUtf8(file) + ": ";
  } else if (!batch.subject.empty()) {
    out += batch.subject + ": ";
  }
  out += cp437ToUtf8(text) + "\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
  return -1;
}

// The state the program starts from, without a console: the settings,
// the printer definition and the date names read, every hook wired, and
// the message boxes going to standard error.
void startWithoutScreen() {
  ignoreFileSizeLimitSignal();
  unscrambleProductTexts();
  resetVideo();
  resetScreenState();
  resetWindows();
  resetMenuBar();
  resetShell();
  resetConfiguration();
  readConfiguration();
  loadPrinterDefinition();
  loadDateNames();
  registerWindow(0, workAreaRecord());
  wireProgram();
  screenHooks.messageWithoutScreen = writeMessage;
  const auto openLinkedData = labelHooks.openLinkedData;
  labelHooks.openLinkedData = [openLinkedData] {
    batch.openingDataFile = true;
    const bool opened = openLinkedData && openLinkedData();
    batch.openingDataFile = false;
    return opened;
  };
  resetDataLink();
  resetDocument();
  resetDocumentScreen();
  resetPrintSettings();
  resetPrintEngine();
  resetPrintOutput();
  resetFilePicker();
  resetTools();
  doc.open = false;
  batch = BatchState{};
}

// A name from the command line (the system's UTF-8) as a full path in the
// program's form ("" for a name no file can have). A DOS path is read as
// the classic command line reads it.
std::string pathOf(const std::string& typed) { return absolutePath(nameFromDisk(typed)); }

// A document's name: ".LAB" is added to a name without an extension, as
// for the file named on the classic command line.
std::string documentPathOf(const std::string& typed) {
  return absolutePath(withDefaultExtension(nameFromDisk(typed), ".LAB"));
}

bool shownError(int err) {
  if (err == kOk) return false;
  showMessage(err, 0);
  return true;
}

bool openDocument(const std::string& typed) {
  const Subject s(typed);
  const std::string path = documentPathOf(typed);
  if (path.empty()) return !shownError(kErrBadFileName);
  if (!loadLabelFile(path, true)) return false;
  doc.name = path;
  doc.open = true;
  resetToolsForDocument();
  docScreen.currentLabel = labelCount() > 0 ? 1 : 0;
  return true;
}

// --data: the linked document's records from another file.
bool useDataFile(const CommandRequest& r) {
  if (!isLinked()) {
    showMessage(msg::kMsgNotLinkedForData, 0);
    return false;
  }
  const Subject s(r.dataFile);
  RelinkResult result;
  if (r.dataFile == "-") {
    std::string text;
    if (shownError(readStandardInput(text))) return false;
    result = relinkToCsvText(text, "-");
  } else {
    const std::string path = pathOf(r.dataFile);
    if (path.empty()) return !shownError(kErrBadFileName);
    batch.openingDataFile = true;  // a .DBF or .HDR is opened by the data link
    result = relinkToFile(path);
    batch.openingDataFile = false;
  }
  if (result.error < 0) return false;  // the data link said why
  if (shownError(result.error)) return false;
  if (!result.missingField.empty()) {
    showMessageWith(msg::kMsgNoFieldNamed, result.missingField, 0);
    return false;
  }
  if (result.rowsInFile > kMaxRecords) {
    showMessage(msg::kMsgTooManyRecords, 0);
    return false;
  }
  return true;
}

bool usePrintKind(const CommandRequest& r) {
  if (r.printKind >= 0) doc.header.printKind = static_cast<int16_t>(r.printKind);
  if (r.settingsFile.empty()) return true;
  const Subject s(r.settingsFile);
  const std::string path = pathOf(r.settingsFile);
  if (path.empty()) return !shownError(kErrBadFileName);
  return loadPrintKindSettingsFrom(doc.header.printKind, path) == 0;
}

bool keyFits(const SortKeyArgument& key) {
  if (key.line > lineCount()) {
    showMessageWith(msg::kMsgNoSortLine, std::to_string(key.line), 0);
    return false;
  }
  if (key.mode == kKeyFromColumn && key.column > lineWidth()) {
    showMessageWith(msg::kMsgNoSortColumn, std::to_string(key.column), 0);
    return false;
  }
  return true;
}

// --sort: the labels in a new order for this run; the file is not written.
bool sortForRun(const CommandRequest& r) {
  if (isLinked()) {
    notForLinked();  // the sort's own message, as the menu gives it
    return false;
  }
  if (!keyFits(r.key1) || (r.secondKey && !keyFits(r.key2))) return false;
  SortSettings& s = tools.sort;
  s.keyLine1 = static_cast<int16_t>(r.key1.line);
  s.keyMode1 = static_cast<int16_t>(r.key1.mode);
  s.keyColumn1 = static_cast<int16_t>(r.key1.column);
  s.useSecondKey = r.secondKey;
  s.keyLine2 = static_cast<int16_t>(r.key2.line);
  s.keyMode2 = static_cast<int16_t>(r.key2.mode);
  s.keyColumn2 = static_cast<int16_t>(r.key2.column);
  s.descending = r.descending;
  s.ignoreCase = r.ignoreCase;
  sortLabelSlots(SortCallbacks{});
  return true;
}

// The labels of the run: those the search selects, else all. Returns the
// number marked.
int markForRun(const CommandRequest& r) {
  if (!r.search) return markAllLabels() >= 0 ? doc.markedCount : 0;
  SearchSettings s;
  s.searchKind = kSearchText;
  s.comparison = kContains;
  s.searchText = r.searchText;
  s.matchCase = r.matchCase;
  return markOnlyMatches(s);
}

// A whole number of copies: blanks around it, and a decimal part of zeros
// (a dBASE number field with decimals) are allowed.
bool copiesValue(std::string_view text, int& copies) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  const size_t dot = text.find('.');
  if (dot != std::string_view::npos) {
    if (text.substr(dot + 1).find_first_not_of('0') != std::string_view::npos) return false;
    text = text.substr(0, dot);
  }
  if (text.empty() || text.size() > 4) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  copies = v;
  return true;
}

// --copies-field: every marked record's copies, read before anything is
// printed, so that a bad value stops the run before it starts.
bool copiesFromField(const CommandRequest& r) {
  if (!isLinked()) {
    showMessage(msg::kMsgNotLinkedForData, 0);
    return false;
  }
  const int field = dataFieldNamed(r.copiesField);
  if (field == 0) {
    showMessageWith(msg::kMsgNoFieldNamed, r.copiesField, 0);
    return false;
  }
  auto copies = std::make_shared<std::vector<int>>(static_cast<size_t>(labelCount()) + 1, 0);
  for (int n = 1; n <= labelCount(); ++n) {
    if (!isLabelMarked(n)) continue;
    dataLink.info.dataError = kOk;
    readRecord(n);
    if (shownError(dataLink.info.dataError)) return false;
    splitRecord();
    const std::string& value = dataLink.fieldValue[static_cast<size_t>(field)];
    if (!copiesValue(value, (*copies)[static_cast<size_t>(n)])) {
      showMessageWith(msg::kMsgBadCopiesValue, std::to_string(n), 0);
      return false;
    }
  }
  printEngine.copiesOfLabel = [copies](int n) {
    return n >= 1 && n < static_cast<int>(copies->size()) ? (*copies)[static_cast<size_t>(n)] : 0;
  };
  return true;
}

// Where the run prints: the printer port of the setup, standard output or
// a file (replaced only when the run's output is complete).
bool openTarget(const CommandRequest& r) {
  if (r.to == "printer") {
    printOutput.outputTarget = kTargetPrinter;
    return true;
  }
  printOutput.outputTarget = kTargetFile;
  const Subject s(r.to);
  if (r.to == "-") return !shownError(openOutputToStandardOutput());
  const std::string path = pathOf(r.to);
  if (path.empty()) return !shownError(kErrBadFileName);
  return !shownError(openOutputFile(path));
}

int finished() { return batch.messages > 0 || printOutput.abortState != 0 ? 1 : 0; }

int printDocument(const CommandRequest& r) {
  if (!openDocument(r.document)) return 1;
  if (!r.dataFile.empty() && !useDataFile(r)) return 1;
  if (!usePrintKind(r)) return 1;
  if (r.sort && !sortForRun(r)) return 1;
  if (markForRun(r) <= 0) {
    showMessage(r.search ? msg::kMsgNoMatchForSearch : msg::kMsgNoLabelsMarked, 0);
    return 1;
  }
  if (!r.copiesField.empty() && !copiesFromField(r)) return 1;
  if (doc.header.printKind == 1 && printSettings.envelope.pauseEachEnvelope != 0 && r.to == "printer") {
    showMessage(msg::kMsgEnvelopePauses, 0);
    return 1;
  }
  const int copies = r.copies > 0 ? r.copies : std::clamp<int>(doc.header.copies, 1, kMaxCopies);
  if (!openTarget(r)) return 1;
  printOutput.abortState = 0;
  printPasses(copies);
  if (printOutput.outputTarget == kTargetFile) {
    const Subject s(r.to);
    shownError(closeOutputFile());
  }
  endPrintAction();
  return finished();
}

int exportDocument(const CommandRequest& r) {
  if (!openDocument(r.document)) return 1;
  markForRun(r);  // no label found is an empty export, as in the menus
  const Subject s(r.out);
  const std::string out = r.out == "-" ? r.out : pathOf(r.out);
  if (out.empty()) {
    shownError(kErrBadFileName);
    return 1;
  }
  if (transfer.exportLabels(out, r.utf8) != 0) return 1;
  return finished();
}

// --import: the document to import into, opened, or made from the format.
bool documentToImportInto(const CommandRequest& r, std::string& path) {
  path = documentPathOf(r.document);
  if (path.empty()) {
    const Subject s(r.document);
    return !shownError(kErrBadFileName);
  }
  if (fileExists(path)) return openDocument(r.document);
  if (r.format.empty()) {
    const Subject s(r.document);
    showMessage(msg::kMsgNoDocumentToImportInto, 0);
    return false;
  }
  const Subject s(r.format);
  if (shownError(loadLayoutFile(withDefaultExtension(nameFromDisk(r.format), ".LBF")))) return false;
  planCapacity();
  resetLabelToTemplate();
  doc.name = path;
  doc.open = true;
  doc.modified = true;  // new: it is written even when the source gives no label
  return true;
}

int importIntoDocument(const CommandRequest& r) {
  std::string path;
  if (!documentToImportInto(r, path)) return 1;
  if (isLinked()) {
    const Subject s(r.document);
    notForLinked();  // as the add-labels menu refuses it
    return 1;
  }
  ImportRequest request = r.import;
  {
    const Subject s(r.import.source);
    request.source = pathOf(r.import.source);
    if (request.source.empty()) {
      shownError(kErrBadFileName);
      return 1;
    }
  }
  if (!r.import.definition.empty()) {
    const Subject s(r.import.definition);
    request.definition = pathOf(r.import.definition);
    if (request.definition.empty()) {
      shownError(kErrBadFileName);
      return 1;
    }
  }
  {
    const Subject s(r.import.source);
    if (transfer.importFile(request) != 0) return 1;
  }
  if (doc.modified) {
    const Subject s(r.document);
    if (shownError(writeLabelFile(path, false))) return 1;
  }
  return finished();
}

void printUsage() {
  std::string out;
  for (int t = txt::kUsageFirst; t <= txt::kUsageLast; ++t) out += cp437ToUtf8(getText(t)) + "\n";
  out += cp437ToUtf8(getText(txt::kUsageMore)) + "\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
}

}  // namespace

std::string vlrHelpText() {
  return R"(Usage: vlr [FILE] [/B]
       vlr --print DOCUMENT [OPTION...]
       vlr --export DOCUMENT OUT [OPTION...]
       vlr --import SOURCE --into DOCUMENT [OPTION...]

Tallowbrindle IV designs label documents and prints them as labels,
envelopes or reports. Without options it opens the label document FILE on
the terminal (".LAB" is added to a name without an extension); /B shows the
monochrome colours.

The options run one command with no screen, for scripts, scheduled jobs and
SSH sessions. Messages go to standard error; the exit status is 0 when all
went well, 1 after an error, 2 for arguments that are wrong.

Printing (--print DOCUMENT):
  --to printer|FILE|-   where the output goes: the printer port of the setup
                        (the default), a text file, or standard output (-)
  --copies N            copies of each label, 1 to 9999 (default: the
                        document's own number)
  --kind labels|envelopes|reports
                        the print kind for this run
  --settings FILE       the envelope (.ENV) or report (.RPT) settings to use
  --data DATAFILE       a linked document's records from another data file
                        for this run: a .DBF, a .HDR, or a comma-separated
                        file whose first row names the fields (UTF-8);
                        - reads the comma-separated form from standard input
  --copies-field NAME   each record's copies from that field (0 prints none)
  --search TEXT         only the labels that contain TEXT (? stands for any
                        character); case does not matter unless
  --match-case          is given too
  --sort KEY[,KEY2]     the order for this run (the file is not changed);
                        KEY is LINE:MODE, MODE whole, first, last or the
                        column the key starts in
  --descending          sort from Z to A
  --ignore-case         sort a..z as A..Z

Export (--export DOCUMENT OUT): all labels, or those --search selects, in
the export format of the menus; OUT - is standard output.
  --utf8                UTF-8 instead of the PC character set (code page 437)

Import (--import SOURCE --into DOCUMENT): the labels of SOURCE added to the
document, which is saved; a document that does not exist is made from
  --format FILE.LBF     a label format
with one of
  --delimited SEP       a label per line, its lines separated by SEP (one
                        character, or tab); --keep-quotes keeps the quotes
  --plain               a label per block of lines
  --fixed DEF.FLI       fixed-length records, as the definition says
  --lines DEF.UDI       records of a fixed number of lines

  --help                show this text
  --version             show the version

The program directory holds the program's files. VLR.CNF and the label
formats, printer definitions and command files you make are kept there
too, or in $XDG_CONFIG_HOME/vlr (~/.config/vlr) when it cannot be written;
that directory is searched first. See vlr(1).
)";
}

int runBatchCommand(const CommandRequest& request) {
  startWithoutScreen();
  int status = 1;
  switch (request.kind) {
    case CommandKind::print: status = printDocument(request); break;
    case CommandKind::exportLabels: status = exportDocument(request); break;
    case CommandKind::importLabels: status = importIntoDocument(request); break;
    default: break;
  }
  resetPrintOutput();  // an output file left open by a failed run is abandoned
  printEngine.copiesOfLabel = nullptr;
  screenHooks.messageWithoutScreen = nullptr;
  return status;
}

int runCommandLine(const std::vector<std::string>& args) {
  const ParsedCommandLine parsed = parseCommandLine(args);
  if (parsed.request.kind == CommandKind::help || parsed.request.kind == CommandKind::version) {
    const std::vector<std::string> asked = {parsed.request.kind == CommandKind::help ? "--help" : "--version"};
    return answerInfoOptions(asked, "vlr", vlrHelpText());
  }
  // The program's own texts tell what went wrong; a missing or damaged
  // overlay is said on standard error (standard output may be the labels).
  std::string message;
  if (loadTextOverlayFrom(programOverlayPath(), true, message) != kOverlayLoaded) {
    std::fprintf(stderr, "vlr: %s\n", cp437ToUtf8(message).c_str());
    return 1;
  }
  if (parsed.problem != 0) {
    std::string problem = cp437ToUtf8(getText(parsed.problem));
    if (const size_t at = problem.find("&&"); at != std::string::npos) problem.replace(at, 2, parsed.problemValue);
    problem = "vlr: " + problem + "\n";
    std::fwrite(problem.data(), 1, problem.size(), stderr);
    printUsage();
    return 2;
  }
  return runBatchCommand(parsed.request);
}

}  // namespace vlr

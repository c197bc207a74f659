/*
 * Runs the printer editor's dialogs and turns the names typed there into paths. Each dialog here
 * is built by buildPrinterDialog, filled, opened, run by runPrinterDialog and closed, and the
 * caller's strings change only after OK. askSaveName settles the name and asks before a file is
 * replaced, but writes nothing itself.
 */
#include "vlrprint/vlrprint_dialogs.h"

#include "labels/labels_texts.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/program_files.h"
#include "platform/text.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"
#include "vlrprint/printer_editor.h"
#include "vlrprint/vlrprint_texts.h"

namespace vlr {

namespace {

// Runs a dialog until OK (true) or Cancel / Esc (false); the Help button
// opens help on the dialog's topic and goes on.
bool runPrinterDialog(Dialog& d, int okField, int helpTopic) {
  while (true) {
    const int answer = runDialog(d);
    if (answer == 0 || answer == okField) return true;
    // The buttons follow each other as OK, Cancel, Help, so with OK at 4 Help is 6. The count
    // check is needed because buildPrinterDialog drops Help when no help is available.
    if (answer == okField + 2 && answer <= d.count()) {
      openHelpOn(helpTopic);
      continue;
    }
    return false;
  }
}

// The existing file question: true to replace, false back to the dialog.
bool confirmReplace(const std::string& name) {
  const HelpContextScope help(txt::kHelpPrinterReplace);
  const int buttons = helpAvailable() ? txt::kButtonsReplace : txt::kButtonsYesNo;
  while (true) {
    locate(8, 1);
    const int a = messageBox("", getTextWith(txt::kAskReplaceFile, name), getText(buttons), true,
                             colourOf(kColWarning));
    if (a == 3) {
      openHelpOn(txt::kHelpPrinterReplace);
      continue;
    }
    // Only button 1 replaces; every other answer except Help leads back to the name dialog.
    return a == 1;
  }
}

}  // namespace

// fieldCount includes the Help button, which must be the last field, since the last one is removed
// when help is unavailable. Fields and captions are shortened together so that their indexes still
// match.
void buildPrinterDialog(Dialog& d, int templateText, int fieldCount) {
  buildDialog(d, templateText, fieldCount);
  d.attr = colourOf(kColDialog);
  if (!helpAvailable() && !d.fields.empty()) {
    d.fields.pop_back();
    d.captions.pop_back();
  }
}

bool commandDialog(PrinterCommand& command) {
  constexpr int kOkButton = 4;
  Dialog d;
  buildPrinterDialog(d, txt::kCommandDialog, 6);
  setFieldText(d, 1, rightTrim(command.name));
  setFieldText(d, 2, rightTrim(command.text));
  const HelpContextScope help(txt::kHelpPrinterCommand);
  if (openDialog(d) == 0) return false;
  const bool ok = runPrinterDialog(d, kOkButton, txt::kHelpPrinterCommand);
  closeDialog(d);
  if (ok) command = PrinterCommand{rightTrim(d.field(1).text), rightTrim(d.field(2).text)};
  return ok;
}

bool headerDialog(std::string& printerName, std::string& comment1, std::string& comment2) {
  constexpr int kOkButton = 4;
  Dialog d;
  buildPrinterDialog(d, txt::kHeaderDialog, 6);
  setFieldText(d, 1, rightTrim(printerName));
  setFieldText(d, 2, rightTrim(comment1));
  setFieldText(d, 3, rightTrim(comment2));
  const HelpContextScope help(txt::kHelpPrinterHeader);
  if (openDialog(d) == 0) return false;
  const bool ok = runPrinterDialog(d, kOkButton, txt::kHelpPrinterHeader);
  closeDialog(d);
  if (ok) {
    printerName = rightTrim(d.field(1).text);
    comment1 = rightTrim(d.field(2).text);
    comment2 = rightTrim(d.field(3).text);
  }
  return ok;
}

// A bare name is searched for; "/a/X.PRD" keeps its own directory, and "a/X.PRD" or an empty name
// is joined to the program directory.
std::string printerFilePath(const std::string& name) {
  if (!name.empty() && name.find('/') == std::string::npos) return findProgramFile(name);
  return resolvePath(!name.empty() && name[0] == '/' ? name : joinPath(programDirectory(), name));
}

// Only a bare name is resolved differently from reading, through programFileForWriting.
std::string printerSavePath(const std::string& name) {
  if (!name.empty() && name.find('/') == std::string::npos) return programFileForWriting(name);
  return printerFilePath(name);
}

bool askSaveName(const std::string& proposal, std::string& chosen) {
  constexpr int kOkButton = 2;
  Dialog d;
  buildPrinterDialog(d, txt::kPrinterSaveDialog, 4);
  setFieldText(d, 1, proposal);
  const HelpContextScope help(txt::kHelpPrinterSave);
  if (openDialog(d) == 0) return false;
  bool accepted = false;
  while (!accepted) {
    if (!runPrinterDialog(d, kOkButton, txt::kHelpPrinterSave)) break;
    const std::string path = savePathTyped(trimBothEnds(d.field(1).text));
    if (!isValidSavePath(path)) {
      showMessage(kErrBadFileName, 0);
      continue;
    }
    const std::string name = withPrinterExtension(path);
    const std::string file = printerSavePath(name);
    int error = kOk;
    // The checks use the resolved file, while the replace question shows the name. The directory
    // test comes first so that a directory is reported as access denied and not offered for
    // replacement.
    if (directoryExists(file)) {
      error = kErrAccessDenied;
    } else if (fileExists(file)) {
      if (!confirmReplace(name)) continue;
    } else if (!directoryOf(file).empty() && !directoryExists(directoryOf(file))) {
      error = kErrPathNotFound;
    }
    if (error != kOk) {
      // Cancel (2) gives up the save; Retry goes back to the dialog, which is still open.
      if (showMessage(error, txt::kButtonsRetryCancel) == 2) break;
      continue;
    }
    // The caller gets the name with its extension, not the resolved path: "A\B" comes back as
    // "A/B.PRD".
    chosen = name;
    accepted = true;
  }
  closeDialog(d);
  return accepted;
}

}  // namespace vlr

/*
 * Turns the marked labels of the open document into lines of quoted, comma-separated text and
 * writes them to a file or to standard output. The menu leads to the import or to the export
 * command, which asks for a name, passes it to the writer and shows the error or the count. The
 * writer goes through the labels by number and gathers their lines in a buffer that goes out in
 * pieces.
 */
#include "tools/label_export.h"

#include <algorithm>

#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "platform/dos_error.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "screen/menu_bar.h"
#include "screen/message_box.h"
#include "texts/text_overlay.h"
#include "tools/label_import.h"
#include "tools/tool_dialogs.h"
#include "tools/tools_texts.h"

namespace vlr {

namespace {

constexpr size_t kWriteChunk = 64 * 1024;
constexpr const char* kExportExtension = ".TXT";

// Items of menu 200.
enum : int { kItemImport = 1, kItemExport = 2 };

// The lines of label n as it is shown (a linked document's merged record),
// leaving currentLabel as it was.
std::vector<std::string> labelLinesOf(int n) {
  // A linked document's record is built by fetchLabel in doc.currentLabel, hence the saving and
  // restoring below; a plain label is unpacked without touching it.
  if (!isLinked()) return unpackLabel(packedTextOfEntry(labelSlot(n)), lineCount(), lineWidth());
  const std::vector<std::string> saved = doc.currentLabel;
  fetchLabel(n);
  std::vector<std::string> lines = doc.currentLabel;
  doc.currentLabel = saved;
  return lines;
}

// The proposal of the name dialog: the last export's name, or the
// document's name without its extension.
std::string exportProposal() {
  if (!doc.exportName.empty()) return doc.exportName;
  std::string name = fileNameOf(doc.name);
  const size_t dot = name.rfind('.');
  // A leading dot is no extension: "LIST.OLD" gives "LIST", but ".OLD" stays whole instead of
  // becoming empty.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

std::string exportLine(const std::vector<std::string>& lines, int printLines) {
  std::string out;
  // Keeps the index inside lines when printLines is negative or too large; with 0 the result is a
  // bare CR LF.
  const int count = std::clamp(printLines, 0, static_cast<int>(lines.size()));
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    out += '"';
    out += rightTrim(lines[static_cast<size_t>(i)]);
    out += '"';
  }
  out += "\r\n";
  return out;
}

int writeMarkedLabels(const std::string& path, int& written, bool utf8) {
  written = 0;
  const bool toStandardOutput = path == "-";
  DosFile file;
  int err = toStandardOutput ? openStandardOutput(file) : beginReplace(file, path);
  if (err) return err;
  std::string pending;
  // Sets the function's own err, so a failed write ends the label loop at its next test.
  auto writePending = [&] {
    err = writeString(file, utf8 ? cp437ToUtf8(pending) : pending);
    pending.clear();
  };
  for (int n = 1; n <= labelCount() && err == kOk; ++n) {
    if (!isLabelMarked(n)) continue;
    pending += exportLine(labelLinesOf(n), doc.layout.printLines);
    ++written;
    if (pending.size() >= kWriteChunk) writePending();
  }
  if (err == kOk && !pending.empty()) writePending();
  if (toStandardOutput) {
    closeFile(file);
    // Labels are counted when buffered, not when written, so the count means nothing after an
    // error.
    if (err) written = 0;
    return err;
  }
  // The file is closed in every case; after an error the old one stays.
  if (err) {
    abandonReplace(file);
    written = 0;
    return err;
  }
  return commitReplace(file);
}

void exportMarkedLabels() {
  std::string chosen;
  if (!askFileName(exportProposal(), kExportExtension, chosen, txt::kExportTitle)) return;
  int written = 0;
  const int err = writeMarkedLabels(chosen, written);
  if (err) {
    showMessage(err, 0);
    return;
  }
  // Reached only after a successful write, so a failed export leaves the next proposal unchanged.
  doc.exportName = chosen;
  tellUser(getTextWith(txt::kExportedCount, std::to_string(written)));
}

void importExportMenu() {
  int selection = kItemImport;
  runMenu(txt::kMenuImportExport, selection);
  if (selection == kItemImport)
    importLabels();
  else if (selection == kItemExport)
    exportMarkedLabels();
}

}  // namespace vlr

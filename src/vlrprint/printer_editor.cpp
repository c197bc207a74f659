/*
 * Keeps the cursor, the scroll position and the modified flag in step with the command list as it
 * is edited. Positions count from 1 and the vector from 0, so accesses subtract one; the position
 * behind the last command is where appending happens. Inserting and deleting finish with
 * scrollToCursor, so top is ready for drawing. A typed save name passes savePathTyped, then
 * isValidSavePath, then withPrinterExtension.
 */
#include "vlrprint/printer_editor.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/text.h"

namespace vlr {

PrinterEditorState printerEditor;

void resetPrinterEditor() { printerEditor = PrinterEditorState{}; }

int commandCount(const PrinterEditorState& e) { return static_cast<int>(e.definition.commands.size()); }

PrinterCommand commandAt(const PrinterEditorState& e, int index) {
  if (index < 1 || index > commandCount(e)) return PrinterCommand{};
  return e.definition.commands[static_cast<size_t>(index - 1)];
}

// Cursor, top and modified keep their old values until enterEditorState resets them. The two
// blanks keep displayName from being empty, which would mean no editor is open.
void startNewDefinition(PrinterEditorState& e) {
  e.definition = PrinterDefinition{};
  e.fileName.clear();
  e.displayName = "  ";
}

void enterEditorState(PrinterEditorState& e) {
  e.modified = false;
  e.cursor = 1;
  e.top = 1;
}

void scrollToCursor(PrinterEditorState& e) {
  e.top = std::max(e.top, 1);
  if (e.cursor < e.top) e.top = e.cursor;
  // With 11 rows, cursor 15 and top 1 give top 5: commands 5..15 show, the cursor on the last row.
  if (e.cursor > e.top + kEditorListRows - 1) e.top = e.cursor - (kEditorListRows - 1);
}

bool moveEditorCursor(PrinterEditorState& e, int k) {
  const int last = commandCount(e) + 1;
  int cursor = e.cursor;
  switch (k) {
    case key::kUp: cursor -= 1; break;
    case key::kDown: cursor += 1; break;
    case key::kPgUp: cursor -= kEditorPageStep; break;
    case key::kPgDn: cursor += kEditorPageStep; break;
    case key::kHome: cursor = 1; break;
    case key::kEnd: cursor = last; break;
    default: return false;
  }
  // With 8 commands, PgDn from 5 gives 15, cut to 9. A known key returns true even when the cursor
  // cannot move.
  e.cursor = std::clamp(cursor, 1, last);
  scrollToCursor(e);
  return true;
}

bool selectListRow(PrinterEditorState& e, int listRow) {
  if (listRow < 1 || listRow > kEditorListRows) return false;
  const int index = e.top + listRow - 1;
  if (index > commandCount(e) + 1) return false;
  e.cursor = index;
  return true;
}

bool commandTableFull(const PrinterEditorState& e) {
  return e.definition.commands.size() >= kMaxPrinterCommands;
}

bool insertCommandAtCursor(PrinterEditorState& e, const PrinterCommand& command) {
  if (commandTableFull(e)) return false;
  auto& commands = e.definition.commands;
  // The clamp keeps the iterator within begin..end. Cursor 2 inserts at vector index 1 and then
  // becomes 3, so repeated insertions keep their order.
  const int at = std::clamp(e.cursor, 1, commandCount(e) + 1);
  commands.insert(commands.begin() + (at - 1), command);
  // Every insertion changes the list, a blank command too.
  e.modified = true;
  e.cursor = at + 1;
  scrollToCursor(e);
  return true;
}

bool deleteCommandAtCursor(PrinterEditorState& e) {
  if (e.cursor < 1 || e.cursor > commandCount(e)) return false;
  auto& commands = e.definition.commands;
  commands.erase(commands.begin() + (e.cursor - 1));
  e.modified = true;
  // Deleting the last of 3 commands moves the cursor from 3 to 2; deleting the only one leaves it
  // at 1, now the append position.
  if (e.cursor > commandCount(e)) e.cursor = std::max(1, commandCount(e));
  scrollToCursor(e);
  return true;
}

void storeCommand(PrinterEditorState& e, int index, const PrinterCommand& command) {
  if (index < 1 || index > commandCount(e)) return;
  PrinterCommand& slot = e.definition.commands[static_cast<size_t>(index - 1)];
  PrinterCommand stored{rightTrim(command.name.substr(0, kCommandNameWidth)),
                        rightTrim(command.text.substr(0, kCommandTextWidth))};
  // Both sides are compared without trailing blanks, so padding alone is no change, though the
  // slot still takes the trimmed form.
  if (rightTrim(slot.name) != stored.name || rightTrim(slot.text) != stored.text) e.modified = true;
  slot = stored;
}

void storeHeader(PrinterEditorState& e, const std::string& printerName, const std::string& comment1,
                 const std::string& comment2) {
  PrinterDefinition& d = e.definition;
  auto store = [&](std::string& field, const std::string& value, size_t width) {
    std::string v = rightTrim(std::string_view(value).substr(0, width));
    if (rightTrim(field) != v) e.modified = true;
    field = v;
  };
  store(d.printerName, printerName, kPrinterNameWidth);
  store(d.comment1, comment1, kPrinterCommentWidth);
  store(d.comment2, comment2, kPrinterCommentWidth);
}

std::string testPrintLine(const PrinterCommand& command) {
  // The command's bytes go first so that the name and the sample text print with its effect.
  return encodeCommandText(command.text) + padField(command.name, kCommandNameWidth) + "This is a test";
}

std::vector<std::string> foldListingLine(const std::string& line) {
  std::vector<std::string> out;
  std::string rest = line;
  size_t keep = 0;  // the blanks in front of a continued line are not a place to break
  while (rest.size() > static_cast<size_t>(kListingWidth)) {
    size_t blank = rest.rfind(' ', kListingWidth - 1);
    // A blank inside the indent must not count: cutting there would put the same indent back and
    // the loop would never end. Without a usable blank the cut is at 79, so 100 characters give
    // 79, then 28 + 21.
    size_t cut = blank == std::string::npos || blank < keep ? kListingWidth : blank + 1;
    out.push_back(rest.substr(0, cut));
    rest = std::string(kListingIndent, ' ') + rest.substr(cut);
    keep = kListingIndent;
  }
  out.push_back(rest);
  return out;
}

std::vector<std::string> definitionListing(const PrinterDefinition& def) {
  std::vector<std::string> lines = {padField(def.printerName, kPrinterNameWidth),
                                    padField(def.comment1, kPrinterCommentWidth),
                                    padField(def.comment2, kPrinterCommentWidth), std::string(78, '=')};
  for (const PrinterCommand& command : def.commands) {
    std::string line = padField(command.name, kCommandNameWidth) + "-";
    // The cast prints byte 155 as 155 where a signed char would give -101. Name, dash and blank
    // take 28 columns, so folded numbers line up under the first.
    for (char byte : encodeCommandText(command.text)) line += " " + std::to_string(static_cast<uint8_t>(byte));
    for (std::string& part : foldListingLine(line)) lines.push_back(std::move(part));
  }
  return lines;
}

std::string savePathTyped(std::string_view typed) {
  std::string path(typed);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool isValidSavePath(std::string_view path) {
  if (path.empty() || path.size() > kSavePathLimit) return false;
  static const std::string_view kForbidden = "\"[]*?|<>+=;,:";
  size_t componentStart = 0;
  int dots = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (c < 32 || c == 127 || c == ' ' || kForbidden.find(static_cast<char>(c)) != std::string_view::npos)
      return false;
    if (c == '/') {
      if (i > 0 && path[i - 1] == '/') return false;
      componentStart = i + 1;
      dots = 0;
    } else if (c == '.') {
      // Dots are counted per component: "A.B/C.PRD" passes, while "A.B.C" fails at its second dot
      // and ".." at its first.
      if (i == componentStart || ++dots > 1) return false;
    }
  }
  return path.back() != '/';
}

std::string withPrinterExtension(const std::string& path) { return withDefaultExtension(path, ".PRD"); }

}  // namespace vlr

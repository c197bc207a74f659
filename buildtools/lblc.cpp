// Label compiler: builds label stock formats (.LBF) and label documents
// (.LAB) from their readable sources in data/, and dumps such files back.
//
//   lblc --format OUT.LBF SOURCE.txt     a label stock format
//   lblc --document OUT.LAB SOURCE.txt   a label document (.LNK with "link:")
//   lblc --dump FILE                     either kind back as source
//
// Source lines ("#" starts a comment line):
//   description: TEXT            layout fields by their names:
//   lineWidth: 34                lineCount, printLines, gapLines,
//                                labelsAcross, acrossGap, leftMargin
//   template:                    then up to lineCount lines |TEXT|
//   mark: LINE COLUMN NAME       a typeface mark
//   label:                       then up to lineCount lines |TEXT|
//   link: KIND FILE              a linked document: kind 1 a dBASE table,
//                                2 a header file; FILE beside the document
//   place: FIELD LINE COLUMN WIDTH   a field placement of a linked document
// Lines are written between bars so that their blanks are visible; text is
// UTF-8 and must exist in the PC character set.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "labels/label_document.h"
#include "labels/label_file.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "screen/screen_services.h"

using namespace vlr;

namespace {

// Returns 1 so that a caller can report and leave in one statement; compile and dump pass that 1
// on, and main makes it the exit status.
int fail(const std::string& where, const std::string& what) {
  std::cerr << "lblc: " << where << ": " << what << "\n";
  return 1;
}

// Source text to PC characters; false when a character is not in the set
// or the bytes are not UTF-8.
bool toCp437(const std::string& utf8, std::string& out) {
  // A false result can leave the characters converted so far in out, so callers use out only after
  // true.
  out.clear();
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t ch = 0;
    bool ok = true;
    pos += utf8DecodeOne(utf8, pos, ch, ok);
    if (!ok) return false;
    // Characters below 0x80 keep their value as one byte; the others are looked up in the set, so
    // é (U+00E9, two bytes in UTF-8) becomes the single byte 0x82.
    uint8_t b = static_cast<uint8_t>(ch);
    if (ch >= 0x80) {
      b = unicodeToCp437(ch, ok);
      if (!ok) return false;
    }
    out.push_back(static_cast<char>(b));
  }
  return true;
}

// Parses the source into the global document doc, then checks and stores it. Template and label
// texts wait in local lists until the whole source is read, because their sizes depend on layout
// lines that may come after them. Returns 0, or the 1 of fail with image left unset.
int compile(const std::string& sourcePath, bool document, std::string& image) {
  std::ifstream in(sourcePath);
  if (!in) return fail(sourcePath, "cannot be read");
  // Fields the source does not name keep the values set here, and nothing of an earlier document
  // remains.
  resetDocument();
  // The names point straight into doc.layout, so a number line needs no branch of its own.
  std::map<std::string, int16_t*> numbers = {
      {"lineWidth", &doc.layout.lineWidth},     {"lineCount", &doc.layout.lineCount},
      {"printLines", &doc.layout.printLines},   {"gapLines", &doc.layout.gapLines},
      {"labelsAcross", &doc.layout.labelsAcross}, {"acrossGap", &doc.layout.acrossGap},
      {"leftMargin", &doc.layout.leftMargin},
  };
  std::vector<std::string> templ;
  std::vector<std::vector<std::string>> labels;
  // The list that receives the next |TEXT| line; null until the first "template:" or "label:",
  // which makes an earlier text line an error.
  std::vector<std::string>* lines = nullptr;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string where = sourcePath + ":" + std::to_string(number);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a fully empty line is skipped; a blank line of a label has to be written as "||".
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '|') {
      // The length test refuses a lone "|", which both starts and ends with a bar and would make
      // size() - 2 wrap around. Bars inside the text are kept: "|a|b|" gives "a|b".
      if (!lines || line.size() < 2 || line.back() != '|') return fail(where, "a text line outside template/label");
      std::string text;
      if (!toCp437(line.substr(1, line.size() - 2), text)) return fail(where, "not in the PC character set");
      lines->push_back(text);
      continue;
    }
    // Only the first colon separates, so a value may contain colons itself.
    size_t colon = line.find(':');
    if (colon == std::string::npos) return fail(where, "expected NAME: VALUE");
    std::string name = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    while (!value.empty() && value[0] == ' ') value.erase(0, 1);
    if (name == "description") {
      std::string text;
      // The length is measured after conversion, in PC characters and not in UTF-8 bytes.
      if (!toCp437(value, text) || text.size() > kTitleSize) return fail(where, "bad description");
      doc.layout.description = text;
      doc.layout.description.resize(kTitleSize, ' ');
    } else if (numbers.count(name)) {
      *numbers[name] = static_cast<int16_t>(std::stoi(value));
    } else if (name == "template") {
      // The list is not cleared, so a second "template:" goes on adding to the first.
      lines = &templ;
    } else if (name == "label") {
      if (!document) return fail(where, "a format holds no labels");
      labels.emplace_back();
      // Set anew for each label, as emplace_back may move the earlier lists and leave an old
      // pointer dangling.
      lines = &labels.back();
    } else if (name == "mark") {
      std::istringstream fields(value);
      TypefaceMark m;
      std::string command;
      fields >> m.line >> m.column;
      // The name is the whole rest of the line, so it may contain blanks; it is then padded or cut
      // to kCommandNameSize.
      std::getline(fields, command);
      while (!command.empty() && command[0] == ' ') command.erase(0, 1);
      if (!fields.eof() && fields.fail()) return fail(where, "mark: LINE COLUMN NAME");
      m.commandName = command;
      m.commandName.resize(kCommandNameSize, ' ');
      doc.marks.push_back(m);
    } else if (name == "link" && document) {
      std::istringstream fields(value);
      int kind = 0;
      std::string file;
      fields >> kind >> file;
      if ((kind != 1 && kind != 2) || file.empty() || file.size() > kDataFileNameSize) return fail(where, "link: KIND FILE");
      doc.header.linkKind = static_cast<int16_t>(kind);
      doc.link.dataFileName = padField(file, kDataFileNameSize);
      // The display name is a lower-case copy cut to its own size, while dataFileName keeps the
      // spelling of the source.
      std::string shown = file.substr(0, kDisplayNameSize);
      for (char& c : shown) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      doc.link.displayName = padField(shown, kDisplayNameSize);
    } else if (name == "place" && document) {
      std::istringstream fields(value);
      FieldPlacement p;
      fields >> p.fieldNumber >> p.line >> p.column >> p.width;
      if (fields.fail() || p.fieldNumber < 1 || p.line < 1 || p.column < 1 || p.width < 1)
        return fail(where, "place: FIELD LINE COLUMN WIDTH");
      doc.link.placements.push_back(p);
    } else {
      // In a stock format "link:" and "place:" end here too, since their branches require a
      // document.
      return fail(where, "unknown field " + name);
    }
  }
  // Tested after the loop so that "link:" and "label:" may come in either order.
  if (isLinked() && !labels.empty()) return fail(sourcePath, "a linked document holds no labels");
  LabelLayout& l = doc.layout;
  // The ranges are checked before lineCount and lineWidth are used to size the template, the store
  // and the labels.
  if (l.lineCount < kMinLines || l.lineCount > kMaxLines || l.lineWidth < kMinLineWidth ||
      l.lineWidth > kMaxLineWidth || l.printLines < 1 || l.printLines > l.lineCount)
    return fail(sourcePath, "layout out of range");
  l.markCount = static_cast<int16_t>(doc.marks.size());
  if (templ.size() > static_cast<size_t>(l.lineCount)) return fail(sourcePath, "template has too many lines");
  // Brings the template to lineCount lines even when the source has none; the loop below indexes
  // that many.
  fitLines(templ, l.lineCount, l.lineWidth);
  doc.labelTemplate = templ;
  l.templateInUse = 0;
  l.sequencePosition = 0;
  for (int i = 1; i <= l.lineCount; ++i) {
    const std::string& t = doc.labelTemplate[i - 1];
    // A template of blanks only counts as not in use.
    if (t.find_first_not_of(' ') != std::string::npos) l.templateInUse = -1;
    size_t seq = t.find("@SEQ");
    if (seq != std::string::npos) l.sequencePosition = static_cast<int16_t>(i * 256 + seq + 1);
  }
  // Has to follow the final layout and precede the first storeLabel.
  planCapacity();
  for (auto& label : labels) {
    if (label.size() > static_cast<size_t>(l.lineCount)) return fail(sourcePath, "a label has too many lines");
    for (auto& text : label)
      if (text.size() > static_cast<size_t>(l.lineWidth)) return fail(sourcePath, "a label line is too long");
    fitLines(label, l.lineCount, l.lineWidth);
    // storeLabel is given only the number; the text goes through doc.currentLabel.
    doc.currentLabel = label;
    int n = labelCount() + 1;
    doc.store.index[n] = LabelIndexEntry{};
    if (!storeLabel(n)) return fail(sourcePath, "too many labels");
    // Raised only once the label is stored, so the next pass continues with the following number.
    doc.header.labelCount = static_cast<int16_t>(n);
    // Slot n refers to label n, which keeps the labels in source order.
    labelSlot(n) = n;
  }
  image = document ? labelFileImage(false) : layoutImage();
  return 0;
}

// Trailing blanks are dropped, so a blank line shows as "||"; compile pads it to the full width
// again.
std::string showLine(const std::string& text) { return "|" + cp437ToUtf8(rightTrim(text)) + "|\n"; }

int dump(const std::string& path) {
  std::string bytes;
  if (readWholeFile(nameFromDisk(path), bytes) != 0) return fail(path, "cannot be read");
  // A document has the header block before the layout block, and each carries the byte 26 at its
  // offset 40. A file without both marks is tried as a stock format.
  bool document = bytes.size() > 40 && static_cast<uint8_t>(bytes[40]) == 26 && bytes.size() >= kHeaderSize + kLayoutSize &&
                  static_cast<uint8_t>(bytes[kHeaderSize + 40]) == 26;
  resetDocument();
  if (document) {
    // A linked document's data file is not opened here: no message box.
    screenHooks.showMessage = [](int, int) { return 1; };
    // A failed load is accepted for a linked document, whose layout, link and placements can still
    // be listed.
    if (!loadLabelImage(bytes, true) && !isLinked()) return fail(path, "not a label document");
  } else if (loadLayoutImage(bytes) != 0) {
    return fail(path, "not a label stock format");
  }
  const LabelLayout& l = doc.layout;
  // Prints the names that compile reads. The mark count, templateInUse and the sequence position
  // are left out because compile works them out again.
  std::cout << "description: " << cp437ToUtf8(rightTrim(l.description)) << "\n"
            << "lineWidth: " << l.lineWidth << "\nlineCount: " << l.lineCount << "\nprintLines: " << l.printLines
            << "\ngapLines: " << l.gapLines << "\nlabelsAcross: " << l.labelsAcross << "\nacrossGap: " << l.acrossGap
            << "\nleftMargin: " << l.leftMargin << "\n";
  for (const TypefaceMark& m : doc.marks)
    std::cout << "mark: " << m.line << " " << m.column << " " << cp437ToUtf8(rightTrim(m.commandName)) << "\n";
  if (l.templateInUse) {
    std::cout << "template:\n";
    for (int i = 1; i <= l.lineCount; ++i) std::cout << showLine(templateLine(i));
  }
  if (isLinked()) {
    std::cout << "link: " << doc.header.linkKind << " " << rightTrim(doc.link.dataFileName) << "\n";
    for (const FieldPlacement& p : doc.link.placements)
      std::cout << "place: " << p.fieldNumber << " " << p.line << " " << p.column << " " << p.width << "\n";
  }
  // Stock formats and linked documents have no label texts of their own to list.
  for (int n = 1; document && !isLinked() && n <= labelCount(); ++n) {
    fetchLabel(n);
    std::cout << "label:\n";
    int last = l.lineCount;
    while (last > 0 && rightTrim(labelLine(last)).empty()) --last;
    for (int i = 1; i <= last; ++i) std::cout << showLine(labelLine(i));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--dump") return dump(args[1]);
  if (args.size() == 3 && (args[0] == "--format" || args[0] == "--document")) {
    std::string image;
    // An error returns before anything is written, so an existing output file stays as it was.
    if (int err = compile(args[2], args[0] == "--document", image)) return err;
    if (writeWholeFile(nameFromDisk(args[1]), image) != 0) return fail(args[1], "cannot be written");
    return 0;
  }
  std::cerr << "usage: lblc --format OUT.LBF SOURCE | --document OUT.LAB SOURCE | --dump FILE\n";
  // Status 2 means a wrong command line, 1 a failure already reported by fail.
  return 2;
}

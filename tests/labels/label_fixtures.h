// Label file images built by hand from the record layouts, for comparing
// with what the program writes and for feeding the loaders.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace labelfix {

inline std::string w16(int v) {
  std::string s(2, '\0');
  s[0] = static_cast<char>(v & 0xFF);
  s[1] = static_cast<char>((v >> 8) & 0xFF);
  return s;
}

inline std::string padded(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

struct HeaderFields {
  int linkKind = 0, nextBlock = 1, labelCount = 0, copies = 1, copiesTogether = 0, printKind = 0;
  int unused[3] = {0, 0, 0};
  int printMode = 0, squeeze = 0, sameSequence = 0, upperCase = 0, listView = 0;
  std::string reserved = std::string(6, '\0');
  std::string title = "Tallowbrindle IV";
  int endMark = 26;
};

// 75 bytes: title 40, mark, then the words at 41..68, 6 reserved bytes.
inline std::string header(const HeaderFields& h) {
  std::string s = padded(h.title, 40);
  s.push_back(static_cast<char>(h.endMark));
  s += w16(h.linkKind) + w16(h.nextBlock) + w16(h.labelCount) + w16(h.copies) + w16(h.copiesTogether) +
       w16(h.printKind) + w16(h.unused[0]) + w16(h.unused[1]) + w16(h.unused[2]) + w16(h.printMode) +
       w16(h.squeeze) + w16(h.sameSequence) + w16(h.upperCase) + w16(h.listView);
  s += h.reserved;
  return s;
}

struct LayoutFields {
  std::string description = "";
  int mark = 26;
  int lineCount = 5, lineWidth = 30, printLines = 5, gapLines = 1, markCount = 0, templateInUse = 0,
      sequencePosition = 0, labelsAcross = 1, acrossGap = 1, leftMargin = 0;
};

// 61 bytes: description 40, mark, ten words.
inline std::string layout(const LayoutFields& l) {
  std::string s = padded(l.description, 40);
  s.push_back(static_cast<char>(l.mark));
  s += w16(l.lineCount) + w16(l.lineWidth) + w16(l.printLines) + w16(l.gapLines) + w16(l.markCount) +
       w16(l.templateInUse) + w16(l.sequencePosition) + w16(l.labelsAcross) + w16(l.acrossGap) +
       w16(l.leftMargin);
  return s;
}

inline std::string mark(const std::string& name, int line, int column) {
  return padded(name, 26) + w16(line) + w16(column);
}

// Packed label text: trimmed lines + CR LF, zero padded to 16-byte blocks.
inline std::string packed(const std::vector<std::string>& trimmedLines) {
  std::string s;
  for (const auto& l : trimmedLines) s += l + "\r\n";
  s.resize((s.size() + 15) / 16 * 16, '\0');
  return s;
}

inline std::string entry(int startBlock, int slot, const std::vector<std::string>& trimmedLines) {
  std::string text = packed(trimmedLines);
  return w16(startBlock) + w16(static_cast<int>(text.size() / 16)) + w16(slot) + text;
}

}  // namespace labelfix

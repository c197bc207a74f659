// Any bytes as an import source, read by each of the four readers: every
// label keeps its size and holds no control byte, every reader comes to the
// end, and an import of the bytes into a document keeps the store sound.
// The first bytes choose the layout and the options, the rest is the source.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "labels/label_document.h"
#include "platform/dos_error.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "tools/label_import.h"
#include "tools/tools_state.h"

using namespace vlr;

namespace {

constexpr size_t kChoiceBytes = 12;

uint8_t at(std::string_view b, size_t i) { return i < b.size() ? static_cast<uint8_t>(b[i]) : 0; }

void check(const LabelLines& lines, int count, int width) {
  if (static_cast<int>(lines.size()) != count) __builtin_trap();
  for (const std::string& line : lines) {
    if (static_cast<int>(line.size()) != width) __builtin_trap();
    for (char c : line)
      if (static_cast<unsigned char>(c) < 32) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietMessages();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::string_view source = all.substr(std::min(size, kChoiceBytes));

  resetDocument();
  resetTools();
  doc.layout.lineCount = static_cast<int16_t>(1 + at(all, 0) % 8);
  doc.layout.lineWidth = static_cast<int16_t>(2 + at(all, 1) % 30);
  planCapacity();
  ImportSettings& s = tools.import;
  s.delimited.separator = static_cast<char>(at(all, 2) % 2 ? ',' : at(all, 2));
  s.delimited.removeQuotes = at(all, 3) & 1;
  s.fixed.headerLength = static_cast<int16_t>(at(all, 4) % 16);
  s.fixed.recordLength = static_cast<int16_t>(1 + at(all, 5) % 40);
  s.lines.linesPerRecord = static_cast<int16_t>(1 + at(all, 6) % 5);
  for (int i = 0; i < kImportFieldCount; ++i) {
    ImportField f;
    f.start = static_cast<int16_t>(static_cast<int8_t>(at(all, 7) + i * 7));
    f.length = static_cast<int16_t>(static_cast<int8_t>(at(all, 8) + i * 3));
    f.line = static_cast<int16_t>(at(all, 9) % 10 + i % 3 - 1);
    f.column = static_cast<int16_t>(at(all, 10) % 40 + i - 2);
    s.fixed.fields[i] = f;
    s.lines.fields[i] = f;
    s.lines.sourceLine[i] = static_cast<int16_t>(at(all, 11) % 7 + i % 2 - 1);
  }

  const int count = lineCount(), width = lineWidth();
  for (int kind = 1; kind <= 4; ++kind) {
    ImportSource src;
    openMemorySource(src, source);
    for (int labels = 0;; ++labels) {
      resetLabelToTemplate();
      LabelLines lines = doc.currentLabel;
      const int err = readImportLabel(src, static_cast<ImportKind>(kind), lines);
      if (err == kErrPastEnd) break;
      if (err != kOk) __builtin_trap();
      check(lines, count, width);
      // Each label takes at least one byte of the source.
      if (labels > static_cast<int>(source.size())) __builtin_trap();
    }
  }

  // The import itself: labels appended until the source or the store ends.
  ImportSource src;
  openMemorySource(src, source);
  const int added = importFromSource(src, static_cast<ImportKind>(1 + at(all, 0) / 64), false);
  if (added != labelCount() || doc.markedCount != added) __builtin_trap();
  for (int n = 1; n <= labelCount(); ++n) {
    fetchLabel(n);
    check(doc.currentLabel, count, width);
  }
  return 0;
}

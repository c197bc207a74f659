// Label stock files (.LBF): whatever loadLayoutImage accepts is written back
// by layoutImage as the bytes it was read from; the layout dialog's changes
// on top of it (values taken from the input's last bytes) keep the layout,
// marks and template consistent and loadable; and a label refitted to the
// changed template stays inside the new size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "printing/layout_dialog.h"
#include "printing/layout_menu.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"

using namespace vlr;

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

int valueAt(std::string_view bytes, size_t fromEnd) {
  return fromEnd < bytes.size() ? static_cast<uint8_t>(bytes[bytes.size() - 1 - fromEnd]) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietMessages();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  resetDocument();
  if (loadLayoutImage(bytes) != 0) return 0;
  const size_t used = kLayoutSize + kMarkSize * doc.marks.size() +
                      static_cast<size_t>(doc.layout.lineCount) * static_cast<size_t>(doc.layout.lineWidth);
  check(layoutImage() == bytes.substr(0, used));

  const std::vector<std::string> oldTemplate = doc.labelTemplate;
  LayoutFields f = layoutFieldsOf(doc.layout);
  f.lineWidth = valueAt(bytes, 0);
  f.lineCount = valueAt(bytes, 1);
  f.unprintedLines = valueAt(bytes, 2);
  f.gapLines = valueAt(bytes, 3);
  f.labelsAcross = valueAt(bytes, 4);
  f.acrossGap = valueAt(bytes, 5);
  f.leftMargin = valueAt(bytes, 6);
  applyLayoutFields(f, doc.layout, doc.marks, doc.labelTemplate);
  const LabelLayout& l = doc.layout;
  check(static_cast<int>(doc.labelTemplate.size()) == l.lineCount);
  for (const std::string& line : doc.labelTemplate) check(static_cast<int>(line.size()) == l.lineWidth);
  check(l.markCount == static_cast<int>(doc.marks.size()));
  for (const TypefaceMark& m : doc.marks) check(m.line <= l.lineCount && m.column <= l.lineWidth + 1);
  check(l.printLines >= 1 && l.printLines <= l.lineCount);

  const std::string image = layoutImage();
  resetDocument();
  check(loadLayoutImage(image) == 0);
  check(layoutImage() == image);

  const std::vector<std::string> refitted =
      refitLabel(oldTemplate, oldTemplate, doc.labelTemplate, doc.layout.lineCount, doc.layout.lineWidth);
  check(static_cast<int>(refitted.size()) == doc.layout.lineCount);
  for (const std::string& line : refitted) check(static_cast<int>(line.size()) == doc.layout.lineWidth);
  planCapacity();
  doc.currentLabel = refitted;
  storeLabel(1);
  return 0;
}

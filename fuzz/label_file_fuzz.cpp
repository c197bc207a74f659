// Any byte sequence given to the label file loaders (current format, both
// old generations, and the layout part of a label stock file) must load or
// be refused with an error, never crash. A loaded document is then walked
// and written again, so that what a loader accepted is also safe to use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"

using namespace vlr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietMessages();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  resetDocument();
  if (loadLabelImage(bytes, true) || isLinked()) {
    int count = isLinked() ? 0 : labelCount();
    for (int n = 1; n <= count; ++n) fetchLabel(n);
    std::string image = labelFileImage(false);
    if (!isLinked() && count > 0) {
      setLabelMarked(1, true);
      (void)labelFileImage(true);
      deleteLabel(1);
      resetLabelToTemplate();
      storeLabel(count);
    }
    (void)image;
  }

  resetDocument();
  if (loadLayoutImage(bytes) == 0) {
    planCapacity();
    resetLabelToTemplate();
    storeLabel(1);
  }
  return 0;
}

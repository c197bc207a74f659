/*
 * Offers a leftover recovery copy before a document is loaded, and at termination writes unsaved
 * changes to such a copy; the two halves share the recovery state.
 */
#include "vlr/recovery_offer.h"

#include "labels/label_document.h"
#include "labels/recovery_file.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "vlr/vlr_texts.h"

namespace vlr {

namespace {

enum : int { kOpenCopy = 1, kOpenOriginal = 2, kDeleteCopy = 3 };

}  // namespace

std::string offerRecoveredCopy(const std::string& path) {
  // Must precede the early return: saveDocument deletes whatever recovery.openedCopy names, so a
  // name left from an earlier document must not survive.
  resetRecovery();
  const std::string copy = findRecoveredCopy(path);
  if (copy.empty()) return path;
  const int answer =
      showMessageWith(msg::kMsgRecoveredCopy, fileNameOf(copy), txt::kButtonsRecoveredCopy, txt::kHelpRecoveredCopy);
  if (answer == kOpenCopy) {
    // saveDocument deletes this copy once its write succeeds; until then it stays on disk.
    recovery.openedCopy = copy;
    return copy;
  }
  if (answer == kDeleteCopy) {
    if (int err = deleteFile(copy)) showMessage(err, 0);
  }
  // Reached for the original, any other answer, and after a delete, even a failed one.
  return path;
}

std::string recoverOnEnd() {
  // Nobody is there to answer a message now (a full store, say).
  screenHooks.showMessage = [](int, int) { return 2; };
  std::string path;
  const int err = writeRecoveryCopy(path);
  const std::string name = doc.name.empty() ? std::string("the untitled document") : cp437ToUtf8(doc.name);
  if (err != 0)
    return "vlr: the unsaved changes to " + name + " could not be written to a recovery file (error " +
           std::to_string(err) + ")\n";
  // No error and no path means nothing was written.
  if (path.empty()) return "";
  return "vlr: the unsaved changes to " + name + " were written to " + cp437ToUtf8(path) + "\n";
}

}  // namespace vlr

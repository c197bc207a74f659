// The command line's export and import, joined to the data tools. Until
// the import and export of the tools menu are built, both say that they
// are not available yet.
#include "vlr/transfer.h"

#include "screen/message_box.h"
#include "screen/screen_texts.h"

namespace vlr {

TransferFunctions transfer;

namespace {

int notAvailableYet() {
  showMessage(msg::kMsgNotAvailableYet, 0);
  return msg::kMsgNotAvailableYet;
}

}  // namespace

void resetTransfer() {
  transfer.exportLabels = [](const std::string&, bool) { return notAvailableYet(); };
  transfer.importFile = [](const ImportRequest&) { return notAvailableYet(); };
}

namespace {
const bool transferReady = (resetTransfer(), true);
}  // namespace

}  // namespace vlr

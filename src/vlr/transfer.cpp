// The command line's export and import, joined to the data tools: the same
// export and import as the tools menu, without their dialogs.
#include "vlr/transfer.h"

#include "screen/message_box.h"
#include "tools/label_export.h"
#include "tools/label_import.h"
#include "tools/tools_state.h"

namespace vlr {

namespace {

int exportWithoutDialog(const std::string& out, bool utf8) {
  int written = 0;
  const int err = writeMarkedLabels(out, written, utf8);
  if (err) showMessage(err, 0);
  return err;
}

int importWithoutDialog(const ImportRequest& request) {
  ImportKind kind = ImportKind::delimited;
  switch (request.format) {
    case ImportFormat::delimited:
      kind = ImportKind::delimited;
      tools.import.delimited.separator = request.separator;
      tools.import.delimited.removeQuotes = request.removeQuotes;
      break;
    case ImportFormat::plain: kind = ImportKind::plainText; break;
    case ImportFormat::fixed:
      kind = ImportKind::fixedRecords;
      if (int err = readFixedDefinitionFile(request.definition, tools.import.fixed)) return err;  // shown
      break;
    case ImportFormat::lines:
      kind = ImportKind::lineRecords;
      if (int err = readLineDefinitionFile(request.definition, tools.import.lines)) return err;  // shown
      break;
  }
  int added = 0;
  return importWithoutAsking(kind, request.source, added);
}

}  // namespace

TransferFunctions transfer{exportWithoutDialog, importWithoutDialog};

void resetTransfer() { transfer = TransferFunctions{exportWithoutDialog, importWithoutDialog}; }

}  // namespace vlr

/*
 * Ties a document to its data file and works out the path stored for it. Both functions take that
 * path from the name in the data link state, so the file has to be opened there before a save can
 * refresh the link record.
 */
#include "datalink/new_link.h"

#include "datalink/data_file.h"
#include "datalink/data_path.h"
#include "datalink/datalink_texts.h"
#include "datalink/field_layout.h"
#include "labels/file_picker.h"
#include "labels/label_document.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "screen/message_box.h"

namespace vlr {

bool makeNewLink(int linkKind) {
  const bool table = linkKind == kLinkDbf;
  const std::string path = pickFile(dataFileMask(linkKind), table ? txt::kPickTableTitle : txt::kPickHeaderTitle);
  if (path.empty()) return false;
  // A cancelled picker has already returned with the old link untouched. From here on that link's
  // state is given up, even when the new file cannot be opened.
  resetDataLink();
  resetFieldLayout();
  doc.header.linkKind = static_cast<int16_t>(table ? kLinkDbf : kLinkHeaderFile);
  planCapacity();
  doc.link.placements.clear();
  dataLink.info.dataFileName = path;
  if (!openDataFile()) return false;
  if (dataLink.info.fieldCount == 0) {
    showMessageWith(msg::kMsgNoDataFields, fileNameOf(dataLink.info.dataFileName), 0);
    resetDataLink();
    return false;
  }
  // This path is provisional: storeDataFilePath works it out again against the directory of the
  // saved document.
  const StoredPath stored = storedDataPath(dataLink.info.dataFileName, "");
  doc.link.dataFileName = padField(stored.stored, kDataFileNameSize);
  resetLabelToTemplate();
  return true;
}

void storeDataFilePath(const std::string& documentPath) {
  if (dataLink.info.dataFileName.empty()) return;  // nothing open: the record stays as it was read
  const StoredPath stored = storedDataPath(dataLink.info.dataFileName, directoryOf(documentPath));
  if (!stored.fitted) showMessageWith(msg::kMsgLinkPathTooLong, fileNameOf(dataLink.info.dataFileName), 0);
  doc.link.dataFileName = padField(stored.stored, kDataFileNameSize);
  doc.link.displayName = padField(displayNameOf(dataLink.info.dataFileName), kDisplayNameSize);
}

}  // namespace vlr

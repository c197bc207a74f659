// Making and keeping the link of a document to its data file: the data file
// picked for a new linked document, and the path written into the link
// record when the document is saved.
#pragma once
#include <string>

namespace vlr {

// New, dBASE (linkKind 1) or Header (2), once the label format is in the
// document: the user picks the data file ("*.DBF" or "*.HDR"), its fields
// are read and the document becomes a linked one with no placements. False
// (a message shown where there was something to say) when no data file
// was picked or it cannot be used.
bool makeNewLink(int linkKind);
// Puts the data file's path into the link record for a save to
// documentPath (relative to its directory when that is shorter). When the
// path does not fit, the user is told and the name alone is stored.
void storeDataFilePath(const std::string& documentPath);

}  // namespace vlr

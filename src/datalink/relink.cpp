#include "datalink/relink.h"

#include "datalink/csv_table.h"
#include "datalink/data_file.h"
#include "labels/label_document.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "platform/text.h"

namespace vlr {

namespace {

// The names of the placed fields, in placement order, before the data file
// changes ("" for a placement of a field the old file did not have).
std::vector<std::string> placedNames() {
  std::vector<std::string> names;
  for (const FieldPlacement& p : doc.link.placements) names.push_back(dataFieldName(p.fieldNumber));
  return names;
}

// The placements take the new file's numbers of their fields.
RelinkResult renumberPlacements(const std::vector<std::string>& names, RelinkResult result) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) {
      doc.link.placements[i].fieldNumber = 0;  // placed nothing before, places nothing now
      continue;
    }
    const int f = dataFieldNamed(names[i]);
    // Stops at the first name the new file lacks. Placements before it already have their new
    // numbers, the rest still have the old ones.
    if (f == 0) {
      result.missingField = names[i];
      return result;
    }
    doc.link.placements[i].fieldNumber = static_cast<int16_t>(f);
  }
  return result;
}

RelinkResult takeCsvTable(std::string_view text, const std::string& name, const std::vector<std::string>& names) {
  RelinkResult result;
  CsvTable table;
  result.error = decodeCsvTable(text, table);
  // A table that cannot be decoded returns before the document or the data link is touched.
  if (result.error != kOk) return result;
  result.rowsInFile = table.rowsInFile;
  table.info.dataFileName = name;
  doc.header.linkKind = kLinkDbf;  // its records have the dBASE layout
  useRecordsInMemory(table.info, std::move(table.fields), std::move(table.records));
  return renumberPlacements(names, result);
}

}  // namespace

std::string dataFieldName(int f) {
  if (f < 1 || f >= static_cast<int>(dataLink.fields.size())) return "";
  return trimBothEnds(dataLink.fields[static_cast<size_t>(f)].fieldName);
}

int dataFieldNamed(std::string_view name) {
  const std::string wanted = trimBothEnds(name);
  if (wanted.empty()) return 0;
  for (int f = 1; f < static_cast<int>(dataLink.fields.size()); ++f)
    if (equalIgnoringCase(dataFieldName(f), wanted)) return f;
  return 0;
}

RelinkResult relinkToFile(const std::string& path) {
  const std::vector<std::string> names = placedNames();
  RelinkResult result;
  if (!fileExists(path)) {
    result.error = kErrFileNotFound;
    return result;
  }
  if (isCsvDataFile(path)) {
    std::string text;
    result.error = readWholeFile(path, text);
    if (result.error != kOk) return result;
    return takeCsvTable(text, path, names);
  }
  doc.header.linkKind = static_cast<int16_t>(dataKindOfName(path));
  dataLink.info.dataFileName = resolvePath(path);
  if (!openDataFile()) {
    result.error = -1;  // shown by the data link
    return result;
  }
  return renumberPlacements(names, result);
}

RelinkResult relinkToCsvText(std::string_view text, const std::string& displayName) {
  // placedNames() runs as an argument, thus before takeCsvTable() replaces the fields it reads.
  return takeCsvTable(text, displayName, placedNames());
}

}  // namespace vlr

// Small data files built in the tests: dBASE tables and header files with
// their records, byte for byte as the programs that write them do.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../printing/print_engine_support.h"
#include "datalink/data_file.h"
#include "datalink/field_layout.h"
#include "datalink/field_merge.h"
#include "labels/file_picker.h"
#include "labels/label_editor.h"
#include "platform/bytes.h"
#include "platform/text.h"

namespace vlr::test {

// A clean program state with the overlay of the sources, a scratch
// directory, the messages shown collected (each answered with 1), and the
// data link plugged into the label model as the program does it.
class DataLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alarm(60);  // a screen waiting for a key it never gets would hang
    stopHeadless();
    resetScreenState();
    resetWindows();
    resetMenuBar();
    menuBarHooks = MenuBarHooks{};
    resetConfiguration();
    resetDocument();
    resetDocumentScreen();
    resetEditorState();
    resetFilePicker();
    resetDataLink();
    resetFieldLayout();
    installSourceOverlay();
    dir = makeTempDir("vlrdata") + "/";
    screenHooks = ScreenHooks{};
    screenHooks.showMessage = [this](int code, int) {
      messages.push_back(code);
      return 1;
    };
    labelHooks = LabelHooks{};
    labelHooks.openLinkedData = [] { return openLinkedData(); };
    labelHooks.loadRecordLabel = [](int n) { loadRecordLabel(n); };
  }
  void TearDown() override {
    alarm(0);
    stopHeadless();
    resetDataLink();
    resetDocument();
    labelHooks = LabelHooks{};
    screenHooks = ScreenHooks{};
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::vector<int> messages;
};

struct DbfField {
  std::string name;
  char type = 'C';
  int length = 10;
  int decimals = 0;
};

struct DbfOptions {
  long recordCount = -1;  // the header's count; -1: the records given
  int languageByte = 1;   // code page 437
  bool endByte = true;    // the 13 behind the descriptors
};

// A .DBF: the header, the descriptors, the end byte and the records (each
// record given as its bytes after the deletion byte; a leading "*" entry
// of `deleted` marks it deleted).
inline std::string dbfBytes(const std::vector<DbfField>& fields, const std::vector<std::string>& records,
                            const DbfOptions& o = {}, const std::vector<bool>& deleted = {}) {
  int recordLength = 1;
  for (const DbfField& f : fields) recordLength += f.length;
  const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + (o.endByte ? 1 : 0);
  std::string b;
  b.push_back(3);
  b += std::string("\x5F\x0B\x04", 3);
  appendI32(b, static_cast<int32_t>(o.recordCount >= 0 ? o.recordCount : static_cast<long>(records.size())));
  appendI16(b, headerLength);
  appendI16(b, recordLength);
  b.append(17, '\0');
  b.push_back(static_cast<char>(o.languageByte));
  b.append(2, '\0');
  for (const DbfField& f : fields) {
    b += padField(f.name, 11, '\0');
    b.push_back(f.type);
    b.append(4, '\0');
    b.push_back(static_cast<char>(f.length));
    b.push_back(static_cast<char>(f.decimals));
    b.append(14, '\0');
  }
  if (o.endByte) b.push_back(13);
  for (size_t r = 0; r < records.size(); ++r) {
    b.push_back(r < deleted.size() && deleted[r] ? '*' : ' ');
    b += padField(records[r], static_cast<size_t>(recordLength - 1));
  }
  b.push_back(26);
  return b;
}

// A header file: one name line and one width line per field, CR LF.
inline std::string headerFileBytes(const std::vector<std::pair<std::string, int>>& fields) {
  std::string b;
  for (const auto& [name, width] : fields) b += name + "\r\n" + std::to_string(width) + "\r\n";
  return b;
}

// The .DTA of records of recordLength bytes, with the end slot that is not
// a record.
inline std::string recordFileBytes(const std::vector<std::string>& records, int recordLength) {
  std::string b;
  for (const std::string& r : records) b += padField(r, static_cast<size_t>(recordLength));
  b += std::string(static_cast<size_t>(recordLength), ' ');
  return b;
}

}  // namespace vlr::test

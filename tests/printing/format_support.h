// Set-up of the label stock format tests: the print engine's clean state,
// with the program directory (VLR_HOME) in the test's own directory, so that
// the picker, loadLayoutFile and saveFormat work on files made by the test.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "labels/file_picker.h"
#include "labels/label_editor.h"
#include "labels/label_file.h"
#include "print_engine_support.h"
#include "printing/format_library.h"
#include "printing/layout_dialog.h"
#include "printing/layout_menu.h"

namespace vlr::test {

inline TypefaceMark typefaceMark(int line, int column, const std::string& name) {
  TypefaceMark m;
  m.commandName = padField(name, kCommandNameSize);
  m.line = static_cast<int16_t>(line);
  m.column = static_cast<int16_t>(column);
  return m;
}

class FormatTest : public PrintEngineTest {
 protected:
  void SetUp() override {
    PrintEngineTest::SetUp();
    const char* home = std::getenv("VLR_HOME");
    savedHome_ = home ? home : "";
    hadHome_ = home != nullptr;
    ::setenv("VLR_HOME", dir_.path().c_str(), 1);
    resetFormats();
    formatHooks = FormatHooks{};
    resetFilePicker();
    resetEditorState();
  }
  void TearDown() override {
    if (hadHome_)
      ::setenv("VLR_HOME", savedHome_.c_str(), 1);
    else
      ::unsetenv("VLR_HOME");
    resetFormats();
    resetFilePicker();
    PrintEngineTest::TearDown();
  }

  // A template of the given lines, blank padded to the document's width.
  static void setTemplate(std::vector<std::string> lines) {
    fitLines(lines, lineCount(), lineWidth());
    doc.labelTemplate = lines;
    doc.currentLabel = lines;
  }
  std::string path(const std::string& name) const { return dir_.file(name); }

  std::string savedHome_;
  bool hadHome_ = false;
};

}  // namespace vlr::test

// Every loader given a FIFO (or a device) where its data file should be:
// it must refuse it at once instead of waiting for a writer that never comes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "labels/date_format.h"
#include "labels/label_document.h"
#include "labels/label_file.h"
#include "labels/printer_loader.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "printerdef/printer_definition.h"
#include "screen/message_box.h"
#include "settings/configuration.h"
#include "texts/text_overlay.h"

namespace vlr {
namespace {

// Each test gets a fresh directory holding one FIFO named ZZ, with VLR_HOME pointing there, so a
// loader can be given either the full path or the bare name. TearDown puts back the process-wide
// state that SetUp and the loaders change.
class NonRegularFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slash at the end matters: paths are built by plain joining, as in dir + "ZZ".
    dir = test::makeTempDir("fifo") + "/";
    ASSERT_EQ(::mkfifo((dir + "ZZ").c_str(), 0644), 0);
    // The value is copied before setenv, which may invalidate the pointer getenv returned. hadHome
    // tells an unset variable from an empty one, as savedHome is "" for both.
    const char* home = std::getenv("VLR_HOME");
    savedHome = home ? home : "";
    hadHome = home != nullptr;
    ::setenv("VLR_HOME", dir.c_str(), 1);
    // Answers a message box with 2 at once, so no key is needed.
    screenHooks.showMessage = [](int, int) { return 2; };
    // A loader that still opens the FIFO blocking never comes back: the
    // alarm then ends the test program, which fails the test.
    ::alarm(20);
  }
  void TearDown() override {
    ::alarm(0);
    screenHooks.showMessage = nullptr;
    if (hadHome)
      ::setenv("VLR_HOME", savedHome.c_str(), 1);
    else
      ::unsetenv("VLR_HOME");
    resetDocument();
    resetLoadedPrinter();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  std::string dir, savedHome;
  bool hadHome = false;
};

TEST_F(NonRegularFiles, LoadersRefuseAFifo) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& path)> refused;
  };
  // Each entry turns its loader's own result convention into true for "refused". The label stock
  // entry ignores the path and passes the bare name.
  const std::vector<Case> cases = {
      {"label file", [](const std::string& p) { return !loadLabelFile(p, true); }},
      {"label stock format", [](const std::string&) { return loadLayoutFile("ZZ") != kOk; }},
      {"printer definition (vlr)", [](const std::string& p) { return loadPrinterDefinitionFrom(p) != kOk; }},
      {"printer definition (vlrprint)",
       [](const std::string& p) {
         PrinterDefinition def;
         return readPrinterDefinition(p, def) != kOk;
       }},
      {"printer definition test", [](const std::string& p) { return !isPrinterDefinitionFile(p); }},
      {"settings file",
       [](const std::string& p) {
         DosFile f;
         return openSettingsFile(f, p, 2, kKindConfiguration) != kOk;
       }},
      {"text overlay",
       [](const std::string& p) {
         std::string message;
         return loadTextOverlayFrom(p, false, message) != kOverlayLoaded;
       }},
      {"date names",
       [](const std::string& p) {
         // The outcome is read from the shared dateNames, not from the call.
         loadDateNamesFrom(p);
         return !dateNames.loaded;
       }},
      {"any file", [](const std::string& p) {
         // Only this entry demands a particular error code; the others accept any failure.
         std::string bytes;
         return readWholeFile(p, bytes) == kErrAccessDenied;
       }},
  };
  // EXPECT lets the remaining loaders run after one fails, and the single alarm covers the whole
  // loop.
  for (const Case& c : cases) EXPECT_TRUE(c.refused(dir + "ZZ")) << c.what;
}

}  // namespace
}  // namespace vlr

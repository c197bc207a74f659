// The fixture of vlr's whole-program tests that also look at a document in
// process (loading what the program wrote): ProgramDirectoryTest of
// headless.h, with the label model put back after each test.
#pragma once
#include "headless.h"
#include "labels/label_document.h"
#include "screen/screen_services.h"

namespace vlr::test {

class ProgramHome : public ProgramDirectoryTest {
 protected:
  void TearDown() override {
    screenHooks.showMessage = nullptr;
    resetDocument();
  }
};

}  // namespace vlr::test

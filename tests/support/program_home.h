// The fixture of the whole-program tests of vlr: a fresh copy of the
// program directory (build/dist) for every test, the program run headless
// in it, and the helpers that judge its dumps and files.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "headless.h"
#include "labels/label_document.h"
#include "screen/screen_services.h"

namespace vlr::test {

class ProgramHome : public ::testing::Test {
 protected:
  void SetUp() override {
    home = makeTempDir("vlrhome");
    ASSERT_EQ(std::system(("cp -r '" + distDir() + "/.' '" + home + "/'").c_str()), 0);
  }
  void TearDown() override {
    std::system(("rm -rf '" + home + "'").c_str());
    screenHooks.showMessage = nullptr;
    resetDocument();
  }
  RunResult run(const std::string& script, std::vector<std::string> args = {}, bool attrs = false) {
    RunOptions o;
    o.home = home;
    o.args = std::move(args);
    o.withAttributes = attrs;
    return runProgram("vlr", script, o);
  }
  static bool shows(const Dump& d, const std::string& text) {
    for (const auto& line : d.lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  static int attrAt(const Dump& d, int row, int col) {
    return std::stoi(d.attrs[row - 1].substr((col - 1) * 2, 2), nullptr, 16);
  }
  std::string fileBytes(const std::string& name) { return readFileText(home + "/" + name); }

  std::string home;
};

}  // namespace vlr::test

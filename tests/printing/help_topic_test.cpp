// The help topic of the screen behind a dialog of the print functions: it is
// back when the dialog ends, also when its window could not be opened.
#include <functional>

#include "format_support.h"
#include "printing/command_files.h"
#include "printing/format_picker.h"

namespace vlr {
namespace {

using test::FormatTest;

// A format file the picker lists: the description, the layout mark, then
// the ten numbers of the layout record.
void writeStockFormat(const std::string& path) {
  std::string b = padField("Shipping label", 40);
  b += '\x1A';
  for (int v : {3, 10, 2, 1, 1, 0, 0, 0, 1, 0}) appendI16(b, static_cast<int16_t>(v));
  test::writeFileBytes(path, b);
}

TEST_F(FormatTest, AFullWindowTableLeavesTheHelpTopicOfTheScreenBehind) {
  writeStockFormat(path("SHIP.LBF"));
  struct Case {
    const char* dialog;
    std::function<bool()> refused;  // runs the dialog; true when it ended as one that did not open
  };
  const std::vector<Case> cases = {
      {"format picker", [] { return chooseFormat().empty(); }},
      {"command files", [] {
         commandFiles();
         return true;
       }},
      {"command file editor", [] { return !editCommandFile(CommandFile{}, ""); }},
  };
  constexpr int kTopicBehind = 4242;
  for (const Case& c : cases) {
    resetWindows();
    WindowRecord r;
    r.width = 10;
    r.height = 3;
    r.frame = 1;
    r.bodyAttr = 0x07;
    for (int i = 1; i <= kWindowSlots; ++i) ASSERT_EQ(openWindow(r), i) << c.dialog;
    messages_.clear();
    screen.helpContext = kTopicBehind;
    EXPECT_TRUE(c.refused()) << c.dialog;
    EXPECT_TRUE(messages_.empty()) << c.dialog << ": it got as far as its window";
    EXPECT_EQ(screen.helpContext, kTopicBehind) << c.dialog;
  }
  resetWindows();
}

}  // namespace
}  // namespace vlr

#include "screen/list_dialog.h"

#include "widget_support.h"

namespace vlr {
namespace {

using test::WidgetTest;

class ListDialog : public WidgetTest {
 protected:
  // A dialog with a list of five entries on rows 5..9 and the buttons OK,
  // Cancel and Help on row 12; returns runListDialog's answer.
  int run(const std::string& script, int& current) {
    start(script);
    Dialog d;
    d.window.row = 3;
    d.window.col = 10;
    d.window.width = 40;
    d.window.height = 12;
    d.window.frame = -1;
    d.window.bodyAttr = 0x30;
    d.attr = 0x30;
    addDialogField(d, kPushButton, "OK", 12, 14);
    addDialogField(d, kPushButton, "Cancel", 12, 22);
    addDialogField(d, kPushButton, "Help", 12, 34);
    if (openDialog(d) == 0) return -99;
    const int answer = runListDialog(d, entries, 5, 13, 5, current);
    closeDialog(d);
    return answer;
  }
  std::vector<std::string> entries = {"Alpha  ", "Bravo  ", "Charlie", "Delta  ", "Echo   "};
};

TEST_F(ListDialog, ListThenButtons) {
  struct Case {
    std::string script;
    int start, answer, current;
  } cases[] = {
      {"<Down><Down><Enter>", 1, 0, 3},         // Enter in the list chooses the entry
      {"<Esc>", 2, -1, 2},
      {"d<Enter>", 1, 0, 4},                    // type-ahead
      {"<Tab><Enter>", 1, 1, 1},                // Tab goes to OK
      {"<S-Tab><Enter>", 1, 3, 1},              // Shift-Tab to the last button
      {"<Tab><Tab><Enter>", 2, 2, 2},
      {"<Tab><Tab><Tab><Tab><Down><Enter>", 1, 0, 2},  // past the last button back to the list
      {"<Tab><S-Tab><End><Enter>", 1, 0, 5},    // and from the first one
      {"<Tab><Esc>", 1, -1, 1},
      {"<Tab><Click 12 24>", 4, 2, 4},          // a click on a button presses it
      {"<Click 7 15><Enter>", 1, 0, 3},         // a click on an entry highlights it
  };
  for (const Case& c : cases) {
    int current = c.start;
    EXPECT_EQ(run(c.script, current), c.answer) << c.script;
    EXPECT_EQ(current, c.current) << c.script;
  }
}

}  // namespace
}  // namespace vlr

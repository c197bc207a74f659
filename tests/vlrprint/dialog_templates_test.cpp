// vlrprint's dialog templates in the shipped VLRTXT.OVL: each builds the
// fields the code reads, in order, inside its window.
#include <gtest/gtest.h>

#include "../support/headless.h"
#include "platform/dos_file.h"
#include "screen/dialog.h"
#include "screen/menu_bar.h"
#include "texts/text_overlay.h"
#include "vlrprint/vlrprint_texts.h"

namespace vlr {
namespace {

TEST(VlrprintTemplates, EachDialogHasItsFieldsInsideItsWindow) {
  ASSERT_TRUE(test::loadShippedOverlay());
  struct Case {
    int templateText;
    std::vector<int> kinds;   // field kinds in order
    std::vector<int> widths;  // the entry fields' widths, in order
  } cases[] = {
      {txt::kCommandDialog, {kEntryField, kEntryField, kInactiveField, kPushButton, kPushButton, kPushButton}, {26, 42}},
      {txt::kHeaderDialog, {kEntryField, kEntryField, kEntryField, kPushButton, kPushButton, kPushButton}, {40, 50, 50}},
      {txt::kPrinterSaveDialog, {kEntryField, kPushButton, kPushButton, kPushButton}, {40}},
      {txt::kPrinterPickerDialog, {kPushButton, kPushButton, kPushButton}, {}},
  };
  for (const Case& c : cases) {
    Dialog d;
    buildDialog(d, c.templateText, static_cast<int>(c.kinds.size()));
    const WindowEdges e = windowEdges(d.window);
    std::vector<int> widths;
    for (int k = 1; k <= d.count(); ++k) {
      const DialogField& f = d.field(k);
      EXPECT_EQ(f.kind, c.kinds[static_cast<size_t>(k - 1)]) << c.templateText << " field " << k;
      if (f.kind == kEntryField) widths.push_back(f.width);
      const int last = f.col + static_cast<int>(d.captions[static_cast<size_t>(k - 1)].size()) +
                       (f.kind == kPushButton ? 4 : 0) - 1;
      EXPECT_GT(f.col, e.left) << c.templateText << " field " << k;
      EXPECT_LT(last, e.right) << c.templateText << " field " << k;
      EXPECT_GT(f.row, e.top) << c.templateText << " field " << k;
      // Buttons sit on the row between the separator line and the bottom border.
      if (f.kind == kPushButton)
        EXPECT_EQ(f.row, e.bottom - 1) << c.templateText << " field " << k;
      else
        EXPECT_LT(f.row, e.bottom - 2) << c.templateText << " field " << k;
    }
    EXPECT_EQ(widths, c.widths) << c.templateText;
    // OK, Cancel and Help, in this order: without a viewer Help is left out.
    const int n = d.count();
    EXPECT_EQ(d.captions[static_cast<size_t>(n - 3)], "OK") << c.templateText;
    EXPECT_EQ(d.captions[static_cast<size_t>(n - 2)], "Cancel") << c.templateText;
    EXPECT_EQ(d.captions[static_cast<size_t>(n - 1)], "Help") << c.templateText;
  }
  // The two menus: every item fits the bar, the last one leaves.
  EXPECT_EQ(loadMenu(txt::kMenuPrinterMain), 4);
  EXPECT_EQ(menuBar.form.labels[4], "Quit");
  EXPECT_EQ(loadMenu(txt::kMenuPrinterEditor), 6);
  EXPECT_EQ(menuBar.form.labels[6], "Return");
  EXPECT_LE(menuBar.form.columns[6] + static_cast<int>(menuBar.form.labels[6].size()) + 3, 79);
  resetMenuBar();
  resetTextOverlay();
}

}  // namespace
}  // namespace vlr

// The colour editor's keys, tried on the table alone.
#include "setup/colour_editor.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "texts/text_overlay.h"

#include "../support/headless.h"

namespace vlr {
namespace {

// The low four bits are the text colour and the next three the background. Right and Left step the
// first modulo 16, PgDn and PgUp the second modulo 8, and neither carries into the other: 0x7F
// goes to 0x0F, not 0x8F.
TEST(ColourEditor, KeysChooseTheSlotAndStepItsColours) {
  struct Case {
    int slot;       // before
    int16_t attr;   // of that slot, before
    int key;
    ColourEditAction action;
    int slotAfter;
    int16_t attrAfter;  // of the slot the key acted on
  } cases[] = {
      {1, 0x1F, key::kRight, ColourEditAction::changed, 1, 0x10},   // white wraps to black
      {1, 0x10, key::kLeft, ColourEditAction::changed, 1, 0x1F},
      {1, 0x1F, key::kPgDn, ColourEditAction::changed, 1, 0x2F},
      {1, 0x7F, key::kPgDn, ColourEditAction::changed, 1, 0x0F},    // 8 backgrounds
      {1, 0x0F, key::kPgUp, ColourEditAction::changed, 1, 0x7F},
      {1, 0x8F, key::kPgDn, ColourEditAction::changed, 1, 0x9F},    // the blink bit stays
      {1, 0x8F, key::kRight, ColourEditAction::changed, 1, 0x80},
      {1, 0x1F, key::kUp, ColourEditAction::moved, 15, 0x1F},       // round to the last
      {15, 0x1F, key::kDown, ColourEditAction::moved, 1, 0x1F},
      {7, 0x1F, key::kHome, ColourEditAction::moved, 1, 0x1F},
      {7, 0x1F, key::kEnd, ColourEditAction::moved, 15, 0x1F},
      {3, 0x1F, key::kEnter, ColourEditAction::confirm, 3, 0x1F},
      {3, 0x1F, key::kEsc, ColourEditAction::cancel, 3, 0x1F},
      {3, 0x1F, 'x', ColourEditAction::none, 3, 0x1F},
  };
  for (const Case& c : cases) {
    ColourEditor e;
    e.slot = c.slot;
    // Slots count from 1, the array from 0.
    e.colours[c.slot - 1] = c.attr;
    EXPECT_EQ(applyColourKey(e, c.key), c.action) << c.key;
    EXPECT_EQ(e.slot, c.slotAfter) << c.key;
    // Looks at the slot the key was pressed on, not e.slot, so a move is also shown to leave its
    // colour alone.
    EXPECT_EQ(e.colours[c.slot - 1], c.attrAfter) << c.key;
  }
}

// The colour names come from the text overlay, so it must be loaded first.
TEST(ColourEditor, DescriptionsNameBothColours) {
  ASSERT_TRUE(test::loadShippedOverlay());
  EXPECT_EQ(colourDescription(0x1F), "White on Blue");
  EXPECT_EQ(colourDescription(0x70), "Black on Light grey");
  // 0xCE is the blink bit 0x80, background 4 and text colour 14.
  EXPECT_EQ(colourDescription(0xCE), "Yellow on Red, blinking");
  // Keeps the overlay from reaching later tests.
  resetTextOverlay();
}

}  // namespace
}  // namespace vlr

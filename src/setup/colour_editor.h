// The colour editor of setup: the 15 slots of the colour table, one row
// each with its name, a sample in its colours and the colours' names; the
// keys change the slot under the highlight, and only confirming stores the
// table.
#pragma once
#include <cstdint>
#include <string>

#include "settings/configuration.h"

namespace vlr {

struct ColourEditor {
  int16_t colours[kColourSlots] = {};
  int slot = 1;  // 1..15
};

enum class ColourEditAction { none, moved, changed, confirm, cancel };

// Up/Down (and Home/End) choose the slot, Left/Right step the text colour
// through the 16 colours, PgUp/PgDn the background through the 8 (the blink
// bit stays), Enter confirms and Esc cancels.
ColourEditAction applyColourKey(ColourEditor& editor, int key);

// "White on Blue", with ", blinking" when bit 7 is set.
std::string colourDescription(int attr);

// Runs the editor on the colours in use. True when it was confirmed; the
// colours are then the ones chosen.
bool editColours();

}  // namespace vlr

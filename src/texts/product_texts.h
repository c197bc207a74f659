// The twelve built-in product texts of the title and closing screens. The
// program carries them scrambled in its image, so that a patched binary
// cannot pass itself off under another name by a plain text edit, and
// unscrambles them once at start-up.
#pragma once
#include <string>

namespace vlr {

constexpr int kProductTextCount = 12;

void unscrambleProductTexts();
// Built-in text k (1..12); empty before unscrambleProductTexts or out of range.
const std::string& productText(int k);

}  // namespace vlr

// What every fuzz target that loads a file shares: the message boxes a bad
// file raises answer at once, as if the user pressed the first key.
#pragma once
#include "screen/screen_services.h"

namespace vlr::fuzz {

inline void quietMessages() {
  static bool ready = [] {
    screenHooks.showMessage = [](int, int) { return 2; };
    return true;
  }();
  (void)ready;
}

}  // namespace vlr::fuzz

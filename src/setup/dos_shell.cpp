/*
 * Runs a command shell from inside the program after a yes/no question, with the 25 x 80 screen
 * and the cursor position saved around it.
 */
#include "setup/dos_shell.h"

#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/video.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "screen/screen_texts.h"
#include "settings/configuration.h"
#include "setup/setup_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

void dosShell() {
  int answer = 0;
  {
    // The help topic applies to the question only and ends with this block.
    const HelpContextScope help(txt::kHelpDosShell);
    locate(8, 1);
    answer = askText(txt::kAskDosShell, txt::kButtonsYesNo, false, colourOf(kColDialog));
  }
  if (answer != 1) return;
  mouseHide();
  std::vector<uint16_t> saved;
  // Cells and cursor must be saved before the fill and the banner overwrite them.
  saveRect(saved, 1, 1, 25, 80);
  const int row = cursorRow(), col = cursorCol();
  // The screen the command prompt starts on: cleared, the line of text 795
  // on row 3, the cursor shown.
  const std::string banner = getText(txt::kDosShellBanner);
  fillRect(1, 1, 25, 80, 0x07);
  locate(3, 1);
  showCursor(true);
  printAttr(banner, 0x07);
  const int error = runCommandShell(cp437ToUtf8(banner));
  showCursor(false);
  restoreRect(saved, 1, 1, 25, 80);
  locate(row, col);
  presentScreen();
  mouseShow();
  // Reported last, so the message appears over the restored screen.
  if (error != 0) showMessage(error, 0);
}

}  // namespace vlr

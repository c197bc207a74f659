#include "setup/dos_shell.h"

#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"
#include "screen/screen_texts.h"
#include "setup/setup_texts.h"
#include "texts/text_overlay.h"

namespace vlr {

void dosShell() {
  locate(8, 1);
  if (askText(txt::kAskDosShell, txt::kButtonsYesNo, false, colourOf(kColDialog)) != 1) return;
  mouseHide();
  std::vector<uint16_t> saved;
  saveRect(saved, 1, 1, 25, 80);
  const int row = cursorRow(), col = cursorCol();
  const int status = runCommandShell(cp437ToUtf8(getText(txt::kDosShellBanner)));
  restoreRect(saved, 1, 1, 25, 80);
  locate(row, col);
  showCursor(false);
  presentScreen();
  mouseShow();
  if (status == 127 || status == -1) showMessage(kErrFileNotFound, 0);
}

}  // namespace vlr

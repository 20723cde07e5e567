/*
 * Lets the user edit the printout header under a help text and stores it if it changed. The editor
 * works on gPrinter.Header itself, so the old text is copied first for StoreHeader to compare.
 */
#include "options/header.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/state.h"
#include "editors/line_editor.h"
#include "options/option_bits.h"
#include "persist/config.h"

namespace wexa {

namespace {

constexpr std::string_view kHeaderUnsaved = "The header could not be saved in WEXA.CFG.  Press any key.";

}  // namespace

void CustomizeHeader() {
  ScreenStack(ScreenCommand::Save);
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreenUnderTitle();
  SetColor(kEmphasis, gColors.Background);
  Locate(3, 1);
  for (const std::string& line : BuiltinList(BuiltinFile::HeaderHelp)) {
    Locate(CursorRow(), 10);
    PrintLine(line);
  }
  const std::string old = gPrinter.Header;
  // EditLine takes row 14 at most, so the help may leave the cursor no lower than row 9: six
  // one-row lines from row 3.
  EditLine(CursorRow() + 5, gPrinter.Header, EditLineMode::Header);
  const bool stored = StoreHeader(old);
  ScreenStack(ScreenCommand::Restore);
  // Told on the menu's message row, once the menu is back.
  if (!stored) ReportConfigFault(kLowerMessageRow, kHeaderUnsaved);
}

bool StoreHeader(const std::string& old) {
  if (gPrinter.Header == old || ConfigAbsent()) return true;
  return WriteConfigBytes({TextField(kConfigHeader, gPrinter.Header)});
}

}  // namespace wexa

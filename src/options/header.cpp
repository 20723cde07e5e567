#include "options/header.h"

#include <string>

#include "console/console.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/state.h"
#include "editors/line_editor.h"
#include "persist/config.h"

namespace wexa {

void CustomizeHeader() {
  ScreenStack(ScreenCommand::Save);
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreen();
  CenterText(kTitleRow, 0, gTexts.Title);
  SetColor(15, gColors.Background);
  Locate(3, 1);
  for (const std::string& line : BuiltinList("header_help")) {
    Locate(CursorRow(), 10);
    PrintLine(line);
  }
  const std::string old = gPrinter.Header;
  EditLine(CursorRow() + 5, gPrinter.Header, EditLineMode::Header);
  StoreHeader(old);
  ScreenStack(ScreenCommand::Restore);
}

void StoreHeader(const std::string& old) {
  if (gPrinter.Header == old || !ConfigExists()) return;
  WriteConfigBytes(kHeaderPosition, HeaderBytes(gPrinter.Header));
}

}  // namespace wexa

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
  ScreenStack("Save");
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreen();
  CenterText(1, 0, gTexts.Title);
  SetColor(15, gColors.Background);
  Locate(3, 1);
  for (const std::string& line : BuiltinList(BuiltinFile::HeaderHelp)) {
    Locate(CursorRow(), 10);
    PrintLine(line);
  }
  const std::string old = gPrinter.Header;
  EditLine(CursorRow() + 5, gPrinter.Header, kEditHeader);
  StoreHeader(old);
  ScreenStack("Restore");
}

void StoreHeader(const std::string& old) {
  if (gPrinter.Header == old || !ConfigExists()) return;
  WriteConfigBytes(kHeaderPosition, HeaderBytes(gPrinter.Header));
}

}  // namespace wexa

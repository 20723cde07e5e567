#include "doc/first_run.h"

#include "console/console.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/state.h"
#include "doc/documentation.h"

namespace wexa {

void FirstRunNotice() {
  SetColor(7, gColors.MonoMode ? 0 : 1);
  ClearScreen();
  CenterText(1, 0, kTexts.Title);
  CenterText(24, 0, kTexts.NoticeLine);
  CenterText(25, 0, kTexts.RightsLine);
  Locate(9, 1);
  if (!gColors.MonoMode) SetColor(14);
  for (const std::string& text : BuiltinList("first_run_notice")) {
    Locate(CursorRow(), 7);
    PrintLine(text);
  }
  SetColor(15);
  CenterText(CursorRow(), -1, "PRESS ANY KEY TO CONTINUE");
  Locate(CursorRow(), CursorColumn() + 1, 1);
  GetKey();
  ShowDocumentation(kDocFirstRun);
}

}  // namespace wexa

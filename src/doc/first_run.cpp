/*
 * Puts up the notice with its two closing lines, waits for a key and goes on into the manual in
 * its first-run colours.
 */
#include "doc/first_run.h"

#include "console/console.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/state.h"
#include "doc/documentation.h"

namespace wexa {

void FirstRunNotice() {
  SetColor(FirstRunColors());
  ClearScreenUnderTitle();
  CenterText(kLowerMessageRow, 0, kTexts.NoticeLine);
  CenterText(kBottomRow, 0, kTexts.RightsLine);
  Locate(9, 1);
  if (!gColors.MonoMode) SetColor(kNoticeText);
  for (const std::string& text : BuiltinList(BuiltinFile::FirstRunNotice)) {
    // PrintLine moves on to the next row; this only sets the left margin at column 7.
    Locate(CursorRow(), 7);
    PrintLine(text);
  }
  SetColor(kEmphasis);
  CenterText(CursorRow(), -1, "PRESS ANY KEY TO CONTINUE");
  Locate(CursorRow(), CursorColumn() + 1, 1);
  // Which key it was does not matter.
  GetKey();
  ShowDocumentation(DocMode::FirstRun);
}

}  // namespace wexa

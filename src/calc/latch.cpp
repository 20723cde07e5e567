#include "calc/latch.h"

#include <string>

#include "console/console.h"
#include "console/widgets.h"
#include "core/ascii.h"
#include "core/state.h"
#include "options/options_menu.h"
#include "print/current_figures.h"
#include "tables/choose_table.h"

namespace wexa {

LatchState gLatch;

namespace {

// One piece of a field's frame: the two corner codes around a run of one code.
std::string FramePiece(int corner, int run, int width) {
  std::string piece(1, char(corner));
  piece.append(static_cast<std::size_t>(width), char(run));
  piece.push_back(char(corner));
  return piece;
}

struct Frame {
  std::string top;
  std::string side;
  std::string bottom;
};

Frame FrameFor(bool latched, int width) {
  const int inner = width - 1;
  if (latched) return {FramePiece(219, 223, inner), std::string(1, char(219)), FramePiece(219, 220, inner)};
  const std::string side(1, char(179));
  if (gLatch.EditingAmount || gLatch.EditingBaseYear)
    return {FramePiece(209, 205, inner), side, FramePiece(216, 205, inner)};
  return {FramePiece(216, 205, inner), side, FramePiece(207, 205, inner)};
}

}  // namespace

void ToggleLatch() {
  const int keptRow = CursorRow();
  const int keptCol = CursorColumn();
  int r = 5;
  int c = 21;
  int w = 7;
  if (gLatch.EditingAmount) {
    c = 28;
    w = 17;
  } else if (!gLatch.EditingBaseYear) {
    r = 7;
  }

  Locate(25, 3, 0);
  SetColor(0, 7);
  const bool switchingOn = !gLatch.Latched;
  const Frame frame = FrameFor(switchingOn, w);
  if (switchingOn) {
    if (gLatch.EditingAmount) {
      ClearRow(11);
      ClearRow(12);
    }
    PrintText("<L=latch/UNLATCH>");
  } else {
    PrintText("<L=LATCH/unlatch>");
  }

  SetColor(gColors.Bright, gColors.Background);
  Locate(r - 1, c);
  PrintText(frame.top);
  Locate(r, c);
  PrintText(frame.side);
  Locate(r, c + w);
  PrintText(frame.side);
  Locate(r + 1, c);
  PrintText(frame.bottom);

  if (switchingOn) {
    const std::string help =
        gLatch.EditingAmount
            ? "<Home  End = $100 steps>   <PgUp  PgDn = $10 steps>   <&  & = $1 steps>"
            : "<& & = one year steps>   <PgUp  PgDn = ten year steps>";
    Locate(10, 41 - static_cast<int>(help.size() / 2));
    PrintUsing(help, {std::string(1, kDownArrow), std::string(1, kUpArrow)});
    gLatch.Latched = true;
  } else {
    ClearRow(10);
    gLatch.Latched = false;
  }

  Locate(keptRow, keptCol, 1);
  SetColor(gColors.FieldText, gColors.FieldBackground);
}

char FieldKeyChar(const KeyPress& key) {
  if (key.kind != kKeyOrdinary || key.text.size() != 1) return 0;
  return AsciiUpper(key.text[0]);
}

void RunUnlatched(void (*hotKey)()) {
  const bool wasLatched = gLatch.Latched;
  if (wasLatched) ToggleLatch();
  hotKey();
  if (wasLatched) ToggleLatch();
}

bool FieldHotKey(char key) {
  switch (key) {
    case 'O': {
      const bool wasLatched = gLatch.Latched;
      if (wasLatched) ToggleLatch();
      OptionsMenu();
      if (wasLatched && !gFlags.RedrawRequested) ToggleLatch();
      return true;
    }
    case 'P':
    case 'T':
      if (gFlags.HotKeysEnabled)
        RunUnlatched(key == 'P' ? PrintCurrentFigures : ChooseTable);
      else
        Chirp();
      return true;
    case 'L':
      ToggleLatch();
      return true;
    case 'U':
      if (gLatch.Latched) ToggleLatch();
      return true;
    case '\x1b':
      if (gLatch.Latched) ToggleLatch();
      gFlags.QuitRequested = true;
      return true;
    default:
      return false;
  }
}

void AcceptWithRelatch() {
  if (!gLatch.Latched) return;
  ToggleLatch();
  gLatch.RelatchPending = true;
}

}  // namespace wexa

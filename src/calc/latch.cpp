/*
 * Switches latch mode on and off for the field being edited and redraws its surroundings to match.
 * ToggleLatch finds the cell from the editing flags in gLatch, draws frame, key label and step
 * help, and flips Latched last; AcceptWithRelatch builds on it. The editing flags must be right
 * before either is called.
 */
#include "calc/latch.h"

#include <string>

#include "console/console.h"
#include "console/main_grid.h"
#include "console/widgets.h"
#include "core/glyphs.h"

namespace wexa {

LatchState gLatch;

namespace {

// One piece of a field's frame: the two corners around a run of one character.
std::string FramePiece(char corner, char run, int width) {
  std::string piece(1, corner);
  piece.append(static_cast<std::size_t>(width), run);
  piece.push_back(corner);
  return piece;
}

struct Frame {
  std::string top;
  std::string side;
  std::string bottom;
};

// The unlatched frame puts the grid's own lines back, and their joints depend on the row: the
// amount and the base year share the base row, while the compare year has the row beneath.
Frame FrameFor(bool latched, int width) {
  // With its two corners a piece is width + 1 characters long, from the left line to the column
  // where ToggleLatch draws the right side.
  const int inner = width - 1;
  if (latched) {
    return {FramePiece(kFullBlock, kUpperHalfBlock, inner), std::string(1, kFullBlock),
            FramePiece(kFullBlock, kLowerHalfBlock, inner)};
  }
  const std::string side(1, kBoxVertical);
  if (gLatch.EditingAmount || gLatch.EditingBaseYear) {
    return {FramePiece(kDoubleTopTee, kDoubleHorizontal, inner), side,
            FramePiece(kDoubleCross, kDoubleHorizontal, inner)};
  }
  return {FramePiece(kDoubleCross, kDoubleHorizontal, inner), side,
          FramePiece(kDoubleBottomTee, kDoubleHorizontal, inner)};
}

}  // namespace

void ToggleLatch() {
  const int keptRow = CursorRow();
  const int keptCol = CursorColumn();
  const GridColumn& column = gLatch.EditingAmount ? kAmountColumn : kYearColumn;
  const int r = gLatch.EditingAmount || gLatch.EditingBaseYear ? kBaseRow : kCompareRow;
  const int c = column.leftLine;
  const int w = column.Width();

  Locate(kBottomRow, 3, 0);
  SetColor(kReverseColors);
  const bool switchingOn = !gLatch.Latched;
  const Frame frame = FrameFor(switchingOn, w);
  if (switchingOn) {
    if (gLatch.EditingAmount) {
      ClearRow(kMessageRow);
      ClearRow(kSecondMessageRow);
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
    // One arrow replaces each &, so the pattern's length is the printed width: the year help's 54
    // characters start at column 14.
    Locate(kStepHelpRow, 41 - static_cast<int>(help.size() / 2));
    PrintUsing(help, {std::string(1, kDownArrow), std::string(1, kUpArrow)});
    gLatch.Latched = true;
  } else {
    ClearRow(kStepHelpRow);
    gLatch.Latched = false;
  }

  Locate(keptRow, keptCol, 1);
  SetColor(gColors.FieldText, gColors.FieldBackground);
}

void AcceptWithRelatch() {
  // ToggleLatch works both ways, so without this test Enter in an unlatched field would switch
  // latch mode on.
  if (!gLatch.Latched) return;
  ToggleLatch();
  gLatch.RelatchPending = true;
}

}  // namespace wexa

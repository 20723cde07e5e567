/*
 * Checks ScreenStack, which saves the live screen with its cursor and later brings it back, shows
 * it again, recolours it or drops it. The live screen is in gConsole, the saved ones with their
 * depth are in gScreenStack, and FreshStart resets the console before each test. Most tests draw
 * numbered screens that differ in text, colour and cursor, so that what comes back tells which one
 * was saved.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/screen_stack.h"
#include "console_fixture.h"

namespace wexa::test {
namespace {

using ScreenStackTest = ConsoleTest;

// Draws screen number n: its own text, colours and cursor.
void DrawNumbered(int n) {
  // The colour is set before the clear, so every cell of the screen carries foreground n on 1, not
  // only those of the text.
  SetColor(n, 1);
  ClearScreen();
  Locate(n + 1, n + 10);
  PrintText("screen " + std::to_string(n));
}

TEST_F(ScreenStackTest, NestedSavesComeBackInReverseOrderWithTheirCursors) {
  for (int n = 1; n <= 4; ++n) {
    DrawNumbered(n);
    // The cursor is hidden before the save, yet Restore must leave it visible, as checked below.
    Locate(kKeep, kKeep, 0);
    ScreenStack(ScreenCommand::Save);
    EXPECT_EQ(gScreenStack.StackDepth, n);
  }
  DrawNumbered(9);
  for (int n = 4; n >= 1; --n) {
    ScreenStack(ScreenCommand::Restore);
    EXPECT_EQ(gScreenStack.StackDepth, n - 1);
    EXPECT_EQ(Screen().Trimmed(n + 1), std::string(n + 9, ' ') + "screen " + std::to_string(n));
    EXPECT_EQ(Screen().Fg(1, 1), n);
    EXPECT_EQ(CursorRow(), n + 1);
    // The text starts in column n + 10 and has 8 characters, so the cursor was saved at n + 18.
    EXPECT_EQ(CursorColumn(), n + 18);
    EXPECT_TRUE(gConsole.CursorVisible);
  }
}

TEST_F(ScreenStackTest, AFifthSaveReplacesTheTopScreen) {
  for (int n = 1; n <= 5; ++n) {
    DrawNumbered(n);
    ScreenStack(ScreenCommand::Save);
  }
  // The stack has four places. The fifth save overwrites the fourth, so screen 4 is lost and
  // screen 3 lies below screen 5.
  EXPECT_EQ(gScreenStack.StackDepth, 4);
  ScreenStack(ScreenCommand::Restore);
  EXPECT_TRUE(Screen().Shows("screen 5"));
  ScreenStack(ScreenCommand::Restore);
  EXPECT_TRUE(Screen().Shows("screen 3"));
}

TEST_F(ScreenStackTest, BoilerplateShowsTheTopScreenAgainAndKeepsIt) {
  DrawNumbered(1);
  ScreenStack(ScreenCommand::Save);
  DrawNumbered(2);
  ScreenStack(ScreenCommand::Save);
  // The second pass shows that the first did not take the screen off the stack.
  for (int pass = 0; pass < 2; ++pass) {
    DrawNumbered(7);
    ScreenStack(ScreenCommand::BoilerPlate);
    EXPECT_TRUE(Screen().Shows("screen 2"));
    EXPECT_EQ(gScreenStack.StackDepth, 2);
  }
}

TEST_F(ScreenStackTest, ForgetBringsBackOnlyTheCursorAndItsCell) {
  DrawNumbered(1);
  Locate(3, 5, 0);
  ScreenStack(ScreenCommand::Save);
  DrawNumbered(2);
  ScreenStack(ScreenCommand::Forget);
  EXPECT_EQ(gScreenStack.StackDepth, 0);
  EXPECT_TRUE(Screen().Shows("screen 2"));
  // Only the cell under the saved cursor gets the attribute of screen 1 back, 1 + 16 = 17. Its
  // neighbour keeps the 18 of screen 2.
  EXPECT_EQ(Screen().Attr(3, 5), 1 + 16);
  EXPECT_EQ(Screen().Attr(3, 6), 2 + 16);
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 5);
  EXPECT_FALSE(gConsole.CursorVisible);
}

TEST_F(ScreenStackTest, AnEmptyStackUsesSlotZeroAndStaysEmpty) {
  DrawNumbered(1);
  ScreenStack(ScreenCommand::Save);
  ScreenStack(ScreenCommand::Forget);
  DrawNumbered(2);
  // Forget lowers the depth but leaves the image in slot zero, so a Restore on the empty stack
  // shows screen 1 and the depth stays at 0.
  ScreenStack(ScreenCommand::Restore);
  EXPECT_EQ(gScreenStack.StackDepth, 0);
  EXPECT_TRUE(Screen().Shows("screen 1"));
  ScreenStack(ScreenCommand::Forget);
  EXPECT_EQ(gScreenStack.StackDepth, 0);
}

TEST_F(ScreenStackTest, UnknownCommandsDoNothing) {
  for (int i = 0; i < 3; ++i) ScreenStack(ScreenCommand::Save);
  EXPECT_EQ(gScreenStack.StackDepth, 3);
  DrawNumbered(3);
  const auto before = gConsole.ScreenBuffer;
  // These values name no command; neither the depth nor a single byte of the screen may change.
  for (int value : {-1, 5, 99}) {
    ScreenStack(static_cast<ScreenCommand>(value));
    EXPECT_EQ(gScreenStack.StackDepth, 3) << value;
    EXPECT_EQ(gConsole.ScreenBuffer, before) << value;
  }
  ScreenStack(ScreenCommand::Forget);
  ScreenStack(ScreenCommand::Restore);
  EXPECT_EQ(gScreenStack.StackDepth, 1);
}

TEST_F(ScreenStackTest, RepaintRecoloursTheLiveScreenFromTheSavedAttributes) {
  // One recolouring: the old and new background, a cell's colours before it and those it must have
  // after.
  struct Case {
    int from, to;          // backgrounds
    int fg, bg;            // a cell's colours on the saved screen
    int wantFg, wantBg;    // after REPAINT
  };
  // Plain text is 7 on most backgrounds but 10 on green, so going from 1 to 2 turns 7 into 10 and
  // going from 2 to 0 turns 10 back into 7. A 14 is not plain text and stays 14.
  const Case cases[] = {
      {1, 4, 7, 1, 7, 4},     // plain text takes NormalText
      {1, 4, 14, 1, 14, 4},   // other foregrounds stay
      {1, 4, 0, 7, 0, 7},     // light grey cells keep their colours
      {1, 4, 10, 3, 7, 4},    // any background 0-6 moves to the new one
      {1, 2, 7, 1, 10, 2},    // green: plain text in light green
      {1, 2, 10, 1, 10, 2},
      {2, 0, 10, 2, 7, 0},
  };
  for (const Case& c : cases) {
    FreshStart();
    gColors.Background = c.from;
    SetColor(c.fg, c.bg);
    ClearScreen();
    PrintText("Hi");
    // Forget puts back the cell under the saved cursor, so with the cursor on column 2 the check
    // there shows that this cell also comes back in the new colours.
    Locate(1, 2);
    ScreenStack(ScreenCommand::Save);
    gColors.Background = c.to;
    ScreenStack(ScreenCommand::RePaint);
    EXPECT_EQ(gScreenStack.StackDepth, 1);
    ScreenStack(ScreenCommand::Forget);
    const Snapshot s = Screen();
    // A cell with text, the cursor's cell and a blank one at the far edge.
    for (int col : {1, 2, 80}) {
      EXPECT_EQ(s.Fg(1, col), c.wantFg) << c.from << "->" << c.to << " fg " << c.fg << " col " << col;
      EXPECT_EQ(s.Bg(1, col), c.wantBg) << c.from << "->" << c.to << " fg " << c.fg << " col " << col;
    }
    EXPECT_EQ(s.Text(1, 1, 3), "Hi ");
    EXPECT_EQ(CursorRow(), 1);
    EXPECT_EQ(CursorColumn(), 2);
  }
}

TEST_F(ScreenStackTest, RepaintLeavesBlinkingCellsAndTheSavedImageAlone) {
  gColors.Background = 1;
  SetColor(7, 1);
  ClearScreen();
  // The attribute of the first cell becomes 158: blinking 14 on 1.
  PokeScreen(1, 128 + 14 + 16);
  ScreenStack(ScreenCommand::Save);
  const auto saved = gScreenStack.SavedScreens[0];
  gColors.Background = 5;
  ScreenStack(ScreenCommand::RePaint);
  EXPECT_EQ(PeekScreen(1), 128 + 14 + 16);
  // The next cell does not blink and moves to background 5: 7 + 80 = 87.
  EXPECT_EQ(PeekScreen(3), 7 + 5 * 16);
  // The new colours go to the live screen only, so the saved image must equal the copy taken
  // before.
  EXPECT_EQ(gScreenStack.SavedScreens[0], saved);
  EXPECT_EQ(gColors.FieldBackground, 1);  // SetColors ran for the new background
}

}  // namespace
}  // namespace wexa::test

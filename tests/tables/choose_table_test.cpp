// The configuration screen: its two pages of format pictures, the moves of
// the selection, and what comes back after a table or Esc.
#include <gtest/gtest.h>

#include "console/screen_stack.h"
#include "console/widgets.h"
#include "tables/tables_fixture.h"

namespace wexa::test {
namespace {

// CP437 codes for the top left corner of a format's box: 222 is the half block of the selected
// one, 218 the thin corner of the others. The boxes start in columns 8 and 43.
constexpr int kHalfBlockLeft = 222;
constexpr int kCornerTopLeft = 218;

TEST(SelectionMoves, EveryKeyFromEveryFormat) {
  struct Case {
    const char* key;
    int scan;
    int to[6];  // the new selection from 0, 1, 2, 3, 4, 5
  };
  // Formats lie two to a row, even ones left and odd ones right, with 0 to 3 on page 1 and 4 and 5
  // on page 2. Left and Right stay within a pair; Up and Down move by 2 or stay put at the edge.
  // Home goes first to the top row of the same column and from there to format 0: 3 gives 1, then
  // 1 gives 0. PgDn acts as End does, while PgUp from 4 or 5 stops at 2 or 3.
  const Case cases[] = {
      {"Right", kScanRight, {1, 1, 3, 3, 5, 5}}, {"Left", kScanLeft, {0, 0, 2, 2, 4, 4}},
      {"Down", kScanDown, {2, 3, 4, 5, 4, 5}},   {"Up", kScanUp, {0, 1, 0, 1, 2, 3}},
      {"Home", kScanHome, {0, 0, 0, 1, 0, 1}},   {"End", kScanEnd, {4, 5, 4, 5, 5, 5}},
      {"PgDn", kScanPgDn, {4, 5, 4, 5, 5, 5}},   {"PgUp", kScanPgUp, {0, 0, 0, 1, 2, 3}},
      {"Ins", kScanIns, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    for (int from = 0; from < 6; ++from) {
      EXPECT_EQ(MoveSelection(from, c.scan), c.to[from]) << c.key << " from " << from;
    }
  }
}

TEST_F(TablesTest, FirstPageShowsFourFormatsAndTheFigures) {
  struct Case {
    int cents;
    const char* line;
  };
  const Case cases[] = {
      {10000, "Currently comparing 1990 dollars against $100.00 in 1940."},
      {123456, "Currently comparing 1990 dollars against $1,234.56 in 1940."},
      {100000000, "Currently comparing 1990 dollars against $1,000,000.00 in 1940."},
      {1, "Currently comparing 1990 dollars against $0.01 in 1940."},
  };
  for (const Case& c : cases) {
    SetFigures(1940, 1990, c.cents);
    // A terminal of its own for each amount keeps FindScreen from picking up the screen of an
    // earlier one.
    ScriptedTerminal fresh;
    AttachTerminal(&fresh);
    fresh.Press(keys::Esc);
    RunScript(ChooseTable);
    const Snapshot* shown = FindScreen(fresh.Waits(), "SELECT A CONFIGURATION.");
    ASSERT_NE(shown, nullptr);
    const Snapshot& s = *shown;
    // Half the length is taken off 40 to centre the line: the 57 characters with $100.00 leave 40
    // - 28 = 12 blanks before it.
    const std::string line = c.line;
    // Format 0 selected (its frame of half blocks), the figures centred on row 13.
    EXPECT_TRUE(SameScreen(R"(
            SELECT A CONFIGURATION.            (Page 1 of 2 pages.)
       ▐▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▌   ┌──────────────────────────────┐
       ▐            BASE YEARS        ▌   │          COMPARE YEARS       │
       ▐     ┌─────────────────────   ▌   │     ┌─────────────────────   │
       ▐  C  │                        ▌   │     │                        │
       ▐  O Y│                        ▌   │  B Y│                        │
       ▐  M E│       COMPARE          ▌   │  A E│       COMPARE          │
       ▐  P A│       DOLLARS          ▌   │  S A│       DOLLARS          │
       ▐  A R│                        ▌   │  E R│                        │
       ▐  R S│                        ▌   │    S│                        │
       ▐  E  │                        ▌   │     │                        │
       ▐▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▌   └──────────────────────────────┘
)" + std::string(40 - line.size() / 2, ' ') + line + R"(
       ┌──────────────────────────────┐   ┌──────────────────────────────┐
       │            BASE YEARS        │   │          COMPARE YEARS       │
       │     ┌─────────────────────   │   │     ┌─────────────────────   │
       │  C  │                        │   │     │                        │
       │  O Y│                        │   │  B Y│                        │
       │  M E│                        │   │  A E│                        │
       │  P A│     PERCENTAGES        │   │  S A│     PERCENTAGES        │
       │  A R│                        │   │  E R│                        │
       │  R S│                        │   │    S│                        │
       │  E  │                        │   │     │                        │
       └──────────────────────────────┘   └──────────────────────────────┘
  <↓ → ← ↑>  <PgDn PgUp>  <End Home>        <◄─┘=accept>        <Esc=WITHDRAW>
)",
                           s));
    EXPECT_EQ(s.Attr(1, 30), kReverse);
    // Index 40 is the blank after "against", and the stored text keeps that blank: " $100.00".
    EXPECT_EQ(gTableView.BaseAmountText, line.substr(40, line.find(" in ") - 40));
  }
}

TEST_F(TablesTest, SelectionMovesOverThePagesOnScreen) {
  Snapshot rightTwice, page2, backToPage1;
  // The selection goes 0, 1, 1, then 3 and 5 on page 2, then back through 3 to 1. Each Capture is
  // queued between keys and takes the screen as the keys before it left it.
  term.Press(keys::Right, 2);
  Capture(rightTwice).Press(keys::Down, 2);
  Capture(page2).Press(keys::Up, 2);
  Capture(backToPage1).Press(keys::Esc);
  RunScript(ChooseTable);

  EXPECT_EQ(rightTwice.Char(2, 43), kHalfBlockLeft) << "Right on format 1 keeps format 1";
  EXPECT_EQ(rightTwice.Char(2, 8), kCornerTopLeft) << "format 0 lost its highlight";

  EXPECT_EQ(page2.Text(1, 54, 1), "2");
  EXPECT_EQ(page2.Char(2, 43), kHalfBlockLeft) << "Down from format 3 reaches format 5";
  EXPECT_EQ(page2.Text(7, 20, 12), "  RATIOS    ");
  // Page 1 has DOLLARS at this place, so blanks show that nothing of the old page is left here.
  EXPECT_EQ(page2.Text(8, 55, 12), std::string(12, ' '));
  // Page 2 has one row of boxes, in rows 2 to 12; these rows held formats 2 and 3 on page 1.
  for (int row = 14; row <= 24; ++row) EXPECT_EQ(page2.Trimmed(row), "") << "row " << row;

  EXPECT_EQ(backToPage1.Text(1, 54, 1), "1");
  EXPECT_EQ(backToPage1.Char(2, 43), kHalfBlockLeft) << "Up, Up from format 5 is format 1";
  EXPECT_EQ(backToPage1.Text(20, 55, 12), "PERCENTAGES ") << "both rows of boxes drawn again";
  EXPECT_EQ(backToPage1.Char(14, 43), kCornerTopLeft);
}

TEST_F(TablesTest, LeavingATableShowsTheConfigurationScreenAsBefore) {
  Snapshot before, after;
  term.Press(keys::Down);
  Capture(before).Press(keys::Enter);
  term.Press(keys::Esc);
  Capture(after).Press(keys::Esc);
  ASSERT_TRUE(RunScript(ChooseTable));

  // Without this check the comparison of the two screens below would also pass if Enter had done
  // nothing.
  ASSERT_NE(FindScreen(term.Waits(), "COMPARE YEAR costs as a percentage of BASE YEAR costs."), nullptr)
      << "Enter on format 2 runs the percentages table";
  EXPECT_EQ(gTableView.TableFormat, 2);
  EXPECT_EQ(after.bytes, before.bytes);
  EXPECT_EQ(after.Char(14, 8), kHalfBlockLeft);
  EXPECT_TRUE(gTableView.Cells.Texts.empty()) << "the cells go with the table";
}

TEST_F(TablesTest, EscGivesTheCallersScreenBack) {
  SetColor(3, 1);
  ClearScreen();
  Locate(9, 30);
  PrintText("the caller's screen");
  Locate(13, 17, 1);
  const auto screen = gConsole.ScreenBuffer;
  // Right and PgDn lead to format 5, so Esc comes on page 2, after both pages have been drawn over
  // the caller's screen.
  term.Press(keys::Right).Press(keys::PgDn).Press(keys::Esc);
  ASSERT_TRUE(RunScript(ChooseTable));
  EXPECT_EQ(gConsole.ScreenBuffer, screen);
  EXPECT_EQ(CursorRow(), 13);
  EXPECT_EQ(CursorColumn(), 17);
  EXPECT_EQ(gScreenStack.StackDepth, 0);
}

TEST_F(TablesTest, WithoutAKeyboardTheScreenIsLeftAtOnce) {
  AttachTerminal(nullptr);
  // Called directly, as there are no keys to script: the call must come back by itself.
  ChooseTable();
  EXPECT_EQ(gScreenStack.StackDepth, 0);
}

}  // namespace
}  // namespace wexa::test

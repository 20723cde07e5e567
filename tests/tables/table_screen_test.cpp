// Generated tables on screen: layouts, headings, cells, the home position,
// and browsing.
#include <gtest/gtest.h>

#include <string>

#include "console/screen_stack.h"
#include "tables/tables_fixture.h"

namespace wexa::test {
namespace {

// Key presses are queued on a scripted terminal first, RunScript(ChooseTable) then plays them, and
// only afterwards are the recorded screens checked cell by cell. Screens come either from
// FindScreen, which picks the wait showing a given caption, or from snapshots taken by a callback
// placed between two keys. The figures a table is built from are shared state, so they have to be
// set before the script runs. In these scripts the first Esc leaves the table for the
// configuration screen and the last one ends the run.
const std::string kFrameA = "   ┌────────┬──────────────────────────────────────────────────────────────┐";
const std::string kFrameB = "  ┌─────────┬────────────────────────────────────────────────────────────────┐";
const std::string kFrameC = "┌────────┬─────────────────────────────────────────────────────────────────────┐";
// Has to stay below kFrameC: strings at namespace scope are initialised in the order they are
// defined within a file, and this one copies the other.
const std::string kFrameD = kFrameC;  // C and D differ below the top line
const char* kDollarCaption = "The value of each BASE year is set at $100.00.";
const char* kPercentCaption = "COMPARE YEAR costs as a percentage of BASE YEAR costs.";
const char* kRatioCaption = "COMPARE YEAR:BASE YEAR ratios";

// A blank on both sides makes a four-digit year six cells wide, which is why headings and row
// labels are read with a length of 6.
std::string Year(int y) { return std::string(" ").append(std::to_string(y)).append(" "); }

// One table and where its parts must appear, in screen rows and columns. The format number packs
// two choices: format / 2 is the kind (0 dollars, 1 percentages, 2 ratios), and an odd number puts
// compare years across and base years down. Format 5 is therefore ratios with base years down.
struct Example {
  const char* name;
  int format, base, compare, cents;
  std::string caption;
  // A reference, so it must be bound to one of the named frame strings, which outlive the
  // examples.
  const std::string& frame;
  int firstHeading, headings, headingCol, stride;  // headingCol: where " yyyy " starts
  int labelCol;
  // The home row is 7 when its year is 1990, as no later year can stand above it; the other
  // examples have it on row 15, eight years below the top.
  int homeRow, homeCol;
  // Padding is part of the expected text, so a value shifted by one cell fails as well as a wrong
  // one.
  const char* homeText;
  int axisLeftCol;
  const char* axisLeft;
  int axisRightCol;
  const char* axisRight;
};

TEST_F(TablesTest, ExamplesOfEveryKind) {
  const Example examples[] = {
      {"1940 against 1990: seven columns", 0, 1940, 1990, 10000, kDollarCaption, kFrameA, 1937, 7, 16, 9, 6, 7, 42,
       "952.38", 5, " COMPARE", 41, "BASE YEARS"},
      {"1900: five columns", 0, 1900, 1990, 10000, kDollarCaption, kFrameB, 1898, 5, 18, 13, 5, 7, 41, "  1,600.00",
       4, " COMPARE ", 42, "BASE YEARS"},
      {"no cents", 0, 1900, 1990, 10000000, "The value of each BASE year is set at $100,000.00.", kFrameC, 1898, 5,
       15, 14, 3, 7, 40, "  1,600,000", 2, " COMPARE", 41, "BASE YEARS"},
      {"compare years across", 1, 1940, 1990, 10000, kDollarCaption, kFrameB, 1986, 5, 18, 13, 5, 15, 67,
       "    952.38", 4, "  BASE  ", 41, "COMPARE YEARS"},
      {"compare years across, seven columns", 1, 1940, 1990, 100, "The value of each BASE year is set at $1.00.",
       kFrameA, 1984, 7, 16, 9, 6, 15, 69, "  9.52", 6, " BASE  ", 40, "COMPARE YEARS"},
      {"compare years across, no cents", 1, 1900, 1990, 10000000,
       "The value of each BASE year is set at $100,000.00.", kFrameC, 1986, 5, 15, 14, 3, 15, 68, "  1,600,000", 3,
       " BASE  ", 40, "COMPARE YEARS"},
      {"first year leftmost", 0, 1749, 1990, 10000, kDollarCaption, kFrameB, 1749, 5, 18, 13, 5, 7, 15,
       "  1,486.99", 4, " COMPARE ", 42, "BASE YEARS"},
      {"last year rightmost", 0, 1990, 1967, 10000, kDollarCaption, kFrameA, 1984, 7, 16, 9, 6, 15, 69, " 25.00",
       5, " COMPARE", 41, "BASE YEARS"},
      {"percentages", 2, 1967, 1990, 10000, kPercentCaption, kFrameD, 1964, 7, 13, 10, 3, 7, 41, " 400     ", 3,
       "COMPARE", 39, "  BASE YEARS"},
      {"percentages, base years down", 3, 1990, 1967, 10000, kPercentCaption, kFrameD, 1964, 7, 13, 10, 3, 7, 41,
       "  25.0   ", 3, " BASE", 39, "COMPARE YEARS"},
      {"ratios", 4, 1967, 1990, 10000, kRatioCaption, kFrameD, 1964, 7, 13, 10, 3, 7, 41, "4.00:1   ", 3, "COMPARE",
       39, "  BASE YEARS"},
      {"ratios, base years down", 5, 1990, 1967, 10000, kRatioCaption, kFrameD, 1964, 7, 13, 10, 3, 7, 41,
       "   1:4.00", 3, " BASE", 39, "COMPARE YEARS"},
      {"the same year twice", 2, 1967, 1967, 10000, kPercentCaption, kFrameD, 1964, 7, 13, 10, 3, 15, 41,
       "  self   ", 3, "COMPARE", 39, "  BASE YEARS"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.name);
    // State is reset and a new terminal attached for each example, so no selection carries over
    // and Waits() holds this example's screens alone.
    ResetTablesState();
    LoadIndexTable({});
    ScriptedTerminal t;
    AttachTerminal(&t);
    SetFigures(e.base, e.compare, e.cents);
    // Format 3, for instance, takes one Down and one Right before Enter.
    t.Press(keys::Down, e.format / 2);
    if (e.format % 2 == 1) t.Press(keys::Right);
    t.Press(keys::Enter).Press(keys::Esc).Press(keys::Esc);
    ASSERT_TRUE(RunScript(ChooseTable));
    const Snapshot* s = FindScreen(t.Waits(), e.caption);
    ASSERT_NE(s, nullptr);
    // The caption is centred on column 41: the 29 characters of the ratio caption start at 41 - 14
    // = 27.
    EXPECT_EQ(s->Text(2, 41 - static_cast<int>(e.caption.size()) / 2, static_cast<int>(e.caption.size())), e.caption);
    // size() counts bytes, and a box character takes several in UTF-8, so the whole row is read
    // and then cut to the frame's byte length. What follows the frame is not compared.
    EXPECT_EQ(s->Text(3, 1, 80).substr(0, e.frame.size()), e.frame);
    EXPECT_EQ(s->Text(4, e.axisLeftCol, static_cast<int>(std::string(e.axisLeft).size())), e.axisLeft);
    EXPECT_EQ(s->Text(4, e.axisRightCol, static_cast<int>(std::string(e.axisRight).size())), e.axisRight);
    int homeHeadingCol = 0;
    for (int k = 0; k < e.headings; ++k) {
      const int col = e.headingCol + k * e.stride;
      EXPECT_EQ(s->Text(5, col, 6), Year(e.firstHeading + k)) << "heading " << k;
      // The years across are base years in even formats and compare years in odd ones. With 1940
      // across from 1937, the match is k = 3, at column 16 + 3 * 9 = 43.
      if (e.firstHeading + k == (e.format % 2 == 0 ? e.base : e.compare)) homeHeadingCol = col;
    }
    const int homeRowYear = e.format % 2 == 0 ? e.compare : e.base;
    const std::string home = e.homeText;
    EXPECT_EQ(s->Text(e.homeRow, e.homeCol, static_cast<int>(home.size())), home);
    EXPECT_EQ(s->Attr(e.homeRow, e.homeCol), kReverse);
    // Only the home cell may be reversed, so a neighbour is checked too. It is normally the one to
    // the left; a home cell at column 15 is the first in its row, so the one to the right is used,
    // at 15 + 13 = 28.
    EXPECT_NE(s->Attr(e.homeRow, e.homeCol == 15 || e.homeCol == 12 || e.homeCol == 11 ? e.homeCol + e.stride
                                                                                       : e.homeCol - e.stride),
              kReverse)
        << "the next cell";
    EXPECT_EQ(s->Text(e.homeRow, e.labelCol, 6), Year(homeRowYear));
    EXPECT_EQ(s->Attr(e.homeRow, e.labelCol), kReverse);
    // Zero means that no heading matched the home year, and the attribute checks below would then
    // read a meaningless column.
    ASSERT_NE(homeHeadingCol, 0);
    EXPECT_EQ(s->Attr(5, homeHeadingCol), kReverse);
    // Compares against the first heading, or the second when the first is itself the home heading,
    // as with 1749 leftmost.
    EXPECT_NE(s->Attr(5, homeHeadingCol == e.headingCol ? homeHeadingCol + e.stride : e.headingCol), kReverse);
  }
}

TEST_F(TablesTest, YearsWithoutDataGiveBlankCells) {
  // Base 1782 (no data) across, compare years 1793 down to 1776.
  SetFigures(1782, 1785, 10000);
  OpenFormat(0).Press(keys::Esc).Press(keys::Esc);
  ASSERT_TRUE(RunScript(ChooseTable));
  const Snapshot* s = FindScreen(term.Waits(), kDollarCaption);
  ASSERT_NE(s, nullptr);
  // The cell positions below hold for this layout alone, so a different one ends the test here.
  ASSERT_EQ(s->Text(5, 18, 6), Year(1780)) << "layout B, columns 1780 to 1784";
  const std::string blank(10, ' ');
  // Row 7 holds 1793 and each row down is a year earlier, which puts 1776 on row 24. Cells are 10
  // wide and 13 apart, with k = 0 for 1780.
  auto cell = [s](int year, int k) { return s->Text(7 + 1793 - year, 15 + 13 * k, 10); };
  for (int year = 1793; year >= 1776; --year) {
    for (int k = 2; k <= 4; ++k) {  // 1782, 1783 and 1784 have no data
      // A year set against itself reads "self" even without data; every other cell in these
      // columns is blank.
      EXPECT_EQ(cell(year, k), year == 1780 + k ? "   self   " : blank) << year << " in column " << 1780 + k;
    }
  }
  // The reverse case: 1780 and 1781 across do have data, but the compare year on the row has none.
  for (int year : {1792, 1788, 1784, 1783, 1782}) {
    EXPECT_EQ(cell(year, 0), blank) << year;
    EXPECT_EQ(cell(year, 1), blank) << year;
  }
  EXPECT_EQ(cell(1785, 0), "     40.90") << "36.4 / 89.0 of $100";
  EXPECT_EQ(cell(1789, 1), "     39.81") << "34.0 / 85.4 of $100";
  // Compare year 1785 is on row 7 + 8 = 15 and base 1782 is k = 2, at column 15 + 26 = 41.
  EXPECT_EQ(s->Attr(15, 41), kReverse) << "a blank home cell is still marked";
}

// Eighteen years show at once, on rows 7 to 24, so the top year can range from 1990 down to 1766,
// where 1749 is on the last row. PgUp and PgDn move ten years, and moves past either end stop
// there.
TEST_F(TablesTest, BrowseKeysStayWithinTheTable) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int top;  // the year on row 7
  };
  const Case cases[] = {
      {"home position at the latest year", {}, 1990},
      {"Home", {keys::Home}, 1990},
      {"Up at the latest year", {keys::Up}, 1990},
      {"PgUp at the latest year", {keys::PgUp}, 1990},
      {"Down", {keys::Down}, 1989},
      {"PgDn", {keys::PgDn}, 1980},
      {"PgDn, Up", {keys::PgDn, keys::Up}, 1981},
      {"End", {keys::End}, 1766},
      {"End, Down", {keys::End, keys::Down}, 1766},
      {"End, PgDn", {keys::End, keys::PgDn}, 1766},
      {"End, PgUp", {keys::End, keys::PgUp}, 1776},
      {"End, Home", {keys::End, keys::Home}, 1990},
      {"other keys", {keys::Left, keys::Right, keys::Tab, "x"}, 1990},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTablesState();
    LoadIndexTable({});
    ScriptedTerminal t;
    AttachTerminal(&t);
    Snapshot shown;
    t.Press(keys::Enter);
    for (const std::string& k : c.keys) t.Press(k);
    // The callback runs when the script reaches it, after the browse keys and before Esc closes
    // the table.
    t.Then([&] { shown = t.Current(); }).Press(keys::Esc).Press(keys::Esc);
    ASSERT_TRUE(RunScript(ChooseTable));
    EXPECT_EQ(shown.Text(7, 6, 6), Year(c.top));
    // Checking the bottom row as well shows that the whole window moved, not just its first line.
    EXPECT_EQ(shown.Text(24, 6, 6), Year(c.top - 17));
  }
}

TEST_F(TablesTest, BackspaceBringsTheHomeScreenBackAsFirstDrawn) {
  SetFigures(1940, 1960, 10000);
  // Capture keeps references to these, so they must live until RunScript has returned.
  Snapshot home, scrolled, back;
  term.Press(keys::Enter);
  // The top year starts at 1968; three PgUp presses would take it to 1998, so it stops at 1990.
  // Row 24 is then 1973, which leaves 1960 below the window.
  Capture(home).Press(keys::PgUp, 3);
  Capture(scrolled).Press(keys::Backspace);
  Capture(back).Press(keys::Esc).Press(keys::Esc);
  ASSERT_TRUE(RunScript(ChooseTable));

  EXPECT_EQ(home.Text(15, 6, 6), Year(1960)) << "the home row on row 15";
  EXPECT_EQ(home.Attr(5, 43), kReverse);
  EXPECT_EQ(scrolled.Text(7, 6, 6), Year(1990));
  EXPECT_NE(scrolled.Attr(5, 43), kReverse) << "the home row is out of view";
  EXPECT_EQ(scrolled.Text(5, 43, 6), Year(1940));
  // Compares the complete stored screens, so any leftover from scrolling fails the test, not just
  // a wrong year or highlight.
  EXPECT_EQ(back.bytes, home.bytes);
}

TEST_F(TablesTest, GenerationPausesRunOnTheClock) {
  Snapshot beforeDollars, beforePercents;
  // Each capture sits directly before Enter, so the time from it to the table's own wait covers
  // generation and nothing else.
  Capture(beforeDollars).Press(keys::Enter).Press(keys::Esc);
  // One Down reaches percentages only if the selection is still on dollars after returning from
  // the first table.
  term.Press(keys::Down);
  Capture(beforePercents).Press(keys::Enter).Press(keys::Esc).Press(keys::Esc);
  ASSERT_TRUE(RunScript(ChooseTable));
  const Snapshot* dollars = FindScreen(term.Waits(), kDollarCaption);
  const Snapshot* percents = FindScreen(term.Waits(), kPercentCaption);
  ASSERT_NE(dollars, nullptr);
  ASSERT_NE(percents, nullptr);
  EXPECT_NEAR(dollars->time - beforeDollars.time, 0.2 + 0.3 + 0.4, 0.01);
  EXPECT_NEAR(percents->time - beforePercents.time, 0.25, 0.01) << "one pause, after computing";
  EXPECT_FALSE(dollars->Shows("FIGURIN'")) << "the progress line is gone";
  EXPECT_FALSE(percents->Shows("MEDITATIN'"));
}

}  // namespace
}  // namespace wexa::test

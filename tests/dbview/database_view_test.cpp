/*
 * Checks the paged view of the index table: the texts and colours of its pages, paging with Enter,
 * the print question and what is left behind on leaving. Each test queues all its keys on term,
 * calls RunView, and then looks through term.Waits(), which holds the screen at each wait for a
 * key, in order. A page is found there by its label in row 4. Pages hold 65 years, so the page
 * count follows the last year of the table, which has to be loaded before the view runs.
 */
#include <string>
#include <vector>

#include "support/config_image.h"
#include "console/screen_stack.h"
#include "dbview/dbview_fixture.h"
#include "persist/config.h"
#include "support/build_version.h"

namespace wexa::test {
namespace {

// Attributes are foreground + 16 * background, so 14 on 1 is 30.
constexpr int kHighlightOnBlue = 14 + 16 * 1;
constexpr int kWhiteOnBlue = 15 + 16 * 1;
constexpr int kBlackOnGrey = 0 + 16 * 7;
// As wide as an entry: four digits of the year and eight columns for the index.
const std::string kBlankEntry(12, ' ');

// Where an entry of the page starting with `firstYear` stands.
struct Cell {
  int row, col;
};
// Entries run down 13 rows and then on to the next of five columns, 15 cells apart. 1967 on the
// page from 1944 is position 23: row 23 % 13 + 6 = 16, column 23 / 13 * 15 + 5 = 20. The year must
// not lie before firstYear.
Cell EntryCell(int year, int firstYear) {
  const int pos = year - firstYear;
  return {pos % 13 + 6, pos / 13 * 15 + 5};
}

TEST_F(DbviewTest, FirstPageShowsItsFrameTextsAndEntries) {
  // Esc is the only key, so the view shows page 1, waits once and leaves.
  term.Press(keys::Esc);
  RunView();
  const Snapshot* s = FindScreen(term.Waits(), PageLabel(1), kOnPageLabel);
  // FindScreen gives a pointer into the recorded waits; the checks below follow it, so the test
  // has to stop here when there is none.
  ASSERT_TRUE(s);

  EXPECT_TRUE(SameScreen(std::string(22, ' ') + kBuildTitle + R"(


    YEAR   INDEX                  WEXA DATABASE                  Page 1 of 4.
  ╔══════════════╦══════════════╦══════════════╦══════════════╦══════════════╗
  ║ 1749    26.9 ║ 1762    34.4 ║ 1775    29.7 ║ 1788     0.0 ║ 1801    50.0 ║
  ║ 1750    23.7 ║ 1763    31.2 ║ 1776    34.0 ║ 1789    34.0 ║ 1802    43.0 ║
  ║ 1751    25.7 ║ 1764    29.3 ║ 1777    48.6 ║ 1790    35.6 ║ 1803    45.0 ║
  ║ 1752    26.1 ║ 1765    28.5 ║ 1778    55.3 ║ 1791    33.6 ║ 1804    45.0 ║
  ║ 1753    25.7 ║ 1766    28.9 ║ 1779    89.3 ║ 1792     0.0 ║ 1805    45.0 ║
  ║ 1754    25.7 ║ 1767    30.4 ║ 1780    89.0 ║ 1793    40.3 ║ 1806    47.0 ║
  ║ 1755    26.1 ║ 1768    29.3 ║ 1781    85.4 ║ 1794    42.7 ║ 1807    44.0 ║
  ║ 1756    26.1 ║ 1769    30.4 ║ 1782     0.0 ║ 1795    51.8 ║ 1808    48.0 ║
  ║ 1757    25.7 ║ 1770    30.4 ║ 1783     0.0 ║ 1796    57.7 ║ 1809    47.0 ║
  ║ 1758    27.7 ║ 1771    31.2 ║ 1784     0.0 ║ 1797    51.8 ║ 1810    47.0 ║
  ║ 1759    31.2 ║ 1772    35.2 ║ 1785    36.4 ║ 1798    48.2 ║ 1811    50.0 ║
  ║ 1760    31.2 ║ 1773    33.2 ║ 1786    35.6 ║ 1799    49.8 ║ 1812    51.0 ║
  ║ 1761    30.4 ║ 1774    30.0 ║ 1787    35.6 ║ 1800    51.0 ║ 1813    58.0 ║
  ╚══════════════╩══════════════╩══════════════╩══════════════╩══════════════╝
                     Basis: 1967 Consumer Price Index = 100.
  French and Indian War 1754-63.  Townshend Acts 1767.  Boston Tea Party 1773.
  Declaration of Independence 1776.  American Revolution 1775-81.  War of 1812.

               Free to use and to share.  No warranty of any kind.
  <◄─┘=more>                      <P=Printout>                      <Esc=EXIT>
)",
                         *s));
  // The heading and the entries highlighted; frame, basis line and events plain.
  EXPECT_TRUE(SameColours(R"(



                                  hhhhhhhhhhhhh

    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh
    hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh   hhhhhhhhhhhh






 kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)",
                          *s, {{' ', 7 + 16 * 1}, {'h', kHighlightOnBlue}, {'k', kBlackOnGrey}}));
  EXPECT_FALSE(s->cursorVisible);
}

// The last page holds 1944 to LastYear: 242 years without a configuration
// file, 253 (up to 2001, no data after 1990) with one.
TEST_F(DbviewTest, LastPageEndsWithTheLastYearOfTheTable) {
  // Starts at 1983, so the text of a year is element year - 1983.
  const std::vector<std::string> known = {"1983   298.4", "1984   311.1", "1985   322.2", "1986   328.4",
                                          "1987   340.4", "1988   354.3", "1989   371.3", "1990   400.0"};
  for (const int lastYear : {1990, 2001}) {
    SCOPED_TRACE(lastYear);
    StartAgain();
    if (lastYear == 2001) {
      // The indices stored in a configuration file take the table on to 2001, but those after 1990
      // are 0 in this one.
      const std::vector<std::uint8_t> file = ConfigFileBytes(1940, 1990, 10000);
      LoadIndexTable(StoredIndices(file));
    }
    ASSERT_EQ(gIndexDb.IndexTable.size(), std::size_t(lastYear - 1749 + 1));
    // Three Enters lead from page 1 to page 4.
    term.Press(keys::Enter, 3).Press(keys::Esc);
    RunView();
    const Snapshot* s = FindScreen(term.Waits(), PageLabel(4), kOnPageLabel);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Text(EntryCell(1944, 1944).row, 5, 12), "1944    52.7");
    // 1944 + 64 = 2008 is the last position of the page.
    for (int year = 1983; year <= 2008; ++year) {
      const Cell c = EntryCell(year, 1944);
      // There are three kinds of position: a year with an index, a year in the table without data,
      // which shows 0.0, and a position past the table, which stays blank.
      const std::string expected = year <= 1990       ? known[year - 1983]
                                   : year <= lastYear ? std::to_string(year) + "     0.0"
                                                      : kBlankEntry;
      EXPECT_EQ(s->Text(c.row, c.col, 12), expected) << year;
    }
  }
}

// 1967 and the basis line stand out on the page holding 1967 only.
TEST_F(DbviewTest, BasisYearAndLineInTheirOwnColoursOnPageFour) {
  struct Case {
    bool mono;
    int attr;
  };
  // Without colours the emphasis is black on grey, the same attribute as the key help row.
  for (const Case& c : {Case{false, kWhiteOnBlue}, Case{true, kBlackOnGrey}}) {
    SCOPED_TRACE(c.mono);
    StartAgain();
    gColors.MonoMode = c.mono;
    term.Press(keys::Enter, 4).Press(keys::Esc);
    RunView();
    const Snapshot* page4 = FindScreen(term.Waits(), PageLabel(4), kOnPageLabel);
    // Page 1 was also shown at the start, so the search begins at page 4 to find the second
    // showing. That is the one which could have kept the emphasis.
    const Snapshot* page1 = FindScreen(term.Waits(), PageLabel(1), {.row = 4, .col = 66, .from = page4});
    ASSERT_TRUE(page4 && page1);
    const Cell y1967 = EntryCell(1967, 1944);
    EXPECT_EQ(page4->Text(y1967.row, y1967.col, 12), "1967   100.0");
    EXPECT_EQ(page4->Attr(y1967.row, y1967.col), c.attr);
    EXPECT_EQ(page4->Attr(y1967.row + 1, y1967.col), kHighlightOnBlue) << "1968 is an ordinary entry";
    // Columns 21 and 61 are the blanks on either side of the text, so the emphasis covers the line
    // with a margin.
    EXPECT_EQ(page4->Attr(20, 21), c.attr);
    EXPECT_EQ(page4->Attr(20, 61), c.attr);
    EXPECT_EQ(page1->Attr(20, 21), 7 + 16 * 1) << "page 1 after page 4 shows the basis line plain";
  }
}

TEST_F(DbviewTest, EnterPagesOnAndAfterPageFourShowsPageOne) {
  term.Press(keys::Enter, 4).Press(keys::Esc);
  RunView();
  std::vector<std::string> pages;
  // The label and the year of the first entry together show that the number and the contents
  // change in step. The first years lie 65 apart: 1749, 1814, 1879, 1944.
  for (const Snapshot& s : term.Waits()) pages.push_back(s.Text(4, 66, 12) + " " + s.Text(6, 5, 4));
  EXPECT_EQ(pages, (std::vector<std::string>{"Page 1 of 4. 1749", "Page 2 of 4. 1814", "Page 3 of 4. 1879",
                                             "Page 4 of 4. 1944", "Page 1 of 4. 1749"}));
  const Snapshot* page2 = FindScreen(term.Waits(), PageLabel(2), kOnPageLabel);
  ASSERT_TRUE(page2);
  EXPECT_EQ(page2->Trimmed(22), "  Second Bank of the United States chartered 1816.  Black Friday Sept 24, 1869.");
  const Snapshot* page3 = FindScreen(term.Waits(), PageLabel(3), kOnPageLabel);
  ASSERT_TRUE(page3);
  EXPECT_EQ(page3->Trimmed(21), "        Spanish-American War 1898-99.   The war-to-end-all-wars 1914-18.");
}

// Years past 2008 open a fifth page, 2009 to 2073: the years up to the
// table's last with their indices, blank positions after it, and two event
// lines of its own under the frame the other pages show.
TEST_F(DbviewTest, FifthPageHoldsTheYearsAfter2008) {
  LoadTableTo(2025);
  term.Press(keys::Enter, 4).Press(keys::Esc);
  RunView();
  // The second argument is the page count, which now also appears in the label of page 1.
  const Snapshot* page1 = FindScreen(term.Waits(), PageLabel(1, 5), kOnPageLabel);
  const Snapshot* page5 = FindScreen(term.Waits(), PageLabel(5, 5), kOnPageLabel);
  ASSERT_TRUE(page1 && page5);

  EXPECT_EQ(page5->Text(4, 66, 12), "Page 5 of 5.");
  EXPECT_EQ(page5->Fg(4, 66), 7);
  // 2009 + 64 = 2073. 2025 is position 16, row 9 of the second column, and the blanks start right
  // below it.
  for (int year = 2009; year <= 2073; ++year) {
    const Cell c = EntryCell(year, 2009);
    EXPECT_EQ(page5->Text(c.row, c.col, 12), year <= 2025 ? EntryText(year, PublishedAfter2001(year)) : kBlankEntry)
        << year;
    // Blank positions carry the entry colour too.
    EXPECT_EQ(page5->Attr(c.row, c.col), kHighlightOnBlue) << year;
  }
  EXPECT_EQ(page5->Trimmed(21), "  Great Recession ends 2009.  Dodd-Frank Act 2010.  Oil price collapse 2014-16.");
  EXPECT_EQ(page5->Trimmed(22), "  COVID-19 pandemic 2020-23.  War in Ukraine 2022-.  Inflation tops 9% in 2022.");
  EXPECT_EQ(page5->Attr(21, 3), 7 + 16 * 1);
  // Title, headings, frame, basis line, notice and key help as on page 1.
  for (const int row : {1, 2, 3, 5, 19, 20, 23, 24, 25}) EXPECT_EQ(page5->Row(row), page1->Row(row)) << row;
  for (int row = 5; row <= 19; ++row) {
    // Columns 3, 18, 33, 48, 63 and 78 are the six upright lines of the frame.
    for (int col = 3; col <= 78; col += 15) EXPECT_EQ(page5->Attr(row, col), page1->Attr(row, col)) << row;
  }
  EXPECT_EQ(page5->Attr(20, 21), 7 + 16 * 1) << "the basis line plain";
}

// The page count follows the table: every page in turn and then page 1
// again, the last page ending with the table's last year, and the print
// choice naming the count.
TEST_F(DbviewTest, PageCountFollowsTheLastYearOfTheTable) {
  struct Case {
    int lastYear;
    int pages;
    const char* printChoice;
  };
  // Page 4 ends with 2008 and page 5 with 2073, so the cases stand on both sides of each step. SIX
  // is one letter shorter, and an extra blank after its choice keeps the next one in its column.
  const Case cases[] = {
      {1990, 4, " <A=print ALL FOUR INDEX PAGES>    <T=print THIS PAGE ONLY>    <Esc=WITHDRAW>"},
      {2001, 4, " <A=print ALL FOUR INDEX PAGES>    <T=print THIS PAGE ONLY>    <Esc=WITHDRAW>"},
      {2008, 4, " <A=print ALL FOUR INDEX PAGES>    <T=print THIS PAGE ONLY>    <Esc=WITHDRAW>"},
      {2009, 5, " <A=print ALL FIVE INDEX PAGES>    <T=print THIS PAGE ONLY>    <Esc=WITHDRAW>"},
      {2025, 5, " <A=print ALL FIVE INDEX PAGES>    <T=print THIS PAGE ONLY>    <Esc=WITHDRAW>"},
      {2073, 5, " <A=print ALL FIVE INDEX PAGES>    <T=print THIS PAGE ONLY>    <Esc=WITHDRAW>"},
      {2074, 6, " <A=print ALL SIX INDEX PAGES>     <T=print THIS PAGE ONLY>    <Esc=WITHDRAW>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastYear);
    // The waits are counted from zero below, so each case needs a new start.
    StartAgain();
    LoadTableTo(c.lastYear);
    // As many Enters as pages lead round to page 1 again. There p opens the print question, the
    // first Esc withdraws it and the second leaves the view.
    term.Press(keys::Enter, c.pages).Type("p").Press(keys::Esc).Press(keys::Esc);
    EXPECT_TRUE(RunView());

    std::vector<std::string> expected;
    for (int page = 1; page <= c.pages; ++page) expected.push_back(PageLabel(page, c.pages));
    expected.insert(expected.end(), 3, PageLabel(1, c.pages));  // page 1 again, the question, withdrawn
    EXPECT_EQ(PagesShown(), expected);

    // Waits 0 to pages - 1 are the pages in turn, so this is the last page.
    const Snapshot& last = term.Waits()[std::size_t(c.pages - 1)];
    const int lastPageStart = 1749 + 65 * (c.pages - 1);
    const Cell end = EntryCell(c.lastYear, lastPageStart);
    EXPECT_EQ(last.Text(end.row, end.col, 4), std::to_string(c.lastYear));
    // Offset 64 is the last position of a page. Tables that end there, as with 2008 and 2073, have
    // no position after it to look at.
    if (c.lastYear - lastPageStart < 64) {
      const Cell after = EntryCell(c.lastYear + 1, lastPageStart);
      EXPECT_EQ(last.Text(after.row, after.col, 12), kBlankEntry);
    }
    // Wait number pages is page 1 shown again, and the one after it is the question.
    EXPECT_EQ(term.Waits()[std::size_t(c.pages + 1)].Text(25, 2, 77), c.printChoice);
  }
}

TEST_F(DbviewTest, EscGivesBackTheScreenAndCursorAsTheyWere) {
  // Colours, text and cursor position are unlike those of the view, so that a screen which is not
  // given back would differ.
  SetColor(3, 5);
  ClearScreen();
  Locate(12, 34, 1);
  PrintText("the menu");
  const auto before = gConsole.ScreenBuffer;
  const int row = CursorRow(), col = CursorColumn();
  term.Press(keys::Enter).Press(keys::Esc);
  EXPECT_TRUE(RunView());
  EXPECT_EQ(gConsole.ScreenBuffer, before);
  EXPECT_EQ(CursorRow(), row);
  EXPECT_EQ(CursorColumn(), col);
  // The screen saved on the way in has been taken off the stack again; a depth above 0 would mean
  // that it was left there.
  EXPECT_EQ(gScreenStack.StackDepth, 0);
  // The colour is not given back with the screen: the view leaves Bright current, so a caller with
  // other needs has to set its own.
  EXPECT_EQ(gConsole.Foreground, gColors.Bright);
}

// P, then keys that are no answer, then Esc: nothing printed, the page as it was.
TEST_F(DbviewTest, PrintQuestionWithdrawnLeavesThePageAsItWas) {
  // Enter turns to page 2 and p asks. Then x, Q and Down are no answer, the first Esc withdraws
  // and the second leaves.
  term.Press(keys::Enter).Type("pxQ").Press(keys::Down).Press(keys::Esc).Press(keys::Esc);
  EXPECT_TRUE(RunView());
  const std::vector<Snapshot>& waits = term.Waits();
  const Snapshot* page2 = FindScreen(term.Waits(), PageLabel(2), kOnPageLabel);
  ASSERT_TRUE(page2);
  const std::string choices = " <A=print ALL FOUR INDEX PAGES>    <T=print THIS PAGE ONLY>    <Esc=WITHDRAW>";
  int asked = 0;
  for (const Snapshot& s : waits) {
    if (s.Text(25, 2, 77) != choices) continue;
    // Four waits show the question: the one after p and one after each of the three keys that do
    // not answer it.
    ++asked;
    // The notice in row 24 is cleared while the question stands; the comparison of whole screens
    // below shows that it comes back.
    EXPECT_EQ(s.Trimmed(24), "");
  }
  EXPECT_EQ(asked, 4) << "x, Q and Down leave the question open";
  // The last wait comes after the withdrawal and before the Esc that leaves. Comparing bytes
  // covers characters and colours in one go.
  EXPECT_EQ(waits.back().bytes, page2->bytes);
  EXPECT_FALSE(Exists("LPT1"));
  EXPECT_FALSE(gDbview.PrintAllPages);
}

}  // namespace
}  // namespace wexa::test

// The tables over the years WEXA.IDX adds: every format reaches 2025, and
// browsing, the markers and the page count of a print run end there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/published_later.h"
#include "support/screens.h"
#include "tables/tables_fixture.h"

namespace wexa::test {
namespace {

// The published averages 1990-2001 as WEXA.CFG holds them after P, in tenths.
const std::vector<std::int32_t> kStored = {3913, 4078, 4201, 4326, 4437, 4563, 4698, 4805, 4880, 4988, 5156, 5302};

std::string Year(int y) { return " " + std::to_string(y) + " "; }

// Lets one test run several tables: the fixture's set-up runs once a test, so Fresh puts back the
// state, the index years and the figures for each pass of a loop.
class LaterYearsTableTest : public TablesTest {
 protected:
  // A fresh table run on the years to 2025 and the figures 1950, 2025, $100.00.
  ScriptedTerminal& Fresh() {
    ResetTablesState();
    LoadIndexTable(kStored, PublishedLaterTenths());
    SetFigures(1950, 2025, 10000);
    run_ = ScriptedTerminal();
    AttachTerminal(&run_);
    return run_;
  }

  // A member, since Fresh returns a reference to it and leaves the console attached to it.
  ScriptedTerminal run_;
};

TEST_F(LaterYearsTableTest, EveryFormatHasItsHomeAt2025) {
  struct Case {
    int format;
    int row, col;  // of the home cell
    // All six cells show the same quotient of the 2025 and 1950 indices, about 13.3689: $100.00
    // becomes 1,336.89, or 1337 percent, or 13.4:1.
    std::string cell;
  };
  // Compare years down the side: 2025 on the top row; across: the last column.
  const Case cases[] = {
      {0, 7, 41, "  1,336.89"}, {1, 15, 67, "  1,336.89"}, {2, 7, 41, "1337     "},
      {3, 15, 71, "1337     "},   {4, 7, 41, "13.4:1   "},   {5, 15, 71, "13.4:1   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    ScriptedTerminal& t = Fresh();
    // Half the format number in Downs reaches its row, and an odd one needs Right as well: format
    // 5 is reached through 0, 2 and 4.
    t.Press(keys::Down, c.format / 2);
    if (c.format % 2 == 1) t.Press(keys::Right);
    Snapshot home;
    // Enter opens the table, the first Esc leaves it and the second leaves the configuration
    // screen.
    t.Press(keys::Enter).Then([&] { home = t.Current(); }).Press(keys::Esc).Press(keys::Esc);
    ASSERT_TRUE(RunScript(ChooseTable));
    EXPECT_EQ(home.Text(c.row, c.col, static_cast<int>(c.cell.size())), c.cell);
    EXPECT_EQ(home.Attr(c.row, c.col), kReverse);
  }
}

TEST_F(LaterYearsTableTest, BrowsingRunsFrom1749To2025) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int top;
  };
  // End stops with 1766 on top, since the 18 rows then end at 1749. PgDn goes down ten years here,
  // so eight stay in view.
  const Case cases[] = {
      {"home", {}, 2025},        {"Up at the top", {keys::Up}, 2025}, {"End", {keys::End}, 1766},
      {"End, Home", {keys::End, keys::Home}, 2025}, {"PgDn", {keys::PgDn}, 2015},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedTerminal& t = Fresh();
    Snapshot shown;
    t.Press(keys::Enter);
    for (const std::string& k : c.keys) t.Press(k);
    t.Then([&] { shown = t.Current(); }).Press(keys::Esc).Press(keys::Esc);
    ASSERT_TRUE(RunScript(ChooseTable));
    EXPECT_EQ(shown.Text(7, 5, 6), Year(c.top));
    EXPECT_EQ(shown.Text(24, 5, 6), Year(c.top - 17));
  }
}

TEST_F(LaterYearsTableTest, MarkersAndThePrintRunEndAt2025) {
  struct Case {
    std::vector<std::string> keys;
    const char* range;
    const char* pages;
  };
  // Marking starts with 2021 and 2012. Home lifts the high marker to 2025, and after Tab two PgDn
  // of 17 years take the low one to 1995 and 1978: 48 years, a full page, and one year more needs
  // a second. In the fourth case the first Home puts the low marker at 2020, just under 2021, and
  // the next one lifts the pair to 2025 and 2024.
  const Case cases[] = {
      {{}, "Preparing to print data for compare years 2012 to 2021, inclusive.", "The printout will be one page long."},
      {{keys::Home, keys::Tab, keys::PgDn, keys::PgDn},
       "Preparing to print data for compare years 1978 to 2025, inclusive.", "The printout will be one page long."},
      {{keys::Home, keys::Tab, keys::PgDn, keys::PgDn, keys::Down},
       "Preparing to print data for compare years 1977 to 2025, inclusive.", "The printout will be 2 pages long."},
      {{keys::Tab, keys::Home, keys::Home}, "Preparing to print data for compare years 2024 to 2025, inclusive.",
       "The printout will be one page long."},
      {{keys::Home, keys::Tab, keys::End}, "Preparing to print data for compare years 1749 to 2025, inclusive.",
       "The printout will be 6 pages long."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    ScriptedTerminal& t = Fresh();
    t.Press(keys::Enter).Press("P");
    Snapshot marking;
    t.Then([&] { marking = t.Current(); });
    for (const std::string& k : c.keys) t.Press(k);
    t.Press(keys::Enter).Type("n").Press(keys::Esc).Press(keys::Esc);
    ASSERT_TRUE(RunScript(ChooseTable));
    EXPECT_EQ(marking.Text(11, 5, 6), "►2021◄") << "ten years in view below 2025";
    const Snapshot* question = FindScreen(t.Waits(), "Is printer LPT1 ready? (Y/n): Y");
    ASSERT_TRUE(question) << "the printout did not start";
    // Trimmed keeps the blanks on the left, so the centring is cut off before comparing.
    EXPECT_EQ(question->Trimmed(22).substr(question->Trimmed(22).find_first_not_of(' ')), c.range);
    EXPECT_EQ(question->Trimmed(23).substr(question->Trimmed(23).find_first_not_of(' ')), c.pages);
  }
}

}  // namespace
}  // namespace wexa::test

// The print-range markers: their moves, how they show, and the print run
// they lead to.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/screen_stack.h"
#include "support/build_version.h"
#include "tables/table_markers.h"
#include "tables/tables_fixture.h"

namespace wexa::test {
namespace {

// Not a scan code: in the cases it selects SwitchMarker in place of MoveMarkers.
constexpr int kTab = -1;

TEST_F(TablesTest, MarkerMoves) {
  struct Case {
    const char* name;
    bool highSelected;
    int high, low, top;
    int key;  // a scan code, or kTab
    int toHigh, toLow, toTop;
    bool toHighSelected;
  };
  // The high marker stays at least a year above the low one, and both stay within 1749 to 1990. A
  // marker that runs onto the other pushes it along: Down from 1978 with low at 1977 gives 1977
  // and 1976. At the ends of the data the pair stops, at 1750 and 1749 or at 1990 and 1989. End
  // for the high marker and Home for the low one stop first beside the other marker; pressed
  // again, they take the pair to the end.
  const Case cases[] = {
      {"high, Down onto the low marker pushes both", true, 1978, 1977, 1990, kScanDown, 1977, 1976, 1985, true},
      {"high, Down with the pair at 1749", true, 1750, 1749, 1766, kScanDown, 1750, 1749, 1758, true},
      {"high, End: one above the low marker", true, 1986, 1977, 1990, kScanEnd, 1978, 1977, 1986, true},
      {"high, End again: the pair to 1749", true, 1978, 1977, 1986, kScanEnd, 1750, 1749, 1758, true},
      {"high, Up at the latest year", true, 1990, 1980, 1990, kScanUp, 1990, 1980, 1990, true},
      {"high, Up above the window", true, 1980, 1960, 1980, kScanUp, 1981, 1960, 1998, true},
      {"high, PgDn a full step", true, 1990, 1960, 1990, kScanPgDn, 1973, 1960, 1990, true},
      {"high, PgDn past the low marker", true, 1980, 1970, 1990, kScanPgDn, 1970, 1969, 1978, true},
      {"high, PgDn near the first years", true, 1765, 1755, 1770, kScanPgDn, 1756, 1755, 1764, true},
      {"high, PgUp beyond the latest year", true, 1980, 1960, 1990, kScanPgUp, 1990, 1960, 1990, true},
      {"high, Home", true, 1970, 1960, 1975, kScanHome, 1990, 1960, 2007, true},
      {"low, Down", false, 1986, 1977, 1990, kScanDown, 1986, 1976, 1990, false},
      {"low, Home: one below the high marker", false, 1986, 1977, 1990, kScanHome, 1986, 1985, 1994, false},
      {"low, Home again: the pair to the latest years", false, 1986, 1985, 1994, kScanHome, 1990, 1989, 1998, false},
      {"low, Up onto the high marker pushes both", false, 1980, 1979, 1990, kScanUp, 1981, 1980, 1989, false},
      {"low, Up with the high marker at the latest year", false, 1990, 1989, 1990, kScanUp, 1990, 1989, 1998, false},
      {"low, PgDn below the window", false, 1986, 1977, 1990, kScanPgDn, 1986, 1960, 1960, false},
      {"low, PgDn past 1749", false, 1770, 1760, 1775, kScanPgDn, 1770, 1749, 1749, false},
      {"low, PgUp a full step", false, 1990, 1960, 1990, kScanPgUp, 1990, 1977, 1990, false},
      {"low, PgUp past the high marker", false, 1970, 1960, 1975, kScanPgUp, 1971, 1970, 1979, false},
      {"low, PgUp near the latest years", false, 1985, 1975, 1990, kScanPgUp, 1985, 1984, 1993, false},
      {"low, End", false, 1986, 1977, 1990, kScanEnd, 1986, 1749, 1749, false},
      {"an extended key of no move", true, 1986, 1977, 1990, kScanLeft, 1986, 1977, 1990, true},
      {"Tab to a low marker below the window", true, 1986, 1960, 1990, kTab, 1986, 1960, 1968, false},
      {"Tab to a low marker in view", true, 1986, 1977, 1990, kTab, 1986, 1977, 1990, false},
      {"Tab to a high marker above the window", false, 1986, 1960, 1968, kTab, 1986, 1960, 1994, true},
      {"Tab to a high marker in view", false, 1986, 1977, 1990, kTab, 1986, 1977, 1990, true},
  };
  for (const Case& c : cases) {
    gTableView.HighSelected = c.highSelected;
    gTableView.HighMarker = c.high;
    gTableView.LowMarker = c.low;
    gTableView.TopRowYear = c.top;
    if (c.key == kTab) {
      SwitchMarker();
    } else {
      // PgUp and PgDn step 17 years. A step past the other marker takes that marker's year and
      // pushes it one further: 1980 - 17 = 1963 with low at 1970 gives 1970 and 1969. A step that
      // would also pass the end of the data stops beside the other marker instead: 1765 - 17 =
      // 1748 with low at 1755 gives 1756 and 1755.
      MoveMarkers(c.key);
    }
    EXPECT_EQ(gTableView.HighMarker, c.toHigh) << c.name;
    EXPECT_EQ(gTableView.LowMarker, c.toLow) << c.name;
    // The window holds 18 years, from TopRowYear down. After a move that leaves the markers a year
    // apart, the high one is on the ninth row: 1977 gives a top of 1985. Otherwise a marker that
    // leaves the window comes back at its edge: high 1981 on the bottom row makes the top 1998,
    // low 1960 on the top row makes it 1960. Tab brings a marker that is out of view to the ninth
    // row, so 1960 gives 1968.
    EXPECT_EQ(gTableView.TopRowYear, c.toTop) << c.name;
    EXPECT_EQ(gTableView.HighSelected, c.toHighSelected) << c.name;
  }
}

TEST(PageCount, FortyEightRowsToAPage) {
  struct Case {
    int high, low, pages;
  };
  // Both end years are printed, so 1990 to 1943 is 48 rows, one page, and 1942 makes 49 and starts
  // a second. The 242 years down to 1749 fill five pages and two rows of a sixth.
  for (const Case& c : {Case{1990, 1943, 1}, Case{1990, 1942, 2}, Case{1990, 1895, 2}, Case{1990, 1894, 3},
                        Case{1750, 1749, 1}, Case{1990, 1749, 6}}) {
    EXPECT_EQ(PageCount(c.high, c.low), c.pages) << c.high << " to " << c.low;
  }
}

TEST_F(TablesTest, PStartsMarkingWithTenYearsInView) {
  struct Case {
    int format;
    const char* prompt;
    int labelCol, high, low;
  };
  // The markers start on rows 11 and 20. With 1990 on row 7 those are 1986 and 1977; in format 1
  // the rows are base years and 1948 is on row 7, which gives 1944 and 1935.
  const Case cases[] = {
      {0, "Mark the highest and lowest COMPARE years to print.", 6, 1986, 1977},
      {1, "Mark the highest and lowest BASE years to print.", 5, 1944, 1935},
  };
  for (const Case& c : cases) {
    ResetTablesState();
    LoadIndexTable({});
    ScriptedTerminal t;
    AttachTerminal(&t);
    Snapshot marking, lowSelected;
    t.Press(keys::Right, c.format).Press(keys::Enter).Press("P");
    t.Then([&] { marking = t.Current(); }).Press(keys::Tab);
    // The three Escs end the marking, the table and the configuration screen in turn.
    t.Then([&] { lowSelected = t.Current(); }).Press(keys::Esc).Press(keys::Esc).Press(keys::Esc);
    ASSERT_TRUE(RunScript(ChooseTable));
    const std::string prompt = c.prompt;
    // The prompt is centred by starting at column 41 less half its length: 51 characters start at
    // column 16.
    EXPECT_EQ(marking.Text(1, 41 - static_cast<int>(prompt.size()) / 2, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(marking.Bg(1, 1), gColors.FieldBackground);
    EXPECT_EQ(marking.Bg(1, 80), gColors.FieldBackground);
    EXPECT_EQ(marking.Trimmed(25), "  <Tab=select marker>   <↓ ↑, etc=move marker>   <◄─┘=accept>   <Esc=WITHDRAW>");
    EXPECT_EQ(marking.Text(11, c.labelCol, 6), "►" + std::to_string(c.high) + "◄");
    // A label is six characters wide with the year in the middle four. Bright arrows at its ends
    // show which marker is selected; the year has the field background on both markers.
    EXPECT_EQ(marking.Fg(11, c.labelCol), gColors.Bright);
    EXPECT_EQ(marking.Fg(11, c.labelCol + 1), gColors.FieldText);
    EXPECT_EQ(marking.Bg(11, c.labelCol + 1), gColors.FieldBackground);
    EXPECT_EQ(marking.Text(20, c.labelCol, 6), " " + std::to_string(c.low) + " ");
    EXPECT_EQ(marking.Bg(20, c.labelCol + 1), gColors.FieldBackground);
    // The cursor waits on the selected marker, so Tab takes it from row 11 to row 20.
    EXPECT_EQ(marking.row, 11);
    EXPECT_EQ(marking.col, c.labelCol);
    EXPECT_TRUE(marking.cursorVisible);
    EXPECT_EQ(lowSelected.Text(11, c.labelCol, 6), " " + std::to_string(c.high) + " ");
    EXPECT_EQ(lowSelected.Text(20, c.labelCol, 6), "►" + std::to_string(c.low) + "◄");
    EXPECT_EQ(lowSelected.row, 20);
  }
}

TEST_F(TablesTest, EscWhileMarkingPrintsNothing) {
  Snapshot home, after;
  term.Press(keys::Enter);
  // A small p starts the marking as P does. The three Downs move the high marker from 1986 to
  // 1983, so the screen has changed before Esc.
  Capture(home).Press("p").Press(keys::Down, 3).Press(keys::Esc);
  Capture(after).Press(keys::Esc).Press(keys::Esc);
  ASSERT_TRUE(RunScript(ChooseTable));
  EXPECT_EQ(after.bytes, home.bytes);
  // The port is a file named LPT1 in these tests; here not even an empty one may appear.
  EXPECT_FALSE(Exists("LPT1"));
  EXPECT_EQ(gScreenStack.StackDepth, 0);
}

// ------------------------------------------------------------ print run

constexpr const char* kQuestion = "Is printer LPT1 ready? (Y/n): Y";

TEST_F(TablesTest, ThePrintRunAnnouncesTheRangeAndItsPages) {
  struct Case {
    std::vector<std::string> keys;
    const char* range;
    const char* pages;
  };
  const Case cases[] = {
      {{}, "Preparing to print data for compare years 1977 to 1986, inclusive.", "The printout will be one page long."},
      {{keys::Home, keys::Tab, keys::PgDn, keys::PgDn}, "Preparing to print data for compare years 1943 to 1990, inclusive.",
       "The printout will be one page long."},
      {{keys::Home, keys::Tab, keys::PgDn, keys::PgDn, keys::Down},
       "Preparing to print data for compare years 1942 to 1990, inclusive.", "The printout will be 2 pages long."},
      {{keys::Home, keys::Tab, keys::End}, "Preparing to print data for compare years 1749 to 1990, inclusive.",
       "The printout will be 6 pages long."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    ResetTablesState();
    LoadIndexTable({});
    ScriptedTerminal t;
    AttachTerminal(&t);
    Snapshot home, after;
    t.Press(keys::Enter);
    t.Then([&] { home = t.Current(); }).Press("P");
    for (const std::string& k : c.keys) t.Press(k);
    t.Press(keys::Enter).Type("n");
    t.Then([&] { after = t.Current(); }).Press(keys::Esc).Press(keys::Esc);
    ASSERT_TRUE(RunScript(ChooseTable));
    const Snapshot* question = FindScreen(t.Waits(), kQuestion);
    ASSERT_TRUE(question) << "the printout did not start";
    EXPECT_EQ(question->Trimmed(22).substr(question->Trimmed(22).find_first_not_of(' ')), c.range);
    EXPECT_EQ(question->Trimmed(23).substr(question->Trimmed(23).find_first_not_of(' ')), c.pages);
    EXPECT_TRUE(question->Shows(kBuildTitle)) << "the header on row 1";
    EXPECT_EQ(after.bytes, home.bytes) << "No: the home position again";
    for (const ToneRecord& tone : t.Tones()) EXPECT_LT(tone.time, question->time) << "no closing chirp";
    // The file may exist once the question has been asked, but a No must leave it without a byte.
    EXPECT_TRUE(!Exists("LPT1") || ReadFile("LPT1").empty());
  }
}

TEST_F(TablesTest, PrintingTheMarkedRowsEndsAtTheHomePosition) {
  // Without emulation the vertical lines of the frame reach the printer as "|", which the searches
  // below rely on.
  gPrinter.Emulation = PrinterEmulation::None;
  Snapshot home, after;
  term.Press(keys::Enter);
  // The first Enter accepts the markers at 1986 and 1977, the second takes the Y that the question
  // offers.
  Capture(home).Press("P").Press(keys::Enter).Press(keys::Enter);
  Capture(after).Press(keys::Esc).Press(keys::Esc);
  ASSERT_TRUE(RunScript(ChooseTable));
  const Snapshot* question = FindScreen(term.Waits(), kQuestion);
  ASSERT_TRUE(question) << "the printout did not start";
  EXPECT_EQ(after.bytes, home.bytes);
  const Bytes printed = ReadFile("LPT1");
  const std::string text(printed.begin(), printed.end());
  // Both marked years are printed and the years just outside them are not. The bars tie each
  // search to a row label.
  EXPECT_NE(text.find("|  1986  |"), std::string::npos);
  EXPECT_NE(text.find("|  1977  |"), std::string::npos);
  EXPECT_EQ(text.find("|  1987  |"), std::string::npos);
  EXPECT_EQ(text.find("|  1976  |"), std::string::npos);
  int tonesAfter = 0;
  // The comparison adds 0 or 1, so this counts the tones from the question on.
  for (const ToneRecord& tone : term.Tones()) tonesAfter += tone.time >= question->time;
  EXPECT_EQ(tonesAfter, 1) << "the closing chirp";
  EXPECT_EQ(gScreenStack.StackDepth, 0);
}

TEST_F(TablesTest, APortThatFailsPrintsNothingAndReturnsHome) {
  // A directory of that name cannot be opened for writing, which makes the port fail.
  std::filesystem::create_directory(File("LPT1"));
  Snapshot home, after;
  term.Press(keys::Enter);
  Capture(home).Press("P").Press(keys::Enter).Press(keys::Enter).Type("x");
  Capture(after).Press(keys::Esc).Press(keys::Esc);
  ASSERT_TRUE(RunScript(ChooseTable));
  ASSERT_TRUE(FindScreen(term.Waits(), kQuestion)) << "the printout did not start";
  const Snapshot* message = FindScreen(term.Waits(), "Unable to access printer LPT1.  Press any key to withdraw.");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(after.bytes, home.bytes);
  // A tone at the very time of the message is allowed; one after it would be a closing chirp for a
  // printout that never ran.
  for (const ToneRecord& tone : term.Tones()) EXPECT_LE(tone.time, message->time) << "no closing chirp";
}

}  // namespace
}  // namespace wexa::test

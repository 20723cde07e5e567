// The calculator with WEXA.IDX beside WEXA.CFG: the years it adds, what a
// bad file is told at the start, and a saved year the table no longer reaches.
#include <sstream>
#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "calc/command_line.h"
#include "calc/year_field.h"
#include "core/later_indices.h"
#include "support/published_later.h"
#include "support/screens.h"

namespace wexa::test {
namespace {

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

class LaterYearsTest : public CalcTest {
 protected:
  std::string CompareLine(const std::vector<std::string>& operands, std::string* err = nullptr,
                          std::optional<int>* status = nullptr) {
    AttachTerminal(nullptr);
    std::ostringstream out;
    std::ostringstream errors;
    std::vector<std::string> args = {"--compare"};
    args.insert(args.end(), operands.begin(), operands.end());
    const std::optional<int> answered = AnswerCommandLine(args, out, errors);
    if (err) *err = errors.str();
    if (status) *status = answered;
    AttachTerminal(&term);
    return out.str();
  }
};

TEST_F(LaterYearsTest, YearsRunTo2025AndTheComparisonComesOutAsPublished) {
  WriteConfig(1940, 1990, 10000);
  WriteFile("WEXA.IDX", PublishedLaterFile());
  term.Type("1950").Type("2025").Type("\r").Type("N").Type("N");
  EXPECT_TRUE(RunProgram());
  const Snapshot& first = FirstWait();
  EXPECT_EQ(first.Trimmed(9), std::string(25, ' ') + "Key-in the BASE year 1749-2025");
  EXPECT_EQ(first.Trimmed(25).find("WEXA.IDX"), std::string::npos) << "a sound file is not mentioned";
  EXPECT_TRUE(FindScreen(term.Waits(), "Key-in the year to COMPARE 1749-2025", {.row = 9}));
  const Snapshot* asked = FindScreen(term.Waits(), "AGAIN? (Y/n):  Y", {.row = 13});
  ASSERT_NE(asked, nullptr);
  const Snapshot& again = *asked;
  EXPECT_EQ(again.Text(7, 23, 4), "2025");
  EXPECT_EQ(again.Text(7, 47, 6), " 963.9");
  EXPECT_EQ(again.Text(5, 47, 6), "  72.1");
  EXPECT_EQ(again.Text(7, 29, 15), "$      1,336.89");
  EXPECT_EQ(again.Text(6, 59, 10), "13.4:1    ");
  EXPECT_EQ(again.Text(7, 59, 10), "1337%     ");
  EXPECT_EQ(ReadFile("WEXA.IDX"), PublishedLaterFile()) << "only read";

  std::string err;
  EXPECT_EQ(CompareLine({"1950", "2025", "100"}, &err),
            "$100.00 in 1950 = $1,336.89 in 2025   ratio 13.4:1   1337%\n");
  EXPECT_EQ(err, "");
  // The year after the file's last is refused as the field refuses it.
  EXPECT_EQ(CompareLine({"1950", "2026"}, &err), "");
  EXPECT_EQ(err, "wexa: COMPARE year 2026: Beyond the range of years.\n");
}

TEST_F(LaterYearsTest, ABadFileIsToldOnceAndCostsOnlyItsOwnYears) {
  WriteConfig(1940, 1990, 10000);
  WriteFile("WEXA.IDX", Text("# mine\n2018 251.107\n2019 255.657\n2019 255.657\n"));
  const std::string notice = "WEXA.IDX line 4: 2019 is there twice; file not used.  Press any key.";
  // A key for the notice, then past the AGAIN question to the quit.
  term.Type(" ").Type("\r\r\r").Type("N").Type("Y");
  EXPECT_TRUE(RunProgram());
  const Snapshot& first = ExpectStartNoticeOnce("WEXA.IDX", notice);
  const Snapshot& field = WaitAfter(first);
  EXPECT_EQ(field.Text(9, 26, 30), "Key-in the BASE year 1749-1990");
  EXPECT_NE(field.Row(25).find("Esc=QUIT"), std::string::npos) << "the key-help line back";
  EXPECT_EQ(field.Text(7, 23, 4), "1990");

  // --compare says the same on standard error, answers from the other years
  // and refuses a year that only the file would have given.
  std::string err;
  std::optional<int> status;
  EXPECT_EQ(CompareLine({"1940", "1990"}, &err, &status), "$100.00 in 1940 = $952.38 in 1990   ratio 9.52:1   952%\n");
  EXPECT_EQ(status, kExitAnswered);
  EXPECT_EQ(err, "wexa: WEXA.IDX line 4: 2019 is there twice; file not used.\n");
  EXPECT_EQ(CompareLine({"1940", "2018"}, &err, &status), "");
  EXPECT_EQ(status, kExitRefused);
  EXPECT_EQ(err,
            "wexa: WEXA.IDX line 4: 2019 is there twice; file not used.\n"
            "wexa: COMPARE year 2018: Beyond the range of years.\n");
}

// The file's lowest and highest figure give the database editor's limits, so
// the largest amount between them keeps the compare amount off the index
// cell on the screen and whole on the command line.
TEST_F(LaterYearsTest, TheFilesLimitsKeepTheLargestComparisonWhole) {
  WriteConfig(2002, 2003, 100'000'000);
  WriteFile("WEXA.IDX", Text("2002 " + FigureText(LowestLaterFigure()) + "\n2003 " +
                             FigureText(HighestLaterFigure()) + "\n"));
  RunProgram();
  const Snapshot& first = FirstWait();
  EXPECT_EQ(first.Text(5, 47, 6), "   1.0");
  EXPECT_EQ(first.Text(7, 29, 18), "$%9,999,900,000.00");
  EXPECT_EQ(first.Text(7, 47, 6), "9999.9");
  EXPECT_EQ(CompareLine({"2002", "2003", "1000000"}),
            "$1,000,000.00 in 2002 = $%9,999,900,000.00 in 2003   ratio 10000:1   999990%\n");
}

// A year after 2001 saved while WEXA.IDX gave it comes back as the last year
// with data once the table no longer reaches it; other years stay as read.
TEST_F(LaterYearsTest, ASavedYearTheTableNoLongerReachesMovesToItsLastYear) {
  struct Case {
    const char* name;
    int baseYear;
    int compareYear;
    std::string later;  // WEXA.IDX; "" for none
    std::string base;
    std::string compare;
  };
  const std::vector<Case> cases = {
      {"no file", 1950, 2025, "", "1950", "1990"},
      {"a shorter file", 2025, 2030, "2002 179.9\n2010 218.056\n", "2010", "2010"},
      {"a year of WEXA.CFG without an index", 1995, 1990, "", "1995", "1990"},
      {"a year the file gives", 2025, 2002, PublishedLaterText(),
       "2025", "2002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStart();
    term = ScriptedTerminal();
    AttachTerminal(&term);
    std::filesystem::remove(File("WEXA.IDX"));
    WriteConfig(c.baseYear, c.compareYear, 10000);
    if (!c.later.empty()) WriteFile("WEXA.IDX", Text(c.later));
    RunProgram();
    const Snapshot& first = FirstWait();
    EXPECT_EQ(first.Text(5, 23, 4), c.base);
    EXPECT_EQ(first.Text(7, 23, 4), c.compare);
    EXPECT_EQ(gFigures.LoadedCompareYear, c.compareYear) << "the file's own figure, for the quit question";
  }
}

TEST_F(LaterYearsTest, TheYearFieldTypesAndStepsUpTo2025) {
  WriteFile("WEXA.IDX", PublishedLaterFile());
  ReloadIndexTable();
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreen();
  gLatch.EditingBaseYear = true;
  gFlags.HotKeysEnabled = true;
  struct Case {
    const char* name;
    bool latched;
    std::string keys;
    int offered;
    int expected;
    std::string message;  // row 11, "" for none
  };
  const std::vector<Case> cases = {
      {"typed", false, "2025", 1940, 2025, ""},
      {"typed beyond", false, "2026\x1b", 1940, 2026, "Beyond the range of years.  Press any key. "},
      {"a year without data on the way", false, "1995\x1b", 1940, 1995, "There is no data for 1995.  Press any key."},
      {"latched Up at the last year", true, keys::Up, 2025, 2025, ""},
      {"latched PgUp near it", true, keys::PgUp, 2020, 2025, ""},
      {"latched Down over 1991-2001", true, keys::Down, 2002, 1990, ""},
      {"latched, typed beyond", true, "2099", 1940, 2025, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term = ScriptedTerminal();
    AttachTerminal(&term);
    gLatch.Latched = c.latched;
    gFlags.QuitRequested = false;
    if (c.keys.starts_with('\0')) {
      term.Press(c.keys);  // a cursor key
    } else {
      term.Type(c.keys);
    }
    int year = c.offered;
    Locate(5, 23);
    RunScript([&] { YearField(year, "Key-in the BASE year 1749-2025"); });
    EXPECT_EQ(year, c.expected);
    if (!c.message.empty()) {
      EXPECT_TRUE(FindScreen(term.Waits(), c.message, {.row = 11})) << c.message;
    }
  }
  gLatch.Latched = false;
}

}  // namespace
}  // namespace wexa::test

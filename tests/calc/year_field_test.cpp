#include "calc/year_field.h"

#include <string>
#include <vector>

#include "field_screen.h"
#include "support/index_table.h"

namespace wexa::test {
namespace {

const std::string kPrompt = "Key-in the BASE year 1749-1990";

class YearFieldTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    gLatch.EditingBaseYear = true;
  }

  // Runs the BASE year field on the offered year; returned tells whether the
  // field came back by itself before the script ran out.
  int Run(int offered, bool* returned = nullptr) {
    int year = offered;
    Locate(5, 23);
    const bool done = RunScript([&] { YearField(year, kPrompt); });
    Refresh();  // the screen as the field left it
    if (returned) *returned = done;
    return year;
  }

  // The field on `offered` comes back by itself with `expected`.
  void ExpectReturns(int offered, int expected) {
    bool returned = false;
    EXPECT_EQ(Run(offered, &returned), expected);
    EXPECT_TRUE(returned) << "the field did not come back by itself";
  }

  static std::string Cell(const Snapshot& s) { return s.Text(5, 23, 4); }

  // The table reaching 2001 with data in every year from 1991 on.
  static void ExtendTo2001() {
    std::vector<std::int32_t> stored = {4000};
    stored.resize(12, 4100);
    SetIndexTable(2001, stored);
  }
};

TEST_F(YearFieldTest, TypedYearShowsKeyByKeyAndIsReturned) {
  // The cell as each key finds it.
  std::vector<std::string> cells;
  for (char digit : std::string("1988")) {
    term.Then([&] { cells.push_back(Cell(term.Current())); });
    term.Type(std::string(1, digit));
  }
  ExpectReturns(1940, 1988);
  EXPECT_EQ(cells, (std::vector<std::string>{"1940", "   1", "  19", " 198"}));
  EXPECT_EQ(Cell(term.Current()), "1988");

  const auto& w = term.Waits();

  // The offer: prompt, pre-selection lines, the no-data note, the field colours
  // and the cursor on the last digit.
  EXPECT_NE(w[0].Row(9).find(kPrompt), std::string::npos);
  EXPECT_NE(w[0].Row(11).find("Year 1940 has been pre-selected."), std::string::npos);
  EXPECT_NE(w[0].Row(12).find("Press <Enter> to accept.  Otherwise revise the figure."), std::string::npos);
  EXPECT_NE(w[0].Row(13).find("There is no data for years 1782-84, 1788 and 1792."), std::string::npos);
  EXPECT_EQ(w[0].Fg(5, 23), gColors.FieldText);
  EXPECT_EQ(w[0].Bg(5, 23), gColors.FieldBackground);
  EXPECT_EQ(w[0].row, 5);
  EXPECT_EQ(w[0].col, 26);
  EXPECT_TRUE(w[0].cursorVisible);
  EXPECT_NE(w[0].Trimmed(25).find("<T=Tables>"), std::string::npos);

  // The first digit clears the pre-selection lines; editing shows the short help.
  EXPECT_EQ(w[1].Trimmed(11), "");
  EXPECT_EQ(w[1].Trimmed(12), "");
  EXPECT_EQ(w[1].Trimmed(25), "  <L=LATCH/unlatch>                                                 <Esc=QUIT>");
  EXPECT_TRUE(term.Tones().empty());

  // Leaving: the prompt row is cleared.
  EXPECT_EQ(term.Current().Trimmed(9), "");
}

TEST_F(YearFieldTest, FinishedYearOutsideTheDataIsRefusedWithItsMessage) {
  struct Case {
    const char* typed;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"1740", "Too early.  Press any key. "},
      {"1995", "Beyond the range of years.  Press any key. "},
      {"1783", "There is no data for 1783.  Press any key."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Restart();
    term.Type(c.typed).Type("x").Type("1950");
    ExpectReturns(1940, 1950);

    const auto& w = term.Waits();
    ASSERT_GE(w.size(), 6u);
    const Snapshot& refused = w[4];  // waiting for any key
    EXPECT_NE(refused.Row(11).find(c.message), std::string::npos);
    EXPECT_EQ(Cell(refused), std::string(c.typed));
    EXPECT_TRUE(refused.cursorVisible);
    EXPECT_EQ(refused.col, 26);
    EXPECT_EQ(term.Tones().size(), 1u);
    // After the key the message goes and the refused year stays in sight;
    // the next key starts a new year.
    EXPECT_EQ(w[5].Trimmed(11), "");
    EXPECT_EQ(Cell(w[5]), std::string(c.typed));
    EXPECT_EQ(Cell(w[6]), "   1");
  }
}

TEST_F(YearFieldTest, DigitsThatCannotBeginAYearChirpAndChangeNothing) {
  struct Case {
    const char* typed;
    const char* shown;  // the field after the keys
    std::size_t chirps;
  };
  const std::vector<Case> cases = {
      {"2", "1940", 1},   // no year 2xxx in a table ending in 1990
      {"3", "1940", 1},
      {"16", "   1", 1},
      {"10", "   1", 1},
      {"11", "   1", 1},
      {"08", "    ", 1},
      {"17", "  17", 0},
      {"170", " 170", 0},  // the last two digits are never refused
      {"1809", "1809", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Restart();
    term.Type(c.typed);
    Run(1940);
    EXPECT_EQ(Cell(term.Current()), c.shown);
    EXPECT_EQ(term.Tones().size(), c.chirps);
  }
}

TEST_F(YearFieldTest, TableBeyond1999AllowsTwentyOnly) {
  ExtendTo2001();
  term.Type("21").Type("0").Type("01");
  EXPECT_EQ(Run(1940), 2001);
  EXPECT_EQ(Cell(term.Waits()[1]), "   2");
  EXPECT_EQ(term.Tones().size(), 1u);  // the "1" after "2"

  // Typed from an emptied field too.
  Restart();
  term.Type("02000");
  EXPECT_EQ(Run(1940), 2000);
  EXPECT_TRUE(term.Tones().empty());
}

TEST(YearDigits, ADigitContinuesOnlyTowardsAYearOfTheTable) {
  struct Case {
    const char* text;
    char digit;
    bool beyond1999;
    bool continues;
  };
  const Case cases[] = {
      {"", '1', false, true},      {"", '2', false, false},   {"", '2', true, true},    {"", '0', true, false},
      {"", '7', false, false},     {"1", '7', false, true},   {"1", '9', false, true},  {"1", '0', true, false},
      {"1", '1', false, false},    {"1", '6', false, false},  {"1", '2', true, false},  {"2", '0', true, true},
      {"2", '0', false, false},    {"2", '1', true, false},   {"2", '9', true, false},  {"17", '0', false, true},
      {"19", '1', false, true},    {"186", '3', false, true}, {"200", '9', true, true}, {"1990", '0', false, false},
      {"", 'x', false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitContinuesYear(c.text, c.digit, c.beyond1999), c.continues)
        << '"' << c.text << "\" then " << c.digit << (c.beyond1999 ? ", table beyond 1999" : "");
  }
  // Typed digit by digit, a four-digit text gets in whole exactly when it is
  // a year 1700-1999, or 1700-2099 when the table reaches beyond 1999.
  for (const bool beyond1999 : {false, true}) {
    const int last = beyond1999 ? 2099 : 1999;
    for (int n = 0; n <= 9999; ++n) {
      const std::string digits = std::to_string(10000 + n).substr(1);
      std::string text;
      while (text.size() < digits.size() && DigitContinuesYear(text, digits[text.size()], beyond1999))
        text.push_back(digits[text.size()]);
      EXPECT_EQ(text == digits, n >= 1700 && n <= last) << digits << (beyond1999 ? ", table beyond 1999" : "");
    }
  }
}

TEST_F(YearFieldTest, EnterChecksTheOfferedYearLikeATypedOne) {
  term.Press(keys::Enter);
  ExpectReturns(1940, 1940);

  Restart();
  term.Press(keys::Enter);
  bool returned = true;
  Run(1788, &returned);
  EXPECT_FALSE(returned);
  EXPECT_NE(term.Current().Row(11).find("There is no data for 1788.  Press any key."), std::string::npos);
}

TEST_F(YearFieldTest, ZeroAndBackspaceAsFirstKeys) {
  term.Type("0");
  Run(1940);
  EXPECT_EQ(Cell(term.Current()), "    ");
  // The results that depend on the year are blanked.
  EXPECT_EQ(term.Current().Text(7, 29, 15), "$           .  ");
  EXPECT_EQ(term.Current().Text(5, 47, 6), "    . ");
  EXPECT_EQ(term.Current().Text(6, 59, 9), "    :    ");

  for (const std::string& key : {keys::Backspace, keys::Del}) {
    Restart();
    term.Press(key).Type("1");
    EXPECT_EQ(Run(1940), 1941);
    EXPECT_EQ(Cell(term.Waits()[1]), " 194");
  }
}

TEST_F(YearFieldTest, EscRequestsQuitKeepingTheYearItCameWith) {
  term.Type("19").Press(keys::Esc);
  ExpectReturns(1940, 1940);
  EXPECT_TRUE(gFlags.QuitRequested);
}

TEST_F(YearFieldTest, ArrowsAndUnknownKeysAreRefusedOutsideLatchMode) {
  term.Press(keys::Up).Press(keys::Left).Type("x");
  Run(1940);
  EXPECT_EQ(term.Tones().size(), 3u);
  EXPECT_EQ(Cell(term.Current()), "1940");
  EXPECT_NE(term.Current().Row(11).find("pre-selected"), std::string::npos);
}

TEST_F(YearFieldTest, HotKeysOfTheTableAndPrintoutAreRefusedWhileDisabled) {
  gFlags.HotKeysEnabled = false;
  term.Type("pt").Press(keys::Enter);
  EXPECT_EQ(Run(1940), 1940);
  EXPECT_EQ(term.Tones().size(), 2u);
  // Without hot keys the first-key help line is not shown.
  EXPECT_EQ(term.Waits()[0].Row(25).find("<T=Tables>"), std::string::npos);
}

TEST_F(YearFieldTest, OffersOfOtherThanFourDigitsStartEmpty) {
  for (int offered : {30000, -5, 500}) {
    SCOPED_TRACE(offered);
    Restart();
    term.Press(keys::Enter).Type("1950");
    ExpectReturns(offered, 1950);
    EXPECT_EQ(Cell(term.Waits()[0]), "    ");
    EXPECT_EQ(term.Waits()[0].Trimmed(11), "");
    EXPECT_TRUE(term.Tones().empty());
  }

  // A latch step from such an offer lands on a year with data.
  Restart();
  gLatch.Latched = true;
  term.Press(keys::Down);
  EXPECT_EQ(Run(32767), 1749);
}

// Latch mode.

TEST_F(YearFieldTest, LatchStepsReturnAtOnceWithTheNextYearWithData) {
  struct Case {
    int offered;
    std::string key;
    int expected;
  };
  const std::vector<Case> cases = {
      {1793, keys::Down, 1791}, {1781, keys::Up, 1785},   {1787, keys::Up, 1789},
      {1750, keys::PgDn, 1749}, {1755, keys::PgDn, 1749}, {1990, keys::Up, 1990},
      {1985, keys::PgUp, 1990}, {1940, keys::PgUp, 1950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    Restart();
    gLatch.Latched = true;
    term.Press(c.key);
    ExpectReturns(c.offered, c.expected);
    EXPECT_TRUE(gLatch.Latched);
    EXPECT_TRUE(term.Tones().empty());
  }
}

TEST_F(YearFieldTest, HeldDownArrowWalksBackOverTheYearsWithoutData) {
  gLatch.Latched = true;
  std::vector<int> visited;
  int year = 1795;
  for (int i = 0; i < 9; ++i) {
    Restart();
    term.Press(keys::Down);
    year = Run(year);
    visited.push_back(year);
  }
  EXPECT_EQ(visited, (std::vector<int>{1794, 1793, 1791, 1790, 1789, 1787, 1786, 1785, 1781}));
  // A latched step leaves the prompt in place and shows no pre-selection.
  EXPECT_NE(term.Waits()[0].Row(9).find(kPrompt), std::string::npos);
  EXPECT_EQ(term.Waits()[0].Trimmed(11), "");
  EXPECT_NE(term.Current().Row(9).find(kPrompt), std::string::npos);
}

TEST_F(YearFieldTest, TypedYearInLatchModeMovesToAYearWithData) {
  struct Case {
    const char* typed;
    int expected;
  };
  const std::vector<Case> cases = {{"1788", 1789}, {"1999", 1990}, {"1700", 1749}, {"1950", 1950}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Restart();
    gLatch.Latched = true;
    term.Type(c.typed);
    ExpectReturns(1940, c.expected);
    EXPECT_TRUE(term.Tones().empty());
    EXPECT_FALSE(term.Current().Shows("Press any key"));
  }
}

TEST_F(YearFieldTest, LeftAndRightAreIgnoredSilentlyInLatchMode) {
  gLatch.Latched = true;
  term.Press(keys::Left).Press(keys::Right).Press(keys::Up);
  EXPECT_EQ(Run(1940), 1941);
  EXPECT_TRUE(term.Tones().empty());
}

TEST_F(YearFieldTest, LatchKeysSwitchTheModeInTheField) {
  // L latches and hands back the offered year, moved to one with data.
  term.Type("l");
  EXPECT_EQ(Run(1783), 1785);
  EXPECT_TRUE(gLatch.Latched);

  // U unlatches and waits; L twice toggles and waits too.
  Restart();
  term.Type("u").Press(keys::Up);
  bool returned = true;
  Run(1940, &returned);
  EXPECT_FALSE(returned);
  EXPECT_FALSE(gLatch.Latched);
  EXPECT_EQ(term.Tones().size(), 1u);  // Up outside latch mode
}

TEST_F(YearFieldTest, EnterInLatchModeUnlatchesUntilTheNextField) {
  gLatch.Latched = true;
  term.Press(keys::Enter);
  EXPECT_EQ(Run(1940), 1940);
  EXPECT_FALSE(gLatch.Latched);
  EXPECT_TRUE(gLatch.RelatchPending);
  EXPECT_EQ(term.Current().Trimmed(10), "");
  EXPECT_EQ(term.Current().Trimmed(9), "");
}

TEST_F(YearFieldTest, EscInLatchModeUnlatchesAndRequestsQuit) {
  gLatch.Latched = true;
  term.Press(keys::Esc);
  EXPECT_EQ(Run(1940), 1940);
  EXPECT_FALSE(gLatch.Latched);
  EXPECT_TRUE(gFlags.QuitRequested);
}

}  // namespace
}  // namespace wexa::test

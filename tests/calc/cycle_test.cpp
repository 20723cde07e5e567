/*
 * Plays scripted keys through whole program runs and checks the screen recorded at each wait for a
 * key, along with the global figures, flags and latch state. A test writes WEXA.CFG and queues its
 * keys on term before RunProgram, and searches the recorded screens afterwards. Callbacks queued
 * with Then run at their place among the keys, so they can read or change the globals in mid-run.
 * FindScreen picks a screen by its text and WaitAfter steps to the next one.
 */
#include <string>

#include "calc/calc_fixture.h"

namespace wexa::test {
namespace {

using CycleTest = CalcTest;

// Rows 18-23, columns 56-79: where the STATUS box stands.
bool StatusBoxArea_IsBlank(const Snapshot& s) {
  for (int r = 18; r <= 23; ++r) {
    if (s.Text(r, 56, 24) != std::string(24, ' ')) return false;
  }
  return true;
}

// Covers columns 2-46 of rows 19-22, since 45 cells from column 2 end at 2 + 45 - 1 = 46.
bool MonoBoxArea_IsBlank(const Snapshot& s) {
  for (int r = 19; r <= 22; ++r) {
    if (s.Text(r, 2, 45) != std::string(45, ' ')) return false;
  }
  return true;
}

// The compare amount at (7, 29), the ratio at (6, 59), the percentage at (7, 59).
void ExpectResults(const Snapshot& s, const std::string& amount, const std::string& ratio,
                   const std::string& percent) {
  // Amount and ratio are compared over fixed widths, so the expected strings must carry their
  // padding blanks; the percentage is read only as far as its string is long.
  EXPECT_EQ(s.Text(7, 29, 15), amount);
  EXPECT_EQ(s.Text(6, 59, 9), ratio);
  EXPECT_EQ(s.Text(7, 59, int(percent.size())), percent);
}

TEST_F(CycleTest, EnterThroughTheFieldsKeepsTheFiguresAndAsksAgain) {
  WriteConfig(1940, 1990, 10000);
  // One Enter each for the BASE year, the COMPARE year and the amount, all taken as offered, so
  // the callback runs at AGAIN with no figure changed.
  term.Press(keys::Enter, 3);
  term.Then([] {
    EXPECT_FALSE(gFlags.FiguresChanged);
    EXPECT_TRUE(gFlags.HotKeysEnabled);
  });
  RunProgram();
  const Snapshot* compareField = FindScreen(term.Waits(), "COMPARE", {.row = 9});
  ASSERT_NE(compareField, nullptr);
  EXPECT_EQ(compareField->Trimmed(9), std::string(22, ' ') + "Key-in the year to COMPARE 1749-1990");
  EXPECT_TRUE(FindScreen(term.Waits(), "EDITING KEYS   <0>-<9>   <.>   <Backspace>", {.row = 24}));

  const Snapshot* again = FindScreen(term.Waits(), "AGAIN?", {.row = 13});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Text(13, 31, 16), "AGAIN? (Y/n):  Y");
  EXPECT_EQ(again->Attr(13, 31), 14 + 16);
  EXPECT_EQ(again->row, 13);
  EXPECT_EQ(again->col, 46);  // on the final "Y"
  EXPECT_EQ(again->Text(9, 21, 41), " Basis: 1967 Consumer Price Index = 100. ");
  EXPECT_EQ(again->Fg(9, 21), 11);
  EXPECT_EQ(again->Trimmed(24), "");
  // $100.00 x 400.0 / 42.0 = $952.38, and 400.0 / 42.0 = 9.52.
  ExpectResults(*again, "$        952.38", "9.52:1   ", " 952%");
  EXPECT_EQ(gFigures.BaseYear, 1940);
  EXPECT_EQ(gFigures.CompareYear, 1990);
  EXPECT_EQ(gFigures.BaseCents, 10000);
}

TEST_F(CycleTest, OneComparisonFromBaseYearToAmount) {
  WriteConfig(1940, 1990, 10000);
  // The fourth digit completes a year without Enter, so the first Enter accepts COMPARE 1990 and
  // the second ends the amount, where 5 means five cents.
  term.Type("1900").Press(keys::Enter).Type("5").Press(keys::Enter);
  RunProgram();
  const Snapshot* compareField = FindScreen(term.Waits(), "COMPARE", {.row = 9});
  ASSERT_NE(compareField, nullptr);
  EXPECT_EQ(compareField->Text(5, 23, 4), "1900");
  EXPECT_EQ(compareField->Text(5, 47, 6), "  25.0");
  // The ratio needs only the years, 400.0 / 25.0 = 16.0, so it is shown already; the compare
  // amount waits for the new amount, 0.05 x 16 = 0.80.
  ExpectResults(*compareField, "$           .  ", "16.0:1   ", "1600%");

  const Snapshot* again = FindScreen(term.Waits(), "AGAIN?", {.row = 13});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Text(5, 29, 15), "$          0.05");
  ExpectResults(*again, "$          0.80", "16.0:1   ", "1600%");
  EXPECT_TRUE(again->Shows("AGAIN? (Y/n):  Y"));
  EXPECT_TRUE(gFlags.FiguresChanged);
}

TEST_F(CycleTest, NewBaseYearBlanksTheCompareAmountAndRefusesTablesAndPrintout) {
  WriteConfig(1940, 1990, 10000);
  term.Type("1967");
  std::size_t tonesBefore = 0;
  // Runs inside RunProgram, at the COMPARE field; tonesBefore outlives that call, so capturing it
  // by reference holds. Counting just before T shows the refusal as exactly one more tone.
  term.Then([&] {
    EXPECT_FALSE(gFlags.HotKeysEnabled);
    tonesBefore = term.Tones().size();
  });
  term.Type("T");
  term.Then([&] { EXPECT_EQ(term.Tones().size(), tonesBefore + 1); });
  term.Press(keys::Enter, 2);
  RunProgram();

  const Snapshot* s = FindScreen(term.Waits(), "COMPARE", {.row = 9});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Text(5, 47, 6), " 100.0");
  // 1967 has index 100.0, so the ratio is 400.0 / 100.0 = 4.00 and $100.00 becomes $400.00 at
  // AGAIN.
  ExpectResults(*s, "$           .  ", "4.00:1   ", " 400%");
  EXPECT_FALSE(s->Shows("<T=Tables>"));
  EXPECT_TRUE(s->Shows("<O=Options>"));
  EXPECT_EQ(WaitAfter(*s).Text(7, 23, 4), "1990") << "T left the COMPARE field as it was";

  const Snapshot* again = FindScreen(term.Waits(), "AGAIN?", {.row = 13});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Text(7, 29, 15), "$        400.00");
  EXPECT_TRUE(gFlags.HotKeysEnabled);
}

class StatusBoxTest : public CycleTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StatusBoxTest, GoesAtTheFirstReturnedYearAndStaysGone) {
  WriteConfig(1940, 1990, 10000);
  term.Press(GetParam());  // an accepted year, or a latch step
  term.Then([] {
    // The X is a marker that only a redraw wipes. Its absence later shows that the box stayed away
    // from a newly drawn screen, not merely from the old one.
    gFlags.RedrawRequested = true;  // as an option would
    PokeScreen(CellOffset(15, 1), 'X');
  });
  term.Press(keys::Left);
  RunProgram();
  EXPECT_FALSE(StatusBoxArea_IsBlank(FirstWait()));
  EXPECT_TRUE(StatusBoxArea_IsBlank(WaitAfter(FirstWait())));
  const Snapshot& redrawn = LastWait();
  EXPECT_NE(redrawn.Char(15, 1), 'X') << "the main screen was drawn again";
  EXPECT_TRUE(StatusBoxArea_IsBlank(redrawn));
}

INSTANTIATE_TEST_SUITE_P(FirstYear, StatusBoxTest, ::testing::Values(keys::Enter, std::string("L")));

TEST_F(CycleTest, MonochromeTestBoxGoesAtTheFirstYearAfterEachDrawing) {
  term.SetHasColors(false);
  WriteConfig(1940, 1990, 10000);
  term.Press(keys::Enter);
  term.Then([] { gFlags.RedrawRequested = true; });
  term.Press(keys::Left);
  term.Press(keys::Enter);
  RunProgram();
  const Snapshot& first = FirstWait();
  EXPECT_EQ(first.Char(19, 2), 218);
  EXPECT_EQ(first.Char(22, 46), 217);
  EXPECT_EQ(first.Text(20, 4, 40), "This line should be of normal intensity.");
  EXPECT_EQ(first.Fg(20, 4), 7);
  EXPECT_EQ(first.Text(21, 5, 38), "This line should be at high intensity.");
  EXPECT_EQ(first.Fg(21, 5), 15);

  const Snapshot* compareField = FindScreen(term.Waits(), "COMPARE", {.row = 9});
  ASSERT_NE(compareField, nullptr);
  EXPECT_TRUE(MonoBoxArea_IsBlank(*compareField));
  // The search starts at the COMPARE screen; from the beginning it would find the first BASE
  // prompt, which was shown before the redraw.
  const Snapshot* redrawn = FindScreen(term.Waits(), "BASE", {.row = 9, .from = compareField});
  ASSERT_NE(redrawn, nullptr);
  EXPECT_FALSE(MonoBoxArea_IsBlank(*redrawn)) << "back after the redraw";
  EXPECT_TRUE(MonoBoxArea_IsBlank(LastWait()));
}

TEST_F(CycleTest, LatchedDownWalksBackOverYearsWithoutData) {
  WriteConfig(1794, 1990, 10000);
  term.Type("L").Press(keys::Down, 9).Press(keys::Enter);
  RunProgram();
  // The years with data below 1794, with their indices, compare amounts of
  // $100.00 in 1990 (index 400.0) and ratios, by the rules of the figures.
  struct Step {
    int year;
    const char* index;
    const char* amount;
    const char* ratio;
  };
  // The first entry is the screen after L, the other nine follow the Downs, which pass over 1792,
  // 1788 and 1784-82. For 1794, 100.00 x 400.0 / 42.7 = 936.77, and the ratio rounds to 9.37.
  const Step walk[] = {
      {1794, "  42.7", "$        936.77", "9.37:1   "}, {1793, "  40.3", "$        992.56", "9.93:1   "},
      {1791, "  33.6", "$      1,190.48", "11.9:1   "}, {1790, "  35.6", "$      1,123.60", "11.2:1   "},
      {1789, "  34.0", "$      1,176.47", "11.8:1   "}, {1787, "  35.6", "$      1,123.60", "11.2:1   "},
      {1786, "  35.6", "$      1,123.60", "11.2:1   "}, {1785, "  36.4", "$      1,098.90", "11.0:1   "},
      {1781, "  85.4", "$        468.38", "4.68:1   "}, {1780, "  89.0", "$        449.44", "4.49:1   "},
  };
  const Snapshot* previous = nullptr;
  for (int i = 0; i < 10; ++i) {
    // Each step's screen: the wait after the latch key, then after each Down.
    const Snapshot& s = WaitAfter(previous ? *previous : FirstWait());
    const Step& step = walk[i];
    SCOPED_TRACE(step.year);
    EXPECT_EQ(s.Text(5, 23, 4), std::to_string(step.year));
    EXPECT_EQ(s.Text(5, 47, 6), step.index);
    EXPECT_EQ(s.Text(7, 29, 15), step.amount);
    EXPECT_EQ(s.Text(6, 59, 9), step.ratio);
    EXPECT_EQ(s.Char(4, 21), 219);
    if (i > 0) {
      // A step changes nothing but the figures of rows 5-7, from column 23 on.
      Snapshot before = *previous;
      // Works on copies and zeroes the cells that may differ in both, two bytes to a cell from
      // column 23 to the right edge, so the comparison judges the rest.
      Snapshot after = s;
      for (Snapshot* each : {&before, &after}) {
        for (int r = 5; r <= 7; ++r) std::fill_n(each->bytes.begin() + CellOffset(r, 23), 2 * (kScreenCols - 23 + 1), 0);
      }
      EXPECT_TRUE(SameScreen(before, after));
    }
    previous = &s;
  }
  const Snapshot* compare = FindScreen(term.Waits(), "COMPARE", {.row = 9});
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare->Char(4, 21), 209) << "the BASE frame is back to the grid";
  EXPECT_EQ(compare->Char(6, 21), 219) << "latch mode goes on in the COMPARE field";
  EXPECT_EQ(compare->Char(8, 28), 219);
  EXPECT_EQ(gFigures.BaseYear, 1780);
  EXPECT_TRUE(gLatch.Latched);
}

TEST_F(CycleTest, LatchedAmountEnterStartsTheNextPassLatchedWithoutAgain) {
  WriteConfig(1940, 1990, 10000);
  // Two Enters reach the amount, L latches it and Up adds a dollar; while latched, the last Enter
  // goes straight on to the BASE year.
  term.Press(keys::Enter, 2).Type("L").Press(keys::Up).Press(keys::Enter);
  RunProgram();
  const Snapshot* stepped = FindScreen(term.Waits(), "$        101.00", {.row = 5});
  ASSERT_NE(stepped, nullptr);
  EXPECT_EQ(stepped->Text(7, 29, 15), "$        961.90");  // 101.00 x 400.0 / 42.0
  const Snapshot& next = WaitAfter(*stepped);
  EXPECT_FALSE(next.Shows("AGAIN?"));
  EXPECT_TRUE(next.Shows("Key-in the BASE year 1749-1990"));
  EXPECT_EQ(next.Char(4, 21), 219);
  EXPECT_EQ(next.Char(4, 35), 205) << "the amount frame is back to the grid";
  EXPECT_EQ(gFigures.BaseCents, 10100);
}

TEST_F(CycleTest, EscAfterLatchStepsKeepsTheCompareYearForSaving) {
  WriteConfig(1940, 1990, 10000);
  // Four PgDn steps of ten years take COMPARE from 1990 to 1950. Esc pressed inside the field
  // keeps that year and leaves it marked as changed, which brings up the save question.
  term.Press(keys::Enter).Type("L").Press(keys::PgDn, 4).Press(keys::Esc);
  term.Then([] {
    EXPECT_EQ(gFigures.CompareYear, 1950);
    EXPECT_TRUE(gFlags.FiguresChanged);
  });
  term.Type("Y");
  EXPECT_TRUE(RunProgram());
  const Snapshot* question = FindScreen(term.Waits(), "SAVE", {.row = 13});
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Text(13, 26, 31), "SAVE CURRENT FIGURES? (Y/n):  Y");
  EXPECT_EQ(ReadFile("WEXA.CFG"), ConfigFile(1940, 1950, 10000));
}

TEST_F(CycleTest, EscWithTheAmountClearedAsksThePlainQuitQuestion) {
  WriteConfig(1940, 1990, 10000);
  const auto before = ReadFile("WEXA.CFG");
  // The 0 clears the amount. Although the BASE year was retyped, FiguresChanged is then false, so
  // Esc asks the question that offers no saving.
  term.Type("1900").Press(keys::Enter).Type("0").Press(keys::Esc).Type("Y");
  EXPECT_TRUE(RunProgram());
  const Snapshot* question = FindScreen(term.Waits(), "Quit", {.row = 13});
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Text(13, 30, 22), "Quit for sure? (Y/N): ");
  EXPECT_FALSE(gFlags.FiguresChanged);
  EXPECT_EQ(ReadFile("WEXA.CFG"), before);
}

}  // namespace
}  // namespace wexa::test

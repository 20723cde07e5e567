/*
 * Checks what the main screen shows, cell by cell, for default, unusual and oversized figures. The
 * tests shape WEXA.CFG, or keep it from being made, then run the program with a few keys and
 * examine the recorded screens; one instead calls the drawing functions directly and reads the
 * live screen. Expected positions follow the grid, whose frame characters are checked wherever a
 * wide number could run into them.
 */
#include "calc/calc_fixture.h"

namespace wexa::test {
namespace {

using MainScreenTest = CalcTest;

TEST_F(MainScreenTest, FirstStartShowsTheDefaultFiguresAndCreatesTheFile) {
  term.Type("x").Press(keys::Esc);  // past the first-run notice and the manual
  RunProgram();
  // Found by its heading, because the first-run notice and the manual are waited on before the
  // main screen appears.
  const Snapshot* s = FindScreen(term.Waits(), "YEAR       AMOUNT        INDEX", {.row = 3});
  ASSERT_NE(s, nullptr);

  // Row 1 is joined from kBuildTitle, so the raw picture opens with the line break that ends that
  // row.
  EXPECT_TRUE(SameScreen(std::string(22, ' ') + kBuildTitle + R"(

                      YEAR       AMOUNT        INDEX       RATIO
          ╔═════════╤══════╤════════════════╤════════╦══════════════╗
          ║ BASE    │ 1940 │$        100.00 │   42.0 ║ COMPARE:BASE ║
          ╠═════════╪══════╪════════════════╪════════╣    9.52:1    ║
          ║ COMPARE │ 1990 │$        952.38 │  400.0 ║     952%     ║
          ╚═════════╧══════╧════════════════╧════════╩══════════════╝
                         Key-in the BASE year 1749-1990

                        Year 1940 has been pre-selected.
             Press <Enter> to accept.  Otherwise revise the figure.
               There is no data for years 1782-84, 1788 and 1792.




                                                       ┌─────── STATUS ───────┐
                                                       │ Alert chirp is on.   │
                                                       │ Color mode.          │
                                                       │ Blue background.     │
                                                       │ Flexible % rounding. │
                                                       └──────────────────────┘
                      EDITING KEYS   <0>-<9>   <Backspace>
  <L=LATCH/unlatch>    <T=Tables>    <O=Options>    <P=Printout>    <Esc=QUIT>
)",
                         *s));
  // Grey on blue, the frame bright, the labels and figures highlighted, the
  // BASE year in its entry field, the key-help line black on grey.
  EXPECT_TRUE(SameColours(R"(


          ffffffffffffffffffffffffffffffffffffffffffffffffffffff
          fffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
          ffhhhhffffffeeeehfhhhhhhhhhhhhhhhhffhhhhhhhffhhhhhhhhhhhhff
          ffffffffffffffffffffffffffffffffffffffffffffffffhhhhhhhhhhf
          ffhhhhhhhfffhhhhhfhhhhhhhhhhhhhhhhffhhhhhhhfffffhhhhhhhhhhf
          fffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
                         hhhhhhhhhhhhhhhhhhhhhhhhhhhhhh



               ffffffffffffffffffffffffffffffffffffffffffffffffff











 kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)",
                          *s, {{' ', 7 + 16 * 1}, {'f', 11 + 16 * 1}, {'h', 14 + 16 * 1}, {'e', 14 + 16 * 4}, {'k', 0 + 16 * 7}}));

  EXPECT_EQ(ReadFile("WEXA.CFG"), ConfigFile(1940, 1990, 10000));
}

TEST_F(MainScreenTest, BackgroundFromTheFileColoursTheScreenAndFields) {
  WriteConfig(1940, 1990, 10000, 15, 4);
  RunProgram();
  const Snapshot& s = FirstWait();
  EXPECT_EQ(s.Bg(1, 23), 4);   // title
  EXPECT_EQ(s.Bg(5, 13), 4);   // label
  EXPECT_EQ(s.Bg(12, 1), 4);   // an empty row
  // The year field takes a blue background here, where the blue screen of the first test gives it
  // red, so it stands out on either.
  EXPECT_EQ(s.Attr(5, 23), 14 + 16 * 1);  // the year field, on red background
}

TEST_F(MainScreenTest, ADamagedBackgroundDrawsTheScreenOnBlue) {
  // As a background, 7 would put grey text on grey, and 9 would set the blink bit of the
  // attribute, since 9 x 16 = 144 is over 127.
  for (int stored : {-3, 7, 9}) {
    SCOPED_TRACE(stored);
    term = ScriptedTerminal();
    // The framework calls SetUp once per test, so each further value needs this call and a new
    // terminal to start without the previous run's keys and screens.
    SetUp();
    WriteConfig(1940, 1990, 10000, 15, stored);
    RunProgram();
    const Snapshot& s = FirstWait();
    EXPECT_EQ(s.Attr(1, 23), 7 + 16 * 1);  // title: no blink, not grey on grey
    EXPECT_EQ(s.Bg(12, 1), 1);
    EXPECT_TRUE(s.Shows("Blue background.")) << s.Row(21);
  }
}

TEST_F(MainScreenTest, AnAmountTooWideForTheFieldLeavesNoRemnant) {
  WriteConfig(1940, 1990, 2000000000);  // $20,000,000.00
  term.Press(keys::Enter, 2);
  RunProgram();
  const Snapshot* field = FindScreen(term.Waits(), "Enter an amount", {.row = 9, .last = true});
  ASSERT_NE(field, nullptr);
  // The cell is columns 29-44. Column 45 is copied from the screen itself, so this line does not
  // judge it; the next one requires the frame there. The number drops its cents to fit, and row 11
  // gives it in full.
  EXPECT_EQ(field->Text(5, 29, 17), "$  %20,000,000. " + field->Text(5, 45, 1));
  EXPECT_EQ(field->Char(5, 45), 179);
  EXPECT_NE(field->Trimmed(11).find("$20,000,000.00 has been pre-determined."), std::string::npos)
      << field->Row(11);
}

// Indices of the user's own: 1990 at 10000.0 and 1991 at 0.1 give a ratio of 100000:1.
TEST_F(MainScreenTest, AWideRatioNeverTouchesTheFrame) {
  // Indices are stored in tenths, four bytes a year from 1990 at offset 106: 100000 is 10000.0 and
  // 1 is 0.1. With 1991 as BASE, the ratio is 10000.0 / 0.1 = 100000.
  Bytes file = ConfigFile(1991, 1990, 10000);
  Bytes indices;
  Append32(indices, 100000);
  Append32(indices, 1);
  std::copy(indices.begin(), indices.end(), file.begin() + 106);
  WriteFile("WEXA.CFG", file);
  RunProgram();
  const Snapshot& s = FirstWait();
  EXPECT_EQ(s.Text(6, 59, 10), "100000:1  ");
  for (int row = 5; row <= 7; ++row) EXPECT_EQ(s.Char(row, 69), 186) << row;
}

// The widest amount indices the editor takes can give: $1,000,000.00 from
// 1.0 to 9999.9. It is printed whole, "%" in front, over the grid's frame
// and the blank after it; the grid comes back when a narrower one follows.
TEST_F(MainScreenTest, AnAmountWiderThanItsCellIsShownWholeAndTheGridComesBack) {
  Bytes file = ConfigFile(1990, 1991, 100000000);
  // 10 and 99999 are tenths, 1.0 and 9999.9, so the result is 1,000,000.00 x 9999.9 =
  // 9,999,900,000.00. Its 18 characters from column 29 end at column 46, one past the frame.
  PutBytes(file, kConfigIndices.Position, Int32Bytes(10));
  PutBytes(file, kConfigIndices.Position + 4, Int32Bytes(99999));
  WriteFile("WEXA.CFG", file);
  // Retyping COMPARE as 1990 gives both rows index 1.0, so the result shrinks to $1,000,000.00,
  // which fits the cell.
  term.Press(keys::Enter).Type("1990").Press(keys::Enter);
  RunProgram();
  const Snapshot& wide = FirstWait();
  EXPECT_EQ(wide.Text(7, 29, 18), "$%9,999,900,000.00");
  EXPECT_EQ(wide.Fg(7, 46), 14);
  EXPECT_EQ(wide.Text(7, 47, 6), "9999.9");

  const Snapshot* blankedAt = FindScreen(term.Waits(), "Enter an amount", {.row = 9});
  const Snapshot* narrowAt = FindScreen(term.Waits(), "AGAIN?", {.row = kQuestionRow});
  ASSERT_NE(blankedAt, nullptr);
  ASSERT_NE(narrowAt, nullptr);
  const Snapshot& blanked = *blankedAt;
  const Snapshot& narrow = *narrowAt;
  // The overrun must be gone both while the amount is blanked and when the narrow one is shown:
  // the frame with its own colour at column 45, a blank at 46.
  for (const Snapshot* s : {&blanked, &narrow}) {
    EXPECT_EQ(s->Char(7, 45), 179);
    EXPECT_EQ(s->Fg(7, 45), 11);
    EXPECT_EQ(s->Text(7, 46, 7), "    1.0");
  }
  EXPECT_EQ(blanked.Text(7, 29, 16), "$           .   ");
  EXPECT_EQ(narrow.Text(7, 29, 16), "$  1,000,000.00 ");
}

TEST_F(MainScreenTest, BlankedResultsKeepTheirDecimalPointsAndColon) {
  // Comparing backwards, from 400.0 to 100.0, puts the 1 on the left of the ratio, 1:4.00, and
  // gives 25.0%.
  WriteConfig(1990, 1967, 10000);
  RunScript([] {
    DisplaySetup();
    DrawMainScreen();
  });
  struct Place { int row, col, len; };
  const Place places[] = {{7, 29, 15}, {5, 47, 6}, {6, 59, 9}, {7, 59, 9}};
  auto text = [](const Place& p) {
    std::string out;
    for (int c = p.col; c < p.col + p.len; ++c) out += char(CharAt(p.row, c));
    return out;
  };
  std::vector<std::string> before;
  for (const Place& p : places) before.push_back(text(p));
  ASSERT_EQ(before[2], "   1:4.00");
  ASSERT_EQ(before[3], "  25.0%  ");

  // Makes BASE the year being edited, to match the row 5 index cell watched here.
  gLatch.EditingBaseYear = true;
  BlankResults(BlankScope::CompareAmount);
  EXPECT_EQ(text(places[0]), "$           .  ");
  EXPECT_EQ(text(places[1]), before[1]) << "the index stays when only the amount is blanked";

  BlankResults(BlankScope::All);
  const char* blanks[] = {"$           .  ", "    . ", "    :    ", "    .    "};
  for (int i = 0; i < 4; ++i) {
    const std::string now = text(places[i]);
    EXPECT_EQ(now, blanks[i]);
    // The first point or colon must keep its offset in the cell, such as 4 in both "   1:4.00" and
    // its blanked form.
    EXPECT_EQ(now.find_first_of(".:"), before[i].find_first_of(".:")) << blanks[i];
  }
}

TEST_F(MainScreenTest, WithoutAFileARedrawKeepsWhatTheRunChanged) {
  // A directory of that name cannot be opened as a file, so the run has no stored figures to go
  // back to.
  std::filesystem::create_directory(File("WEXA.CFG"));  // no file can be made, so no first-run notice
  term.Type(" ");  // past the start's word on the directory
  term.Type("1900");
  term.Then([] {
    // Both this setting and the typed 1900 exist only in memory, so a redraw that loaded the
    // figures afresh would lose them.
    gFigures.ThreePlaceRounding = true;  // as the rounding option does
    gFlags.RedrawRequested = true;
  });
  term.Press(keys::Left);
  RunProgram();
  const Snapshot& redrawn = LastWait();
  EXPECT_EQ(redrawn.Text(5, 23, 4), "1900");
  EXPECT_EQ(redrawn.Text(5, 47, 6), "  25.0");
  EXPECT_TRUE(gFigures.ThreePlaceRounding);
}

}  // namespace
}  // namespace wexa::test

/*
 * Checks the console widgets by drawing on a test console and reading the cells back from a
 * Snapshot as text, character codes, attributes and cursor position. Several layout tests first
 * fill cells with marks in a known colour, so that what a widget writes and what it spares can be
 * told apart. The yes/no tests queue their keys on a scripted terminal before the prompt runs,
 * then compare the answer, the tones and the screen at each wait. A test that attaches a terminal
 * of its own attaches the fixture's term again at its end.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/widgets.h"
#include "console_fixture.h"

namespace wexa::test {
namespace {

using Widgets = ConsoleTest;

// Repeats a whole UTF-8 sequence. The fill constructor of std::string repeats a single char, and a
// frame glyph takes three.
std::string Repeated(const std::string& utf8, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += utf8;
  return out;
}

TEST_F(Widgets, CenterTextPlacesTheTextAroundColumn41) {
  struct Case {
    std::string text;
    int offset;
    int firstColumn;
  };
  // The first column is 41 minus half the length, rounded down, plus the offset: "ABC" gives 41 -
  // 1 + 0 = 40, and 80 characters give 41 - 40 = 1.
  const Case cases[] = {
      {"ABCD", 0, 39},
      {"ABC", 0, 40},
      {"A", 0, 41},
      {std::string(80, 'x'), 0, 1},
      {"ABCD", 3, 42},
      {"ABCD", -2, 37},
  };
  for (const Case& c : cases) {
    ClearScreen();
    CenterText(5, c.offset, c.text);
    const Snapshot s = Screen();
    EXPECT_EQ(s.Text(5, c.firstColumn, static_cast<int>(c.text.size())), c.text) << c.text;
    // A text that starts in column 1 has no cell to its left.
    if (c.firstColumn > 1) {
      EXPECT_EQ(s.Char(5, c.firstColumn - 1), ' ') << c.text;
    }
  }
  // An empty text must leave the cursor where it stood, not move it to row 5.
  Locate(7, 9);
  CenterText(5, 0, "");
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorColumn(), 9);
}

TEST_F(Widgets, DrawBoxDoubleFrameOverTheFullWidth) {
  for (BoxStyle style : {BoxStyle::Double, BoxStyle::FilledDouble}) {
    SetColor(7, 1);
    ClearScreen();
    Locate(2, 1);
    // The x marks show whether the box touches its inside: the plain frame leaves them in colour
    // 7, the filled one writes blanks in the current colour 11.
    PrintText(std::string(80, 'x'));
    SetColor(11, 1);
    DrawBox(1, 1, 3, 80, style);
    const Snapshot s = Screen();
    EXPECT_EQ(s.Row(1), "╔" + Repeated("═", 78) + "╗");
    // Codes of code page 437: 186 is ║, 200 is ╚, 205 is ═ and 188 is ╝.
    EXPECT_EQ(s.Char(2, 1), 186);
    EXPECT_EQ(s.Char(2, 80), 186);
    EXPECT_EQ(s.Char(3, 1), 200);
    EXPECT_EQ(s.Char(3, 40), 205);
    EXPECT_EQ(s.Char(3, 80), 188);
    const bool framed = style == BoxStyle::Double;
    EXPECT_EQ(s.Text(2, 2, 78), std::string(78, framed ? 'x' : ' ')) << static_cast<int>(style);
    EXPECT_EQ(s.Fg(2, 40), framed ? 7 : 11);
    EXPECT_EQ(s.Fg(1, 1), 11);
  }
}

TEST_F(Widgets, DrawBoxStyles) {
  // A 3 x 5 box over a screen of dots; code 0 shows as a blank.
  struct Case {
    BoxStyle style;
    std::string rows[3];
  };
  using enum BoxStyle;
  const Case cases[] = {
      {Single, {"┌───┐", "│...│", "└───┘"}},
      {FilledSingle, {"┌───┐", "│   │", "└───┘"}},
      {HalfBlock, {"▐▀▀▀▌", "▐...▌", "▐▄▄▄▌"}},
      {FullBlock, {"▄▄▄▄▄", "█...█", "▀▀▀▀▀"}},
      {Blank, {"     ", "     ", "     "}},
  };
  for (const Case& c : cases) {
    SetColor(7, 1);
    ClearScreen();
    for (int r = 1; r <= 5; ++r) {
      Locate(r, 1);
      PrintText(std::string(10, '.'));
    }
    // Top row, left column, bottom row, right column: the box takes rows 2-4 and columns 3-7, and
    // the dots just outside it must survive on all four sides.
    DrawBox(2, 3, 4, 7, c.style);
    const Snapshot s = Screen();
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(s.Text(r + 2, 3, 5), c.rows[r]) << "style " << static_cast<int>(c.style) << " row " << r;
      EXPECT_EQ(s.Text(r + 2, 2, 1), ".");
      EXPECT_EQ(s.Text(r + 2, 8, 1), ".");
    }
    EXPECT_EQ(s.Text(1, 3, 5), ".....");
    EXPECT_EQ(s.Text(5, 3, 5), ".....");
    if (c.style == Blank) {
      // The edge holds code 0 and the inside a real space. Both read as a blank in Text, so only
      // the codes tell them apart.
      EXPECT_EQ(s.Char(2, 3), 0);
      EXPECT_EQ(s.Char(3, 4), ' ');
    }
  }
}

TEST_F(Widgets, ClearRowBlanksTheCharactersAndKeepsTheColours) {
  SetColor(14, 4);
  Locate(24, 1);
  PrintText(std::string(80, '#'));
  SetColor(7, 1);
  // Cursor and colour are set away from row 24 and its attributes, so that a ClearRow which moved
  // or changed them would be noticed.
  Locate(3, 3);
  ClearRow(24);
  const Snapshot s = Screen();
  EXPECT_EQ(s.Row(24), std::string(80, ' '));
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(s.Attr(24, col), 14 + 4 * 16);
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(gConsole.Foreground, 7);
}

class YesNoTest : public ConsoleTest {
 protected:
  // The prompt prints its default letter under the cursor.
  void Prompt() {
    SetColor(14, 1);
    ClearScreen();
    Locate(10, 5);
    PrintText(" Keep this revision? (Y/n): Y ");
    // The text starts in column 5 with a blank, which puts its default letter Y in column 33.
    Locate(10, 33);
  }
};

TEST_F(YesNoTest, AnswersByMode) {
  // The keys are pressed in order and the last one is the accepted one; letter stays 0 unless the
  // answer is Letter, and rejected counts the keys that sound a tone.
  struct Case {
    YesNoMode mode;
    std::string letters;
    std::vector<std::string> keys;
    YesNoKind answer;
    char letter;
    int rejected;
  };
  using enum YesNoMode;
  using enum YesNoKind;
  // Strict and EnterYes take no extra letters even when some are passed, and LettersOnly turns
  // Enter down where Letters reads it as Yes. Case does not matter on either side and the letter
  // comes back in upper case. With "YN" as letters, y is still Yes and not a Letter.
  const Case cases[] = {
      {Strict, "", {"y"}, Yes, 0, 0},
      {Strict, "", {"N"}, No, 0, 0},
      {Strict, "", {keys::Enter, "y"}, Yes, 0, 1},
      {Strict, "OPT", {"o", "n"}, No, 0, 1},
      {EnterYes, "", {keys::Enter}, Yes, 0, 0},
      {EnterYes, "", {"o", "n"}, No, 0, 1},
      {LettersOnly, "OPT", {keys::Enter, "p"}, Letter, 'P', 1},
      {Letters, "OPT", {"x", "o"}, Letter, 'O', 1},
      {Letters, "opt", {"T"}, Letter, 'T', 0},
      {Letters, "OPT", {keys::Enter}, Yes, 0, 0},
      {Letters, "YN", {"y"}, Yes, 0, 0},
      {Strict, "", {keys::Esc, keys::Up, "Y"}, Yes, 0, 2},
  };
  for (const Case& c : cases) {
    // A new terminal for each case lets its tones and waits count from zero.
    ScriptedTerminal t;
    AttachTerminal(&t);
    for (const std::string& k : c.keys) t.Press(k);
    Prompt();
    YesNoAnswer answer;
    const int mode = static_cast<int>(c.mode);
    EXPECT_TRUE(RunScript([&] { answer = YesNo(c.mode, c.letters); })) << mode << " " << c.keys[0];
    EXPECT_EQ(answer.kind, c.answer) << mode << " " << c.keys.back();
    EXPECT_EQ(answer.letter, c.letter) << mode << " " << c.keys.back();
    EXPECT_EQ(answer.Yes(), c.answer == Yes) << mode << " " << c.keys.back();
    EXPECT_EQ(t.Tones().size(), static_cast<std::size_t>(c.rejected)) << mode << " " << c.keys.back();
    // Nothing of an accepted key is echoed; the cursor stays hidden on the letter.
    EXPECT_EQ(Screen().Trimmed(10), "     Keep this revision? (Y/n): Y");
    EXPECT_EQ(CursorRow(), 10);
    EXPECT_EQ(CursorColumn(), 33);
    EXPECT_FALSE(gConsole.CursorVisible);
    // Each wait shows the cursor on the default letter.
    for (const Snapshot& w : t.Waits()) {
      EXPECT_TRUE(w.cursorVisible);
      EXPECT_EQ(w.col, 33);
      EXPECT_EQ(w.Text(10, 33, 2), "Y ");
    }
  }
  // The terminals attached above were locals of the loop and are gone by now.
  AttachTerminal(&term);
}

// Keeps the screen as it was while each tone sounded.
class ListeningTerminal : public ScriptedTerminal {
 public:
  void Tone(double hertz, double seconds) override {
    // The snapshot is taken before the call is passed on, so it holds what is on the screen when
    // the tone starts.
    heard.push_back(Current());
    ScriptedTerminal::Tone(hertz, seconds);
  }
  std::vector<Snapshot> heard;
};

TEST_F(YesNoTest, ARejectedKeyIsEchoedForAMomentWithAChirp) {
  ListeningTerminal t;
  AttachTerminal(&t);
  t.Press(keys::Esc).Press(keys::Up).Type("y");
  Prompt();
  const double start = t.Clock();
  RunScript([&] { YesNo(YesNoMode::Strict); });
  ASSERT_EQ(t.heard.size(), 2u);
  EXPECT_EQ(t.heard[0].Text(10, 33, 2), "← ");  // Esc shows as its glyph
  EXPECT_EQ(t.heard[1].Text(10, 33, 3), " H ");  // an extended key: empty cell and its scan code
  EXPECT_FALSE(t.heard[0].cursorVisible);
  // Each rejected key takes 1/48 + 0.125 s on the terminal's clock, so two take about 0.292 s.
  EXPECT_NEAR(t.Clock() - start, 2 * (1.0 / 48 + 0.125), 0.01);
  // Wait 0 comes before any key; waits 1 and 2 follow the two rejected ones. Three columns are
  // read because the echo of an extended key reaches into the second cell.
  EXPECT_EQ(t.Waits()[1].Text(10, 33, 3), "Y  ");
  EXPECT_EQ(t.Waits()[2].Text(10, 33, 3), "Y  ");
  AttachTerminal(&term);
}

TEST_F(Widgets, KeyHelpRendersWholeLinesOnTheBottomRow) {
  struct Case {
    KeyHelpLine line;
    const char* shown;  // columns 2-79
  };
  using enum KeyHelpLine;
  const Case cases[] = {
      {YearField, " <L=LATCH/unlatch>    <T=Tables>    <O=Options>    <P=Printout>    <Esc=QUIT> "},
      {DatabaseView, " <◄─┘=more>                      <P=Printout>                      <Esc=EXIT> "},
      {ExtendDatabase, " <↓ ↑=select>    <◄─┘=accept>                        <Tab=undo>   <Esc=READY> "},
      {PrinterParameters, " <↓ → ← ↑ =browse>   <◄─┘=save>                                <Esc=WITHDRAW> "},
      {ChooseTable, " <↓ → ← ↑>  <PgDn PgUp>  <End Home>        <◄─┘=accept>        <Esc=WITHDRAW> "},
      {TableBrowse, " <↓ ↑>  <PgDn PgUp>  <End Home>  <Backspace=Origin>  <P=Printout>  <Esc=EXIT> "},
      {Markers, " <Tab=select marker>   <↓ ↑, etc=move marker>   <◄─┘=accept>   <Esc=WITHDRAW> "},
  };
  for (const Case& c : cases) {
    KeyHelp(c.line);
    EXPECT_EQ(Screen().Text(25, 2, 78), c.shown) << static_cast<int>(c.line);
  }
  EXPECT_EQ(gKeyHelp.KeyHelpLines.size(), 19u);
  // The three code page 437 characters of ◄─┘.
  EXPECT_EQ(gKeyHelp.EnterSymbol, Chars({17, 196, 217}));
}

TEST_F(Widgets, EveryKeyHelpLineCoversColumns2To79InBlackOnLightGrey) {
  for (int n = 0; n <= 18; ++n) {
    SetColor(14, 1);
    ClearScreen();
    Locate(25, 1);
    // A full row of # in another colour makes a column that KeyHelp misses, or one it overruns,
    // visible.
    PrintText(std::string(80, '#'));
    KeyHelp(static_cast<KeyHelpLine>(n));
    const Snapshot s = Screen();
    EXPECT_EQ(s.Char(25, 1), '#') << n;
    EXPECT_EQ(s.Char(25, 80), '#') << n;
    EXPECT_EQ(s.Attr(25, 80), 14 + 16) << n;
    for (int col = 2; col <= 79; ++col) {
      EXPECT_EQ(s.Attr(25, col), 0 + 7 * 16) << n << " col " << col;
      EXPECT_NE(s.Char(25, col), '#') << n << " col " << col;
    }
    EXPECT_EQ(s.Text(25, 2, 78).find('&'), std::string::npos) << n;
    EXPECT_EQ(s.Text(25, 2, 78).find('\\'), std::string::npos) << n;
    EXPECT_EQ(CursorRow(), 25);
    // The line ends in column 79, so the cursor stops in column 80 of the same row.
    EXPECT_EQ(CursorColumn(), 80);
    // KeyHelp leaves its own colours current; a caller that prints next has to set the colours it
    // wants.
    EXPECT_EQ(gConsole.Foreground, 0);
    EXPECT_EQ(gConsole.BackgroundColor, 7);
    if (n == 0) {
      EXPECT_EQ(s.Text(25, 2, 78), std::string(78, ' '));
    }
  }
}

}  // namespace
}  // namespace wexa::test

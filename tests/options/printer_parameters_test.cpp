/*
 * Drives the printer settings dialog with queued keys and checks three results: the screen at each
 * wait, the values left in gPrinter, and the bytes of WEXA.CFG. A test sets gPrinter, queues its
 * keys and runs PrinterParameters to its end; the terminal keeps a snapshot of the screen for each
 * wait, and the tests read rows and columns out of these. The fixture's terminal, gPrinter,
 * gColors and the file in the test directory outlast a single run. A test that loops over cases
 * therefore sets up the terminal and the settings again each time.
 */
#include "options/printer_parameters.h"

#include "options_fixture.h"
#include "support/build_version.h"

namespace wexa::test {
namespace {

using namespace keys;

class PrinterParametersTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    Settings(1, PrinterEmulation::Epson, PrintQuality::Best, true, true);
  }
  // Writes gPrinter directly, past the dialog and the file, so a later difference comes from the
  // keys pressed.
  static void Settings(int port, PrinterEmulation emulation, PrintQuality quality, bool header,
                       bool formFeed) {
    gPrinter.PrinterPort = port;
    gPrinter.Emulation = emulation;
    gPrinter.Quality = quality;
    gPrinter.IncludeHeader = header;
    gPrinter.FormFeedAfter = formFeed;
  }
  // The keys are queued before the dialog starts, so the list must end with one that closes it,
  // Enter or Esc. The caller's screen is drawn first because the dialog has to put it back.
  bool Run(const std::vector<std::string>& keys) {
    for (const auto& k : keys) term.Press(k);
    DrawCaller();
    return RunScript([] { PrinterParameters(); });
  }
  // The column (0-2) of the highlighted choice of a grid row, or -1.
  static int Highlighted(const Snapshot& s, int row) {
    int found = -1;
    for (int c = 0; c < 3; ++c) {
      // The choices start at columns 41, 49 and 57, and the first letter's colour stands for the
      // whole cell. Were several highlighted, the rightmost would be returned.
      if (s.Fg(row, 41 + 8 * c) == gColors.Highlight) found = c;
    }
    return found;
  }
  // The column (0-2) of the cursor cell, on any grid row: {row, column}.
  static std::pair<int, int> CursorCell(const Snapshot& s) {
    // The five choices are on the even rows 10 to 18, with frame lines between them. Both borders
    // of the cursor cell become ╫, so columns go from left to right and the first hit counts: with
    // the cursor on LPT2, columns 47 and 55 are both marked, and 47 gives column 1. {0, -1} means
    // no cursor was found.
    for (int r = 10; r <= 18; r += 2) {
      for (int c = 0; c < 3; ++c) {
        if (s.Text(r, 39 + 8 * c, 1) == "╫") return {r, c};
      }
    }
    return {0, -1};
  }
};

TEST_F(PrinterParametersTest, TheGridShowsEveryChoiceAndTheSelectedOnes) {
  Settings(2, PrinterEmulation::Ibm, PrintQuality::Draft, false, true);
  ASSERT_TRUE(Run({Esc}));
  const Snapshot& s = term.Waits().at(0);
  EXPECT_TRUE(SameScreen(std::string(22, ' ') + kBuildTitle + R"(




                          Dot-matrix printer parameters.
                ╔═════════════════════════════════════════════╗
                ║       SELECT ONE OPTION ON EACH LINE:       ║
                ╠═════════════════════╦═══════╦═══════╦═══════╣
                ║ LINE PRINTER NUMBER ║ LPT1  ╫ LPT2  ╫ ····· ║
                ╠═════════════════════╬═══════╬═══════╬═══════╣
                ║ EMULATION EXPECTED  ║ EPSON ║ IBM   ║ NONE  ║
                ╠═════════════════════╬═══════╬═══════╬═══════╣
                ║ PRINT QUALITY       ║ BEST  ║ DRAFT ║ ····· ║
                ╠═════════════════════╬═══════╬═══════╬═══════╣
                ║ INCLUDE HEADER      ║ YES   ║ NO    ║ ····· ║
                ╠═════════════════════╬═══════╬═══════╬═══════╣
                ║ FORM-FEED AFTER     ║ YES   ║ NO    ║ ····· ║
                ╚═════════════════════╩═══════╩═══════╩═══════╝
                    If in doubt, first try EPSON emulation.




  <↓ → ← ↑ =browse>   <◄─┘=save>                                <Esc=WITHDRAW>
)",
                         s));
  // Port 2, IBM, Draft and no header are the second choices of their rows; form feed on is the
  // first choice of the last row.
  const int expected[] = {1, 1, 1, 1, 0};
  for (int line = 0; line < 5; ++line) EXPECT_EQ(Highlighted(s, 10 + 2 * line), expected[line]) << line;
  EXPECT_EQ(CursorCell(s), std::make_pair(10, 1)) << "the cursor starts on the port's choice";
  // An attribute is the foreground plus 16 times the background. Column 50 lies inside the LPT2
  // cell, where the cursor starts.
  EXPECT_EQ(s.Attr(10, 50), gColors.FieldText + 16 * gColors.FieldBackground);
}

TEST_F(PrinterParametersTest, CursorMovesAndTheSelectionFollowsSideways) {
  using enum PrinterEmulation;
  using enum PrintQuality;
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // before the look at the last screen, then Enter
    std::pair<int, int> cursor;
    int port;
    PrinterEmulation emulation;
    PrintQuality quality;
    bool header, formFeed;
  };
  // Sideways keys select at once, while up and down only move, landing on the new row's selected
  // choice. In the last case Down, Right selects IBM in column 1, and the next Down goes to BEST
  // in column 0, not to DRAFT below IBM.
  const Case cases[] = {
      {"right, right stops on LPT2", {Right, Right}, {10, 1}, 2, Epson, Best, true, true},
      {"left on column 0", {Left}, {10, 0}, 1, Epson, Best, true, true},
      {"right beyond NONE", {Down, Right, Right, Right}, {12, 2}, 1, None, Best, true, true},
      {"home on row 10 selects LPT1", {Right, Home}, {10, 0}, 1, Epson, Best, true, true},
      {"home elsewhere goes to row 10", {Down, Down, Right, Home}, {10, 0}, 1, Epson, Draft, true, true},
      {"end, end selects YES for form feed", {Down, Down, Down, Down, Right, End}, {18, 0}, 1, Epson, Best, true, true},
      {"up wraps to row 18, down to row 10", {Up, Right, Down}, {10, 0}, 1, Epson, Best, true, false},
      {"pgdn and pgup", {PgDn, Right, PgDn, PgUp, Right}, {18, 1}, 1, Epson, Best, true, false},
      {"a row lands on its choice", {Down, Right, Down, Down}, {16, 0}, 1, Ibm, Best, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new terminal drops the snapshots of the case before, and Settings below undoes the choices
    // it left in gPrinter.
    term = ScriptedTerminal();
    AttachTerminal(&term);
    Settings(1, PrinterEmulation::Epson, PrintQuality::Best, true, true);
    std::vector<std::string> keys = c.keys;
    keys.push_back(Enter);
    ASSERT_TRUE(Run(keys));
    EXPECT_EQ(CursorCell(term.Waits().back()), c.cursor);
    EXPECT_EQ(gPrinter.PrinterPort, c.port);
    EXPECT_EQ(gPrinter.Emulation, c.emulation);
    EXPECT_EQ(gPrinter.Quality, c.quality);
    EXPECT_EQ(gPrinter.IncludeHeader, c.header);
    EXPECT_EQ(gPrinter.FormFeedAfter, c.formFeed);
  }
}

TEST_F(PrinterParametersTest, TheGenericPrinterNoteComesAndGoesWithNone) {
  ASSERT_TRUE(Run({Down, Right, Right, Left, Right, Esc}));
  auto expectNote = [](const Snapshot& s, bool shown) {
    // The connecting line leaves the NONE cell at column 64, turns down at column 68 and meets the
    // note's frame as ┴ on row 22. The hidden state checks the same cells, so a piece left behind
    // shows.
    EXPECT_EQ(s.Text(12, 64, 5), shown ? "────┐" : "     ");
    for (int r = 13; r <= 21; ++r) EXPECT_EQ(s.Text(r, 68, 1), shown ? "│" : " ") << r;
    EXPECT_EQ(s.Text(22, 7, 1), shown ? "┌" : " ");
    EXPECT_EQ(s.Text(22, 68, 1), shown ? "┴" : " ");
    EXPECT_EQ(s.Text(24, 74, 1), shown ? "┘" : " ");
    const std::string note = "For generic printer: BEST/DRAFT PRINT QUALITY setting is ignored.";
    // Comparing the result with shown tests both ways: the text must be there when shown and must
    // not be there otherwise.
    EXPECT_EQ(s.Text(23, 9, static_cast<int>(note.size())) == note, shown);
  };
  const auto& waits = term.Waits();
  // There is one snapshot before each of the six keys. Number 2 follows the move to IBM, 3 the
  // move to NONE, 4 the step back to IBM and 5 the return to NONE.
  ASSERT_EQ(waits.size(), 6u);
  expectNote(waits[2], false);
  expectNote(waits[3], true);
  expectNote(waits[4], false);
  expectNote(waits[5], true);
}

TEST_F(PrinterParametersTest, EnterAfterAChangeWritesBytes17To19AndTheBackground) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool mono;
    // Port digit, emulation letter and option byte, at indices 16 to 18 of the file. No emulation
    // is written as 'G'.
    std::vector<std::uint8_t> bytes17to19;
  };
  // Best, no form feed, header, colour: 1 + 4 + 8; monochrome: 1 + 4.
  const Case cases[] = {
      {"epson", {PgDn, Right}, false, {'1', 'E', 13}},
      {"ibm", {Down, Right, PgDn, Right}, false, {'1', 'I', 13}},
      {"generic on lpt2, monochrome", {Right, Down, Right, Right, PgDn, Right}, true, {'2', 'G', 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term = ScriptedTerminal();
    AttachTerminal(&term);
    Bytes file = ConfigFileBytes(1940, 1990, 10000, 0xFF, 6);
    file[16] = 'x';  // bytes the dialog rewrites whatever they held
    file[17] = 'y';
    WriteFile("WEXA.CFG", file);
    gColors.MonoMode = c.mono;
    gColors.Background = c.mono ? 0 : 3;
    Settings(1, PrinterEmulation::Epson, PrintQuality::Best, true, true);
    auto keys = c.keys;
    keys.push_back(Enter);
    const double start = term.Clock();
    ASSERT_TRUE(Run(keys));
    // A save takes at least half a second on the terminal's clock. The next test uses the same
    // limit to show that no save took place.
    EXPECT_GE(term.Clock() - start, 0.5);
    Bytes expected = file;
    std::copy(c.bytes17to19.begin(), c.bytes17to19.end(), expected.begin() + 16);
    // In colour the save also stores the current background at index 20; in monochrome the file
    // keeps the one it had.
    if (!c.mono) expected[20] = 3;
    EXPECT_EQ(ChangedPositions(expected, ReadFile("WEXA.CFG")), std::vector<int>{});
  }
}

TEST_F(PrinterParametersTest, NothingIsWrittenWithoutAChangeOrAFile) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool file;
    bool changed;
  };
  const Case cases[] = {
      {"enter without a change", {Enter}, true, false},
      {"changed and changed back", {Right, Left, Enter}, true, false},
      {"esc after a change", {Right, Esc}, true, false},
      {"without the file", {Right, Enter}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term = ScriptedTerminal();
    AttachTerminal(&term);
    // The cases share one directory, so a file left by an earlier case would spoil the one that
    // needs none.
    std::filesystem::remove(File("WEXA.CFG"));
    if (c.file) WriteConfig();
    const Bytes before = c.file ? ReadFile("WEXA.CFG") : Bytes{};
    Settings(1, PrinterEmulation::Epson, PrintQuality::Best, true, true);
    // Drawn here only to take the copy. Run draws the same screen again, and the dialog must leave
    // exactly that behind.
    DrawCaller();
    const auto screen = gConsole.ScreenBuffer;
    const double start = term.Clock();
    ASSERT_TRUE(Run(c.keys));
    EXPECT_EQ(gConsole.ScreenBuffer, screen);
    // Esc brings port 1 back. Enter without a file keeps port 2 in memory, though there is nothing
    // to save it to.
    EXPECT_EQ(gPrinter.PrinterPort, c.changed ? 2 : 1);
    if (c.file) {
      EXPECT_EQ(ReadFile("WEXA.CFG"), before);
      EXPECT_LT(term.Clock() - start, 0.5) << "no save, no wait";
    } else {
      EXPECT_FALSE(Exists("WEXA.CFG"));
    }
  }
}

TEST_F(PrinterParametersTest, KeysWithoutMeaningChirp) {
  ASSERT_TRUE(Run({"x", Ins, " ", Esc}));
  // One tone for each of the three keys; Esc closes the dialog without one.
  EXPECT_EQ(term.Tones().size(), 3u);
}

}  // namespace
}  // namespace wexa::test

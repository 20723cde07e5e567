/*
 * Runs the whole options menu, with its second menu and the screens behind its items, by scripted
 * keys over a patterned caller's screen. The tests follow three results: the screen given back,
 * the bytes changed in WEXA.CFG, and gFlags.RedrawRequested. That flag also decides how many keys
 * a script needs: once a redraw is asked for, the first menu ends without its own Esc. Each key
 * wait leaves a snapshot in term.Waits(), which the tests pick by index or by text. Keys are
 * queued before RunMenu, and StartAgain, where used, comes before the keys because it replaces the
 * script.
 */
#include "options/options_menu.h"

#include <optional>
#include <utility>

#include "core/compare.h"
#include "options/menu.h"
#include "options_fixture.h"
#include "support/same_stream.h"
#include "support/unprivileged.h"

namespace wexa::test {
namespace {

using namespace keys;

class OptionsMenuTest : public OptionsTest {
 protected:
  // Runs OptionsMenu over the patterned screen; true when it returned.
  bool RunMenu() {
    // Drawn anew for each run, so that the cells and the cursor at (5, 23) have known values when
    // the menu opens.
    DrawCaller();
    return RunScript([] { OptionsMenu(); });
  }
};

// A new setting needs its item before " Return.", with a hot letter of its own.
TEST(SecondMenuSettings, AnItemForEachSettingThenReturn) {
  const auto items = ReadMenuItems(BuiltinFile::OtherOptionsMenu);
  // One more item than settings: the last is " Return.", which has no setting behind it.
  ASSERT_EQ(items.size(), DisplaySettings().size() + 1);
  EXPECT_EQ(items.back().Text.substr(0, 8), " Return.");
  std::string letters;
  for (const MenuItem& item : items) {
    // The search comes before the letter is added, so an item is compared only with those above
    // it.
    EXPECT_EQ(letters.find(item.Hot), std::string::npos) << item.Text << " shares its hot letter";
    letters += item.Hot;
  }
}

TEST_F(OptionsMenuTest, LeavingGivesTheCallersScreenBackExactly) {
  // Esc, Return, and Esc after the second menu, the printer dialog and the header.
  const std::vector<std::vector<std::string>> ways = {
      {Esc}, {End, Enter}, {"r"}, {"o", Esc, Esc}, {"p", Esc, Esc}, {"c", Esc, Esc}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.size());
    term = ScriptedTerminal();
    AttachTerminal(&term);
    DrawCaller();
    const auto before = gConsole.ScreenBuffer;
    for (const auto& k : way) term.Press(k);
    ASSERT_TRUE(RunScript([] { OptionsMenu(); }));
    EXPECT_EQ(gConsole.ScreenBuffer, before);
    // The menu hides the cursor while it waits, so its place and its visibility have to be
    // restored as well as the cells.
    EXPECT_EQ(CursorRow(), 5);
    EXPECT_EQ(CursorColumn(), 23);
    EXPECT_TRUE(gConsole.CursorVisible);
    EXPECT_EQ(gScreenStack.StackDepth, 0);
    EXPECT_FALSE(gFlags.RedrawRequested);
  }
}

TEST_F(OptionsMenuTest, OOpensTheSecondMenuWithTheStatusBox) {
  term.Type("O").Press(Esc).Press(Esc);
  ASSERT_TRUE(RunMenu());
  const Snapshot* first = FindScreen(term.Waits(), "OPTIONS MENU", {.row = 12});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Text(20, 27, 28), "│ Other options.           │");
  EXPECT_NE(first->Row(25).find("<PRESS THE HIGHLIGHTED LETTER>"), std::string::npos) << first->Row(25);

  // The waits are numbered from 0: the first menu, then the second menu after O, then the first
  // menu again after Esc. The two share a title but not its row, which is 12 in the first and 13
  // in the second.
  const Snapshot& second = term.Waits().at(1);  // no Enter needed after O
  EXPECT_EQ(second.Text(13, 35, 12), "OPTIONS MENU");
  EXPECT_EQ(second.Text(15, 27, 28), "┼ Alert chirp off/on.      ┼");
  EXPECT_EQ(second.Text(14, 65, 8), " STATUS ");
  EXPECT_EQ(second.Text(15, 59, 19), "Alert chirp is on. ");
  EXPECT_EQ(second.Text(17, 59, 19), "Blue background.   ");
  EXPECT_EQ(second.Row(11).substr(0, 5), "lllll") << "the first menu is gone";

  // Leaving the second menu draws the first again, its item still selected.
  const Snapshot& back = term.Waits().at(2);
  EXPECT_EQ(back.Text(12, 35, 12), "OPTIONS MENU");
  EXPECT_EQ(back.Text(14, 27, 28), "│ View/print the database. │");
  EXPECT_EQ(back.Text(20, 27, 28), "┼ Other options.           ┼");
}

// Each option's status line, the redraw it asks for, and the bytes it writes.
TEST_F(OptionsMenuTest, EachOptionShowsInTheStatusBoxAndIsSaved) {
  // The status texts keep their trailing blanks on purpose: "Blue background." is one character
  // longer than "Red background.", so without the padding its full stop would be left on the
  // screen.
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // in the second menu
    int statusRow;
    const char* status;  // the line at (statusRow, 59) after the option
    bool redraw;
    std::vector<int> written;  // positions that change in WEXA.CFG
  };
  // Positions count from 1. The background case changes 19 as well as 21 because the save builds
  // byte 19 from the settings of the run, and the test does not read the file into them first.
  // Monochrome leaves 21 alone, since the stored colour is kept. The last case answers no twice,
  // so nothing is saved.
  const Case cases[] = {
      {"chirp", {"A", "Y"}, 15, "Alert chirp is off.", false, {19}},
      {"rounding", {"F", "Y"}, 18, "3-place % rounding. ", true, {19}},
      {"monochrome", {"C", "Y"}, 16, "Monochrome mode.", true, {19}},
      {"background", {"B", "4", Enter}, 17, "Red background.    ", true, {19, 21}},
      {"answered no", {"A", "N", "F", "n"}, 15, "Alert chirp is on. ", false, {}},
  };
  for (bool withFile : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withFile ? " with the file" : " without the file"));
      StartAgain();
      if (withFile) WriteConfig();
      const Bytes before = withFile ? ReadFile("WEXA.CFG") : Bytes{};
      term.Type("O");
      for (const auto& k : c.keys) term.Press(k);
      term.Press(Esc);
      if (!c.redraw) term.Press(Esc);  // a redraw ends the first menu at once
      const double start = term.Clock();
      ASSERT_TRUE(RunMenu());
      // The last match is taken because the status box is drawn several times, and the older
      // pictures still show the former setting.
      const Snapshot* shown = FindScreen(term.Waits(), c.status, {.row = c.statusRow, .last = true});
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->Text(13, 35, 12), "OPTIONS MENU") << "in the second menu";
      EXPECT_EQ(gFlags.RedrawRequested, c.redraw);
      const bool saved = !c.written.empty();
      // Checked both ways: a changed option must take the half second, and a refused one must not.
      // It holds without a file too, where `written` serves only to tell that something was
      // changed.
      EXPECT_EQ(term.Clock() - start >= 0.5, saved) << "a save lasts half a second";
      if (withFile) {
        EXPECT_EQ(ChangedPositions(before, ReadFile("WEXA.CFG")), c.written);
      } else {
        EXPECT_FALSE(Exists("WEXA.CFG"));
      }
    }
  }
}

TEST_F(OptionsMenuTest, ARedrawEndsTheFirstMenuAtOnce) {
  // One Esc, for the second menu. A second one would stay in the script and KeysLeft would not be
  // 0.
  term.Type("O").Type("F").Type("Y").Press(Esc);
  ASSERT_TRUE(RunMenu());
  EXPECT_TRUE(gFigures.ThreePlaceRounding);
  EXPECT_TRUE(gFlags.RedrawRequested);
  EXPECT_EQ(term.KeysLeft(), 0u);
  EXPECT_EQ(term.Waits().size(), 4u) << "O, F, Y, Esc and no key after the second menu";
  // The percentage under the menu showed the new rounding at once.
  const Snapshot* after = FindScreen(term.Waits(), "OPTIONS MENU", {.row = 13, .last = true});
  ASSERT_NE(after, nullptr);
  // Worked out after the run, so that PercentText is called with the three-place rounding the menu
  // has just switched on. The number replaces the "952%" that DrawCaller put at (7, 59).
  const std::string percent = PercentText(1940, 1990) + "%";
  EXPECT_EQ(after->Text(7, 59, static_cast<int>(percent.size())), percent);
  EXPECT_EQ(after->Fg(7, 59), gColors.Highlight);
}

TEST_F(OptionsMenuTest, MonochromeRefusesABackgroundUntilTheNextKey) {
  gColors.MonoMode = true;
  gColors.Background = 0;
  gColors.SavedBackground = 0;
  gColors.Bright = 7;
  gColors.Highlight = 15;
  SetColors();
  // b is refused at wait 2, and Down clears the message before wait 3. Two Escs are needed, as a
  // refusal asks for no redraw.
  term.Type("O").Type("b").Press(Down).Press(Esc).Press(Esc);
  ASSERT_TRUE(RunMenu());
  const std::string sorry = "Sorry, you cannot select a background color while in the monochrome mode.";
  const Snapshot& refused = term.Waits().at(2);
  EXPECT_NE(refused.Row(24).find(sorry), std::string::npos) << refused.Row(24);
  EXPECT_EQ(refused.Text(17, 27, 28), "┼ Background color.        ┼") << "the menu stays";
  EXPECT_EQ(term.Waits().at(1).Attr(17, 29), 7) << "the hot letter in 7 on 0";
  EXPECT_EQ(term.Waits().at(3).Trimmed(24), "") << "cleared by the next key";
  EXPECT_EQ(gColors.Background, 0);
  EXPECT_FALSE(gFlags.RedrawRequested);
}

TEST_F(OptionsMenuTest, EachBackgroundDigitRepaintsTheSavedScreens) {
  WriteConfig();
  term.Type("O").Type("B").Type("4");
  term.Then([this] {
    // The digit takes effect at once, before Enter: the panel names colour 4 and the caller's
    // screen around it is already repainted.
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.Text(21, 27, 30), "The current color is number 4.");
    EXPECT_EQ(s.Bg(2, 1), 4) << "the caller's screen under the panel";
    EXPECT_EQ(s.Bg(16, 26), 3) << "sample 3";
    EXPECT_EQ(s.Text(16, 26, 31), "   SAMPLE BACKGROUND COLOR 3   ");
    EXPECT_EQ(s.Text(23, 26, 29), "Key-in a color number 0 to 6:");
    EXPECT_EQ(s.Attr(23, 26), 14 + 16 * 1) << "fields on red are yellow on blue";
  });
  // 7 lies just above the range 0 to 6. Like x and Left it chirps and changes nothing, so Enter
  // keeps the 4.
  term.Type("7").Type("x").Press(Left).Press(Enter).Press(Esc);  // the redraw ends the first menu
  ASSERT_TRUE(RunMenu());
  EXPECT_EQ(term.Tones().size(), 3u) << "7, x and Left chirp";
  EXPECT_EQ(gColors.Background, 4);
  EXPECT_TRUE(gFlags.RedrawRequested);
  // Back on the caller's screen, every cell that was on blue is on red now.
  EXPECT_EQ(PeekScreen(1), 7 + 16 * 4);
  EXPECT_EQ(ReadFile("WEXA.CFG")[20], 4);
}

TEST_F(OptionsMenuTest, EscInThePanelTakesBackTheColourOfTheMenusStart) {
  // The first Esc leaves the panel and drops both 3 and 5, going back to 1, not to the colour
  // before the last digit. The second leaves the second menu, and the redraw ends the first.
  term.Type("O").Type("B").Type("3").Type("5").Press(Esc).Press(Esc);
  ASSERT_TRUE(RunMenu());
  EXPECT_EQ(gColors.Background, 1);
  EXPECT_TRUE(gFlags.RedrawRequested) << "the screens were repainted meanwhile";
  EXPECT_EQ(PeekScreen(1), 7 + 16 * 1);
}

// The screens behind the first menu, left with Esc: the menu comes back as it
// was, the bar on the item, and nothing is written.
TEST_F(OptionsMenuTest, EachScreenGivesTheMenuBackWithItsItemSelected) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // into the screen and out again
    int row;                        // the item's row
    const char* item;
  };
  // The editor case types a 7 and the header case an X before Esc, so the unchanged file also
  // shows that an abandoned edit is not stored.
  const Case cases[] = {
      {"database view", {"v", Enter, Esc}, 14, "┼ View/print the database. ┼"},
      {"extension editor", {"e", " ", Down, "7", Esc}, 15, "┼ Extend/revise database.  ┼"},
      {"printer parameters", {"p", Right, Esc}, 16, "┼ Printing parameters.     ┼"},
      {"header", {"c", "X", Esc}, 18, "┼ Customize table header.  ┼"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain();
    WriteConfig();
    ASSERT_TRUE(ReadConfiguration());
    const Bytes before = ReadFile("WEXA.CFG");
    for (const auto& k : c.keys) term.Press(k);
    // Queued between the screen's last key and the menu's Esc, so it sees the menu just after it
    // came back. Only row 14, where the bar was at first, and the item's own row may differ from
    // the opening picture.
    term.Then([this, &c] {
      const Snapshot& menu = term.Waits().front();
      const Snapshot& back = term.Current();
      EXPECT_EQ(back.Text(c.row, 27, 28), c.item);
      EXPECT_TRUE(SameScreen(menu, back, {14, c.row}));
    });
    term.Press(Esc);
    ASSERT_TRUE(RunMenu());
    EXPECT_TRUE(SameStream(before, ReadFile("WEXA.CFG")));
    EXPECT_EQ(gScreenStack.StackDepth, 0);
    EXPECT_FALSE(gFlags.RedrawRequested);
  }
}

TEST_F(OptionsMenuTest, ASavedRevisionEndsTheMenuAtOnce) {
  WriteConfig();
  ASSERT_TRUE(ReadConfiguration());
  Bytes expected = ReadFile("WEXA.CFG");
  // 4200 is 0x1068, stored with the low byte first: 0x68 in byte 111 and 0x10 in byte 112. The
  // upper two bytes are already zero and need no change here.
  expected[110] = 0x68;  // 4200 tenths for 1991, bytes 111-114
  expected[111] = 0x10;
  // The last Enter answers the save question. The menu gets no Esc, because a stored revision asks
  // for a redraw and that ends it.
  term.Type("e ").Press(Down).Type("4200").Press(Enter).Press(Esc).Press(Enter);
  ASSERT_TRUE(RunMenu()) << "no key after the save question";
  EXPECT_TRUE(gFlags.RedrawRequested);
  EXPECT_EQ(gScreenStack.StackDepth, 0);
  EXPECT_TRUE(SameStream(expected, ReadFile("WEXA.CFG")));
}

// A save that fails is told on the menu's message row until a key, and the
// choice holds for the run; with no file at all nothing is said.
TEST_F(OptionsMenuTest, AFailedSaveIsToldAndTheChoiceHoldsForTheRun) {
  const std::string settings = "The settings could not be saved in WEXA.CFG.  Press any key.";
  const std::string header = "The header could not be saved in WEXA.CFG.  Press any key.";
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // from the first menu until the save
    // A reference to one of the two strings above, which therefore have to outlive the table.
    const std::string& told;
    // A plain function pointer, so the checks below may not capture anything; they read only
    // globals.
    bool (*holds)();
  };
  // In the chirp case the keys end with the second menu's Esc, since the save comes when that menu
  // is left. The message then stands over the first menu.
  const Case cases[] = {
      {"chirp", {"O", "A", "Y", Esc}, settings, [] { return !gColors.ChirpOn; }},
      {"printer", {"P", Right, Enter}, settings, [] { return gPrinter.PrinterPort == 2; }},
      {"header", {"C", CtrlBackspace, "P", "r", "i", "c", "e", "s", Enter, Enter}, header,
       [] { return gPrinter.Header == "Prices"; }},
  };
  enum class Fault { ReadOnly, Link, NoFile };
  const std::pair<Fault, const char*> faults[] = {
      {Fault::ReadOnly, "a read-only file"}, {Fault::Link, "a link"}, {Fault::NoFile, "no file"}};
  for (const auto& [fault, faultName] : faults) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + faultName);
      StartAgain();
      WriteConfig();
      ASSERT_TRUE(ReadConfiguration());
      const Bytes before = ReadFile("WEXA.CFG");
      if (fault == Fault::Link) {
        std::filesystem::rename(File("WEXA.CFG"), File("notes.txt"));
        // WEXA.CFG is now a link to the real file. The save must fail and not write through it, so
        // notes.txt is compared with the old bytes below.
        std::filesystem::create_symlink("notes.txt", File("WEXA.CFG"));
      }
      if (fault == Fault::NoFile) std::filesystem::remove(File("WEXA.CFG"));
      for (const auto& k : c.keys) term.Press(k);
      // Without a file no message waits for a key, so the extra blank would go to the menu
      // instead.
      if (fault != Fault::NoFile) term.Type(" ");  // the message's key
      term.Press(Esc);
      {
        std::optional<Unprivileged> guard;
        // The guard exists for the read-only fault alone and ends with this block, before the
        // results are read and the next round sets up its files.
        if (fault == Fault::ReadOnly) guard.emplace(Path());
        ASSERT_TRUE(!guard || guard->Holds());
        ASSERT_TRUE(RunMenu());
      }
      EXPECT_TRUE(c.holds());
      EXPECT_EQ(term.KeysLeft(), 0u);
      const Snapshot* told = FindScreen(term.Waits(), c.told, {.row = kLowerMessageRow});
      if (fault == Fault::NoFile) {
        EXPECT_EQ(told, nullptr);
        EXPECT_FALSE(Exists("WEXA.CFG"));
        continue;
      }
      ASSERT_NE(told, nullptr);
      // Centres the text on the 80 columns: the settings message has 60 characters, so it starts
      // at 41 - 30 = 11 and ends at 70.
      const int column = 41 - static_cast<int>(c.told.size()) / 2;
      EXPECT_EQ(told->Text(kLowerMessageRow, column, static_cast<int>(c.told.size())), c.told);
      EXPECT_EQ(told->Fg(kLowerMessageRow, column), gColors.Highlight);
      // told points into the list of waits, so the distance from its start is an index, and one
      // more is the screen after the message's key.
      const auto next = static_cast<std::size_t>(told - term.Waits().data()) + 1;
      ASSERT_LT(next, term.Waits().size());
      const Snapshot& back = term.Waits()[next];
      EXPECT_EQ(back.Text(12, 35, 12), "OPTIONS MENU") << "the menu after the key";
      EXPECT_EQ(back.Trimmed(kLowerMessageRow), "");
      EXPECT_EQ(ReadFile(fault == Fault::Link ? "notes.txt" : "WEXA.CFG"), before);
    }
  }
}

}  // namespace
}  // namespace wexa::test

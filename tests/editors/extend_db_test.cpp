/*
 * Runs the index editor ExtendDatabase against a scripted terminal, in a work directory of its
 * own, and checks the screens, the files and the global flags it leaves. Each editor test puts
 * WEXA.CFG into some state, queues keys and checking steps, and then calls Run, inside which the
 * queued steps take place; whatever the steps recorded is compared afterwards. Two endings are
 * told apart throughout: the calling screen is given back with no redraw requested, or something
 * was written and RedrawRequested is set. Positions in WEXA.CFG count from 1 in the checks, so the
 * twelve indices of 1990-2001 fill 107 to 154, four bytes each and in tenths.
 */
#include "editors/extend_db.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/screen_stack.h"
#include "core/index_db.h"
#include "core/picture.h"
#include "core/state.h"
#include "editors/line_editor.h"
#include "persist/config.h"
#include "persist/files_fixture.h"
#include "support/config_image.h"
#include "support/published_later.h"
#include "support/scoped_umask.h"
#include "support/screens.h"
#include "support/scripted_terminal.h"
#include "support/unprivileged.h"
#include "support/work_dir.h"

namespace wexa::test {
namespace {

namespace fs = std::filesystem;

// Foreground colours. An attribute is the foreground plus 16 times the background, so a
// highlighted value on blue is 14 + 16 = 30 and the black on grey of the entry is 0 + 16 * 7 =
// 112.
constexpr int kBright = 11;
constexpr int kHighlight = 14;
constexpr int kBlue = 1;
// The editor's colours as the pictures draw them.
const ColourLetters kExtendColours = {
    {' ', 7 + 16 * kBlue}, {'b', kBright + 16 * kBlue}, {'h', kHighlight + 16 * kBlue}, {'k', 0 + 16 * 7}};

// The stored index of year 1990 + k in a file image, as four bytes low first.
void PutIndex(Bytes& file, std::size_t k, std::int32_t tenths) {
  // Offset 106 counts from 0 and is position 107 of the checks. For k = 1 and 4100 (hex 1004) the
  // bytes 04 10 00 00 land at offsets 110 to 113. The at() call throws when the image is too short
  // to hold the index, so a wrong k cannot write past the end.
  for (std::size_t b = 0; b < 4; ++b) file.at(106 + 4 * k + b) = static_cast<std::uint8_t>(tenths >> (8 * b));
}

// A well-formed file whose stored indices (from 1990 on) are these.
Bytes ConfigWith(const std::vector<std::int32_t>& indices = {4000}) {
  // The default of one index, 400.0 for 1990, leaves the appended years at 0.0, which is how a
  // year without an index is stored.
  return ConfigFile({.indices = indices});
}

// A text as CenterText places it on a row, trailing blanks removed.
std::string Centred(std::string_view text) {
  // A text of 22 characters gets 40 - 11 = 29 blanks and so starts in column 30. The longest
  // message, 78 characters, gets one blank; a text above 81 would make the count negative and must
  // not be passed.
  std::string row(static_cast<std::size_t>(40 - static_cast<int>(text.size()) / 2), ' ');
  row += text;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The column counted from 1 where Centred puts the first character. Pass the text with its
// trailing blanks: they count towards the length here, although Centred strips them from the row
// it returns.
int CentredStart(const std::string& text) { return 41 - static_cast<int>(text.size()) / 2; }

// The box-drawing characters take several bytes in UTF-8, so a repeat count of a single char
// cannot build a line of them.
std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// "File " + the path + tail as a message shows it: at most 78 characters, a
// path too long for that losing its start to "...".
std::string FileText(const std::string& tail, const std::string& fullPath = gPaths.ConfigPath) {
  // The default argument is read at every call, so the text follows gPaths as it stands then. Call
  // this after Start, or after a test has set its own paths.
  std::string path = fullPath;
  // The 5 is the length of "File ". A tail of 45 characters leaves 78 - 5 - 45 = 28 for the path,
  // and a longer path keeps its last 25 behind the three dots.
  const std::size_t room = 78 - 5 - tail.size();
  if (path.size() > room) path = "..." + path.substr(path.size() - (room - 3));
  return "File " + path + tail;
}

// Names only, without descending into subdirectories. Links are listed even when they lead
// nowhere, and the set makes the comparison independent of the order in which the directory is
// read.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Fixture that gives a test its directory, a terminal and a known screen to return to. The WorkDir
// base is constructed before SetUp runs, so the directory exists when Start builds the paths. A
// test with several cases makes a terminal for each one and calls Start again, which resets the
// shared globals between the cases.
class ExtendTest : public ::testing::Test, protected WorkDir {
 protected:
  ExtendTest() : WorkDir("extend") {}
  void SetUp() override { Start(term); }
  // The attachment is global and term is a member, so the pointer is cleared before the fixture
  // and its terminal are destroyed.
  void TearDown() override { AttachTerminal(nullptr); }

  // A fresh run: the state of start-up with the built-in indices, and the
  // screen the editor is called from.
  void Start(ScriptedTerminal& t) {
    // The globals keep what the previous test or case left in them, a set RedrawRequested among
    // it, so they are reset before anything is built on them.
    ResetEditorsState();
    BuildFilePaths();
    LoadIndexTable({});
    AttachTerminal(&t);
    SetColor(7, kBlue);
    ClearScreen();
    Locate(12, 30);
    PrintText("THE SCREEN UNDER");
    // Copied last, once the marker text is printed; anything drawn after this line would make the
    // later comparison with the restored screen fail.
    under = gConsole.ScreenBuffer;
  }

  // Queue the complete script before calling this. The Then steps run during the call, so the
  // locals they capture by reference must still be alive, and results they collect can be read
  // only after it.
  static bool Run() { return RunScript(ExtendDatabase); }

  static std::string ConfigPath() { return gPaths.ConfigPath; }


  // The editor has ended and given back the screen it was called from.
  void ExpectScreenUnderRestored() const {
    EXPECT_EQ(gConsole.ScreenBuffer, under);
    EXPECT_EQ(gScreenStack.StackDepth, 0);
    // A set flag would mean that the caller has to draw itself anew, which is the other ending.
    // Use this check only where the editor wrote nothing.
    EXPECT_FALSE(gFlags.RedrawRequested);
  }

  void ClearWorkDir() const {
    // Listing has read all names before the first removal, so the directory does not change while
    // it is iterated. remove_all deletes a link itself and leaves its target alone.
    for (const std::string& name : Listing(WorkDir::Path())) fs::remove_all(File(name));
  }

  ScriptedTerminal term;
  // The screen as Start left it, which the editor has to give back byte for byte when it ends
  // without a redraw request.
  std::array<std::uint8_t, kScreenBytes> under{};
};

// ---- Screens ---------------------------------------------------------------

TEST_F(ExtendTest, IntroductionThenTheStoredIndicesAndEscReturnsAtOnce) {
  // The two values differ so that the picture shows each index in its own row: 4123 must appear as
  // 412.3 beside 1991.
  const Bytes file = ConfigWith({4000, 4123});
  WriteFile("WEXA.CFG", file);
  // The blank leaves the introduction. Esc then comes with no accepted revision, so the editor
  // must end without a question.
  term.Type(" ").Press(keys::Esc);
  ASSERT_TRUE(Run());

  // The run is over by now. Waits holds the screens from the moments the editor waited for a key,
  // and the row given makes the search match the text only there.
  const Snapshot* intro = FindScreen(term.Waits(), "Press any key to continue.", {.row = 21});
  ASSERT_NE(intro, nullptr);
  // The title comes from the build constant, so the picture stays valid when the title changes.
  // The rest is compared literally, row by row.
  EXPECT_TRUE(SameScreen(Centred(kBuildTitle) + R"(

                             EXTENDING THE DATABASE

    The indices for 1749 through 1990 are drawn from published price
    research.  The index for year 1990 represents the first ten months of
    that year.  It may or may not be representative of the entire year.

    There is no data for years 1782-1784, 1788 or 1792.

    You can change 1990's index and you can append indices for 1991-2001
    onto the database.

    You cannot revise the index for any one of years 1749 through 1989.

    New and revised information is kept in data file WEXA.CFG.  If this
    program cannot find WEXA.CFG, it uses the default index for 1990 and
    all appended indices are lost.  If WEXA.CFG is missing, this facility
    asks your permission to create it.

                           Press any key to continue.



               Free to use and to share.  No warranty of any kind.
)",
                         *intro));
  // The heading highlighted, the text bright, the title and notice plain.
  EXPECT_TRUE(SameColours(R"(


                             hhhhhhhhhhhhhhhhhhhhhh

    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb

    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb

    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
    bbbbbbbbbbbbbbbbbb

    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb

    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb

                           bbbbbbbbbbbbbbbbbbbbbbbbbbb
)",
                          *intro, kExtendColours));

  const Snapshot* edit = FindScreen(term.Waits(), "contains the following:", {.row = 5});
  // ASSERT rather than EXPECT, because the checks below dereference the pointer.
  ASSERT_NE(edit, nullptr);
  // Row 5 names the file, whose path is the test's own directory.
  const std::string fileLine = FileText(" contains the following:");
  EXPECT_TRUE(SameScreen(Centred(kBuildTitle) + R"(

                             EXTENDING THE DATABASE

)" + Centred(fileLine) + R"(
                        ┌───────────────────────────┐
                        │  YEAR   INDEX   NEW VALUE │
                        ├───────────────────────────┤
                        │  1990   400.0     400.0   │
                        │  1991   412.3     412.3   │      <P> fills in the
                        │  1992     0.0       0.0   │      published annual
                        │  1993     0.0       0.0   │      averages 1990-2001
                        │  1994     0.0       0.0   │      (1990: whole year).
                        │  1995     0.0       0.0   │
                        │  1996     0.0       0.0   │      <W> writes those
                        │  1997     0.0       0.0   │      of 2002-2025 into
                        │  1998     0.0       0.0   │      WEXA.IDX.
                        │  1999     0.0       0.0   │
                        │  2000     0.0       0.0   │
                        │  2001     0.0       0.0   │
                        └───────────────────────────┘
                            LIMITS: 1.0 to 9999.9

                   EDITING KEYS   <0>-<9>   <.>   <Backspace>
  <↓ ↑=select>    <◄─┘=accept>                        <Tab=undo>   <Esc=READY>
)",
                         *edit));
  // The heading no longer highlighted; years and indices highlighted, the
  // new values bright, the entry black on grey, as is the key-help line.
  EXPECT_TRUE(SameColours(R"(




)" + std::string(std::size_t(CentredStart(fileLine) - 1), ' ') + std::string(fileLine.size(), 'b') + R"(
                        bbbbbbbbbbbbbbbbbbbbbbbbbbbbb
                        b  bbbbbbbbbbbbbbbbbbbbbbbb b
                        bbbbbbbbbbbbbbbbbbbbbbbbbbbbb
                        b  hhhhhhhhhhhh    kkkkkk   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        b  hhhhhhhhhhhh    bbbbbb   b
                        bbbbbbbbbbbbbbbbbbbbbbbbbbbbb



 kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)",
                          *edit, kExtendColours));
  // Year y stands on row 9 + (y - 1990), which puts 2001 on row 20. The NEW VALUE field covers
  // columns 44 to 49 and the cursor rests on its last character.
  EXPECT_EQ(edit->row, 9);
  EXPECT_EQ(edit->col, 49);
  EXPECT_TRUE(edit->cursorVisible);

  ExpectScreenUnderRestored();
  EXPECT_EQ(ReadFile("WEXA.CFG"), file);
  EXPECT_FALSE(FindScreen(term.Waits(), "SAVE REVISIONS?"));
}

TEST_F(ExtendTest, KeysIntoTheEntryOfAFreshRow) {
  struct Case {
    // Pressed one after another on row 1990, which starts each case as a fresh entry showing
    // 400.0.
    std::vector<std::string> keys;
    const char* shown;  // the field of row 1990 (stored 400.0) after the keys
    // Tones sounded by these keys alone, one for each key the entry refuses.
    std::size_t chirps;
  };
  // Digits enter from the right as tenths and the first one replaces the stored value: 1, 3, 0, 7
  // gives 130.7 and 5, 0 gives 5.0. A point makes the next digit the tenth, after which digits
  // shift on, so 13.7 and a 2 become 137.2. Five digits fit, and a sixth chirps, as does a second
  // leading zero. Backspace instead edits what is stored, turning 400.0 into 40.0.
  const Case cases[] = {
      {{"1", "3", "0", "7"}, " 130.7", 0},
      {{".", "5"}, "   0.5", 0},
      {{"1", "3", "."}, "  13.0", 0},
      {{"1", "3", ".", "7"}, "  13.7", 0},
      {{"1", "3", ".", "7", "2"}, " 137.2", 0},
      {{"1", ".", "5", ".", "7"}, "  15.7", 0},  // no second point once a tenth is keyed
      {{"1", "2", "3", "4", "5", "6"}, "1234.5", 1},
      {{"0", "0"}, "   0.0", 1},
      {{"5", "0"}, "   5.0", 0},
      {{"0", "7"}, "   0.7", 0},
      {{keys::Backspace}, "  40.0", 0},  // the stored digits can be taken back too
      {{"1", "3", "0", keys::Backspace}, "   1.3", 0},
      {{"1", "2", keys::Del}, "   0.1", 0},
      {{"1", "+", ",", "-", keys::Left, keys::Right, "2"}, "   1.2", 0},
      {{"x", "5"}, "   0.5", 1},
      {{keys::Ins}, " 400.0", 1},
  };
  WriteFile("WEXA.CFG", ConfigWith());
  std::vector<std::string> shown;
  std::vector<std::size_t> chirps;
  std::size_t before = 0;
  // The count starts once the introduction has gone, so a tone sounded before the first case is
  // not charged to it.
  term.Type(" ").Then([&] { before = term.Tones().size(); });
  for (const Case& c : cases) {
    for (const std::string& k : c.keys) term.Press(k);
    term.Then([&] {
      // Read in the middle of the script, because the next keys leave the row and discard the
      // entry.
      shown.push_back(term.Current().Text(9, 44, 6));
      chirps.push_back(term.Tones().size() - before);
    });
    // Away and back: the keyed digits are dropped and the stored value comes back.
    term.Press(keys::Down).Press(keys::Up).Then([&] { before = term.Tones().size(); });
  }
  term.Press(keys::Esc);
  ASSERT_TRUE(Run());
  // The loop below indexes both arrays with the same i, so the counts must agree first; a script
  // that stopped early would have recorded fewer.
  ASSERT_EQ(shown.size(), std::size(cases));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    std::string typed;
    // Keys sent as more than one byte are replaced by a placeholder to keep the failure message
    // readable.
    for (const std::string& k : cases[i].keys) typed += k.size() == 1 ? k : "<ext>";
    EXPECT_EQ(shown[i], cases[i].shown) << typed;
    EXPECT_EQ(chirps[i], cases[i].chirps) << typed;
  }
  ExpectScreenUnderRestored();
}

TEST_F(ExtendTest, RowKeysMoveAndWrap) {
  struct Case {
    std::vector<std::string> keys;  // from row 1 (1990)
    int year;
  };
  // Up and Down wrap at the ends. PgDn goes from 1992 straight to 2001, and pressed on 2001 it
  // wraps to 1990; PgUp on 1990 wraps to 2001.
  const Case cases[] = {
      {{keys::Down}, 1991},
      {{keys::Up}, 2001},
      {{keys::End}, 2001},
      {{keys::End, keys::Down}, 1990},
      {{keys::End, keys::Home}, 1990},
      {{keys::PgUp}, 2001},
      {{keys::Down, keys::PgUp}, 1990},
      {{keys::PgDn}, 2001},
      {{keys::End, keys::PgDn}, 1990},
      {{keys::Down, keys::Down, keys::PgDn}, 2001},
  };
  WriteFile("WEXA.CFG", ConfigWith());
  std::vector<int> years;
  term.Type(" ");
  for (const Case& c : cases) {
    // Every case starts from 1990, wherever the previous one stopped.
    term.Press(keys::Home);
    for (const std::string& k : c.keys) term.Press(k);
    // The year is derived from the cursor row alone: row 9 gives 1990 and row 20 gives 2001.
    term.Then([&] { years.push_back(1990 + term.Current().row - 9); });
  }
  // Digits keyed without Enter are dropped by moving away.
  term.Press(keys::Home).Type("5").Press(keys::Down).Then([&] {
    EXPECT_EQ(term.Current().Text(9, 44, 6), " 400.0");
    // Bright and not highlighted: the dropped digit has not turned the row into a revision.
    EXPECT_EQ(term.Current().Fg(9, 44), kBright);
  });
  term.Press(keys::Esc);
  ASSERT_TRUE(Run());
  ASSERT_EQ(years.size(), std::size(cases));
  for (std::size_t i = 0; i < years.size(); ++i) EXPECT_EQ(years[i], cases[i].year) << "case " << i;
  EXPECT_EQ(term.Current().col, 49);
  ExpectScreenUnderRestored();
}

TEST_F(ExtendTest, ValuesBelowOneAreRefusedAndTheRowStays) {
  WriteFile("WEXA.CFG", ConfigWith({4000, 4100}));
  const std::string message = "Minimum non-zero index is 1.0.  Press any key. ";
  // The keys .5 make 5 tenths, below the minimum of 10 tenths, so Enter is refused and a message
  // waits for a key.
  term.Type(" ").Type(".5").Press(keys::Enter).Then([&] {
    EXPECT_EQ(term.Current().Trimmed(23), Centred(message));
    EXPECT_EQ(term.Current().Fg(23, CentredStart(message)), kHighlight);
  });
  // This key only dismisses the message. The refused digits stay in the entry, so the user can go
  // on from 0.5 without keying it again.
  term.Type(" ").Then([&] {
    EXPECT_EQ(term.Current().Trimmed(23), "");
    EXPECT_EQ(term.Current().row, 9);
    EXPECT_EQ(term.Current().Text(9, 44, 6), "   0.5");
  });
  // 0.5 then 0 is 5.0; 0 itself means no index, and so does an empty entry.
  term.Type("0").Press(keys::Enter);
  // Now on 1991, whose stored 410.0 is replaced by 0 and so loses its index. The Enter before
  // accepted 5.0 on 1990 and moved down.
  term.Type("0").Press(keys::Enter);
  term.Press(keys::Backspace, 4).Press(keys::Enter).Then([&] {
    // Three accepted entries move the cursor from row 9 to row 12.
    EXPECT_EQ(term.Current().row, 12) << "each Enter moved on";
  });
  // Enter takes the Y offered by the save question.
  term.Press(keys::Esc).Press(keys::Enter);
  ASSERT_TRUE(Run());
  // Position 107 holds 1990, where 5.0 is 50 tenths; 1991 follows four bytes later at 111.
  EXPECT_EQ(Int32At(ReadFile("WEXA.CFG"), 107), 50);
  EXPECT_EQ(Int32At(ReadFile("WEXA.CFG"), 111), 0);
  EXPECT_TRUE(gFlags.RedrawRequested);
}

TEST_F(ExtendTest, TabGivesBackTheLastRevisedRowFirst) {
  WriteFile("WEXA.CFG", ConfigWith());
  const Bytes file = ReadFile("WEXA.CFG");
  term.Type(" ");
  // Three rows below 1990 is 1993, on row 12. Enter accepts and moves to 1994, so one Down in the
  // next line reaches 1995 on row 14.
  term.Press(keys::Down, 3).Type("5000").Press(keys::Enter);  // 1993
  term.Press(keys::Down).Type("6000").Press(keys::Enter);     // 1995
  // Tab is pressed on 1996, a row without a revision. The cursor has to jump to the row given
  // back, and the row it left must still show its own 0.0.
  term.Press(keys::Tab).Then([&] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.row, 14) << "on 1995";
    EXPECT_EQ(s.Text(14, 44, 6), "   0.0");
    EXPECT_EQ(s.Text(12, 44, 6), " 500.0");
    // The earlier revision is still in force and therefore still highlighted.
    EXPECT_EQ(s.Fg(12, 44), kHighlight);
    EXPECT_EQ(s.Text(15, 44, 6), "   0.0");
  });
  term.Press(keys::Tab).Then([&] {
    EXPECT_EQ(term.Current().row, 12) << "on 1993";
    EXPECT_EQ(term.Current().Text(12, 44, 6), "   0.0");
    // Once the cursor has left 1995, its row is drawn as an unrevised one again.
    EXPECT_EQ(term.Current().Fg(14, 44), kBright);
  });
  term.Press(keys::Tab).Then([&] { EXPECT_EQ(term.Current().row, 12) << "nothing left to undo"; });
  // Undone on its own row, the entry keeps what it showed.
  term.Press(keys::Home).Type("5000").Press(keys::Enter).Press(keys::Up).Press(keys::Tab).Then([&] {
    EXPECT_EQ(term.Current().row, 9);
    // The revision is gone although the digits remain in the entry. They count as keyed but not
    // accepted, which is why the Esc below raises no save question.
    EXPECT_EQ(term.Current().Text(9, 44, 6), " 500.0");
  });
  term.Press(keys::Esc);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(FindScreen(term.Waits(), "SAVE REVISIONS?")) << "every revision was undone";
  EXPECT_EQ(ReadFile("WEXA.CFG"), file);
  ExpectScreenUnderRestored();
}

// ---- Saving ----------------------------------------------------------------

TEST_F(ExtendTest, SavingWritesTheTwelveIndicesAndNothingElse) {
  // The 777 in the last place lets the comparison notice a save that clears or shifts the years
  // nobody touched.
  Bytes file = ConfigWith({4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 777});
  // These bytes lie behind the version number that ends a 156-byte file, and a save must leave
  // them in place.
  file.insert(file.end(), {0xAA, 0xBB, 0xCC});  // 159 bytes still hold twelve indices
  WriteFile("WEXA.CFG", file);
  term.Type(" ").Type("1307").Press(keys::Enter).Then([&] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.Text(9, 44, 6), " 130.7");
    EXPECT_EQ(s.Attr(9, 44), kHighlight + 16 * kBlue);
    EXPECT_EQ(s.Text(9, 28, 12), "1990   400.0") << "the INDEX column keeps the file value";
    EXPECT_EQ(s.row, 10);
    EXPECT_EQ(s.Attr(10, 44), 0 + 16 * 7);
  });
  // The 99 is never accepted with Enter, so Esc must discard it and leave 1992 out of the save.
  term.Type("4100").Press(keys::Enter).Type("99").Press(keys::Esc).Then([&] {
    const Snapshot& s = term.Current();
    const std::string question = "  SAVE REVISIONS?  (Y/n):  Y  ";
    // The mark runs from column 51 to 58 and so covers the right border of the box, which stands
    // in column 53.
    EXPECT_EQ(s.Text(9, 51, 8), "∙∙∙∙∙∙ √");
    EXPECT_EQ(s.Text(10, 51, 8), "∙∙∙∙∙∙ √");
    EXPECT_EQ(s.Fg(10, 51), kHighlight);
    EXPECT_EQ(s.Text(11, 44, 10), "   0.0   │") << "1992 unmarked, its keyed digits dropped";
    EXPECT_EQ(s.Fg(11, 44), kBright);
    EXPECT_EQ(s.Text(7, 55, 7), "REVISED");
    EXPECT_EQ(s.Fg(7, 55), kHighlight);
    EXPECT_EQ(s.Text(8, 53, 10), "┤" + Times("─", 9));
    EXPECT_EQ(s.Trimmed(24), "");
    EXPECT_EQ(s.Text(25, CentredStart(question), 30), question);
    EXPECT_EQ(s.row, 25);
    // The question is 30 characters long and starts in column 41 - 15 = 26. Its Y is the 28th
    // character, so the cursor stands in column 53.
    EXPECT_EQ(s.col, CentredStart(question) + 27) << "on the Y";
    EXPECT_TRUE(s.cursorVisible);
  });
  term.Press(keys::Enter);
  ASSERT_TRUE(Run());

  // The expected image starts from the original bytes and changes two indices, so any other
  // difference in the saved file shows up.
  Bytes expected = file;
  PutIndex(expected, 0, 1307);
  PutIndex(expected, 1, 4100);
  const Bytes after = ReadFile("WEXA.CFG");
  EXPECT_EQ(after, expected) << ::testing::PrintToString(ChangedPositions(expected, after));
  // Twelve indices of four bytes fill positions 107 to 154; a change outside them would damage the
  // settings or the version number.
  for (int p : ChangedPositions(file, after)) EXPECT_TRUE(p >= 107 && p <= 154) << p;
  EXPECT_TRUE(gFlags.RedrawRequested);
  EXPECT_EQ(gScreenStack.StackDepth, 0);

  // What the main screen shows after its redraw: the table reloaded from the file.
  ReloadIndexTable();
  // The last year is 2001 because of the 77.7 stored there, even though 1992 to 2000 are zero.
  EXPECT_EQ(gIndexDb.LastDataYearText, "2001");
  EXPECT_FLOAT_EQ(IndexValue(1990), 130.7f);
  EXPECT_FLOAT_EQ(IndexValue(1991), 410.0f);
}

TEST_F(ExtendTest, AppendedYearReachesTheYearPromptsAfterTheReload) {
  WriteFile("WEXA.CFG", ConfigWith());
  term.Type(" ").Press(keys::Down).Type("4100").Press(keys::Enter).Press(keys::Esc).Type("y");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(gFlags.RedrawRequested);
  // The second index, four bytes after that of 1990.
  EXPECT_EQ(Int32At(ReadFile("WEXA.CFG"), 111), 4100);
  ReloadIndexTable();
  EXPECT_EQ(gIndexDb.LastDataYearText, "1991");
}

TEST_F(ExtendTest, NoToTheSaveQuestionWritesNothing) {
  WriteFile("WEXA.CFG", ConfigWith());
  const Bytes file = ReadFile("WEXA.CFG");
  // The revision is accepted on its row and refused only at the save question, so the file must
  // keep its old bytes.
  term.Type(" ").Type("5000").Press(keys::Enter).Press(keys::Esc).Type("n");
  ASSERT_TRUE(Run());
  EXPECT_EQ(ReadFile("WEXA.CFG"), file);
  ExpectScreenUnderRestored();
}

TEST_F(ExtendTest, RevisionsOfAFileThatVanishedAreReportedNotSaved) {
  WriteFile("WEXA.CFG", ConfigWith());
  term.Type(" ").Type("5000").Press(keys::Enter).Press(keys::Esc);
  // The file goes while the question is already waiting. Accepting it must report a failure and
  // must not create a new file holding just the revisions.
  term.Then([&] { fs::remove(File("WEXA.CFG")); }).Press(keys::Enter);
  term.Then([&] {
    EXPECT_EQ(term.Current().Trimmed(25), Centred(FileText(" could not be written.  Press any key. ")));
  });
  term.Type(" ");
  ASSERT_TRUE(Run());
  EXPECT_FALSE(Exists("WEXA.CFG"));
  ExpectScreenUnderRestored();
}

// ---- The published annual averages -------------------------------------------

// The CPI-U annual averages of 1990-2001 as published (1982-84 = 100, in
// tenths) and as the editor stores them (1967 = 100, in tenths).
struct Published {
  // The rows are in year order from 1990 without gaps. Tests use the position i both for screen
  // row 9 + i and for the place of the index in the file.
  int year;
  int base1982;
  std::int32_t tenths;
};
constexpr Published kPublished[] = {
    {1990, 1307, 3913}, {1991, 1362, 4078}, {1992, 1403, 4201}, {1993, 1445, 4326},
    {1994, 1482, 4437}, {1995, 1524, 4563}, {1996, 1569, 4698}, {1997, 1605, 4805},
    {1998, 1630, 4880}, {1999, 1666, 4988}, {2000, 1722, 5156}, {2001, 1771, 5302},
};

std::vector<std::int32_t> PublishedTenths() {
  std::vector<std::int32_t> tenths;
  for (const Published& p : kPublished) tenths.push_back(p.tenths);
  return tenths;
}

// A value in tenths as the NEW VALUE column shows it.
std::string Shown(std::int32_t tenths) { return FormatUsing("####.#", {tenths / 10.0}); }

TEST(PublishedAverages, AreThePublishedFiguresRestatedOnThe1967Basis) {
  for (const Published& p : kPublished) {
    // Times 100 / 33.4, rounded half up to a tenth.
    EXPECT_EQ((p.base1982 * 1000 * 2 + 334) / (2 * 334), p.tenths) << p.year;
  }
}

TEST_F(ExtendTest, PFillsEveryRowWithThePublishedAveragesAndTabTakesThemBack) {
  // 1991 already holds its published figure: that row is no revision.
  const Bytes file = ConfigWith({4000, 4078});
  WriteFile("WEXA.CFG", file);
  // Checks all rows except the current one, given that the first filled rows hold the published
  // figures and the rest have their stored values back. With filled = 12 every row is published,
  // with 0 none is.
  auto expectRows = [&](int filled, const std::string& when) {
    const Snapshot& s = term.Current();
    for (int i = 0; i < 12; ++i) {
      SCOPED_TRACE(when + ", " + std::to_string(kPublished[i].year));
      const int row = 9 + i;
      const std::int32_t stored = i < 2 ? (i == 0 ? 4000 : 4078) : 0;
      const std::int32_t now = i < filled ? kPublished[i].tenths : stored;
      // The entry is drawn black on grey and may hold keyed digits, so the colour rule below does
      // not fit it.
      if (row == s.row) continue;  // the entry, checked apart
      EXPECT_EQ(s.Text(row, 44, 6), Shown(now));
      // For 1991 the published and the stored value are both 4078, so the row stays bright in
      // either state.
      EXPECT_EQ(s.Attr(row, 44), (now == stored ? kBright : kHighlight) + 16 * kBlue);
      EXPECT_EQ(s.Text(row, 34, 6), Shown(stored)) << "the INDEX column keeps the file value";
    }
  };
  // A digit not yet accepted gives way to the published figure.
  term.Type(" ").Type("5").Type("P").Then([&] {
    expectRows(12, "after P");
    EXPECT_EQ(term.Current().row, 9) << "the current row stays";
    EXPECT_EQ(term.Current().Text(9, 44, 6), " 391.3");
    EXPECT_EQ(term.Current().Attr(9, 44), 0 + 16 * 7);
    // P is a command and not a refused key, so it sounds no tone even with a digit pending.
    EXPECT_EQ(term.Tones().size(), 0u);
  });
  // Tab gives the rows back from 2001 down, passing over 1991.
  for (int filled = 11; filled >= 2; --filled) {
    // filled is captured by value because the step runs after the loop has ended. With filled = 11
    // the Tab lands on row 20, which is 2001; with 2 it lands on row 11, which is 1992.
    term.Press(keys::Tab).Then([&, filled] {
      EXPECT_EQ(term.Current().row, 9 + filled) << "on " << kPublished[filled].year;
      expectRows(filled, "Tab back to " + std::to_string(kPublished[filled].year));
    });
  }
  term.Press(keys::Tab).Then([&] {
    EXPECT_EQ(term.Current().row, 9) << "on 1990, not 1991";
    EXPECT_EQ(term.Current().Text(10, 44, 6), " 407.8");
  });
  // Down moves the entry off 1990, so that expectRows checks this row as well and skips 1991
  // instead.
  term.Press(keys::Tab).Press(keys::Down).Then([&] { expectRows(0, "all given back"); });
  // Filled again with the lower-case key and saved.
  term.Type("p").Press(keys::Esc).Then([&] {
    const Snapshot& s = term.Current();
    for (int row = 9; row <= 20; ++row) {
      // Row 10 is 1991. It equals its stored value, so it gets no mark and its border in column 53
      // stays whole.
      EXPECT_EQ(s.Text(row, 51, 8), row == 10 ? "  │     " : "∙∙∙∙∙∙ √") << row;
    }
    EXPECT_EQ(s.Text(7, 55, 7), "REVISED");
    EXPECT_TRUE(s.Shows("SAVE REVISIONS?"));
  });
  term.Press(keys::Enter);
  ASSERT_TRUE(Run());

  // A file built afresh from the twelve published values. The comparison covers 1991 too, which
  // was not revised but must still hold 407.8.
  const Bytes expected = ConfigWith(PublishedTenths());
  const Bytes after = ReadFile("WEXA.CFG");
  EXPECT_EQ(after, expected) << ::testing::PrintToString(ChangedPositions(expected, after));
  for (int p : ChangedPositions(file, after)) EXPECT_TRUE(p >= 107 && p <= 154) << p;
  EXPECT_TRUE(gFlags.RedrawRequested);
}

TEST_F(ExtendTest, POnRowsThatHoldThePublishedAveragesChangesNothing) {
  WriteFile("WEXA.CFG", ConfigWith(PublishedTenths()));
  const Bytes file = ReadFile("WEXA.CFG");
  term.Type(" ").Type("P").Then([&] {
    // Starts at row 10 because row 9 is the entry, which has colours of its own.
    for (int row = 10; row <= 20; ++row) EXPECT_EQ(term.Current().Fg(row, 44), kBright) << row;
  });
  term.Press(keys::Esc);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(FindScreen(term.Waits(), "SAVE REVISIONS?"));
  EXPECT_EQ(ReadFile("WEXA.CFG"), file);
  ExpectScreenUnderRestored();
}

TEST_F(ExtendTest, TheHintStandsBesideTheBoxClearOfTheMarks) {
  WriteFile("WEXA.CFG", ConfigWith());
  // One string for each of rows 10 to 17; the empty one is the blank row 14 between the two hints.
  const std::string hint[] = {"<P> fills in the", "published annual", "averages 1990-2001", "(1990: whole year).",
                              "",                 "<W> writes those", "of 2002-2025 into",  "WEXA.IDX."};
  term.Type(" ").Then([&] {
    // Right of the box nothing but the hint, from column 60 on rows 10-17.
    const Snapshot& s = term.Current();
    for (int row = 6; row <= 23; ++row) {
      const bool hinted = row >= 10 && row <= 17;
      std::string expected = std::string(6, ' ') + (hinted ? hint[row - 10] : "");
      // Padded to 27 characters, columns 54 to 80, so stray text after the hint fails the
      // comparison as well. The hints are plain ASCII, so bytes and columns agree.
      expected.resize(27, ' ');
      EXPECT_EQ(s.Text(row, 54, 27), expected) << row;
      if (hinted) {
        EXPECT_EQ(s.Attr(row, 60), 7 + 16 * kBlue) << "in NormalText, row " << row;
      }
    }
  });
  term.Type("P").Press(keys::Esc).Then([&] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.Text(7, 55, 7), "REVISED");
    // The rule under REVISED reaches from column 53 to 62 and thus over the hint's column 60, but
    // on row 8, two rows above the first hint line.
    EXPECT_EQ(s.Text(8, 53, 10), "┤" + Times("─", 9));
    for (int row = 10; row <= 13; ++row) {
      const std::string& line = hint[row - 10];
      // Mark and blank fill columns 51 to 59 and the hint starts at 60, hence the width of 9 plus
      // its length. A mark one column longer would fail here.
      EXPECT_EQ(s.Text(row, 51, 9 + static_cast<int>(line.size())), "∙∙∙∙∙∙ √ " + line) << row;
    }
  });
  term.Type("n");
  ASSERT_TRUE(Run());
}

// ---- WEXA.IDX from the editor ------------------------------------------------

const std::string kWriteQuestion = "Write the averages of 2002-2025 into WEXA.IDX?  (Y/n):  Y";
// (Y/N) with two blanks behind it has no default and needs a letter, while (Y/n) followed by Y
// accepts Enter as yes. Replacing an existing file takes the strict form.
const std::string kReplaceQuestion = "WEXA.IDX is there.  Replace it with the averages of 2002-2025?  (Y/N):  ";
const std::string kWritten = "WEXA.IDX holds 2002-2025 now; they are in use once you leave.";

TEST_F(ExtendTest, WWritesWexaIdxAfterItsQuestionWithWexaCfgsPermissions) {
  WriteFile("WEXA.CFG", ConfigWith());
  // Mode 0640 is narrower than the usual 0644 of a new file, so finding it on WEXA.IDX shows that
  // it was taken over from WEXA.CFG.
  fs::permissions(File("WEXA.CFG"), fs::perms(0640));
  const Bytes config = ReadFile("WEXA.CFG");
  // N first: nothing happens; then w and Enter.
  term.Type(" ").Type("W").Then([&] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.Trimmed(25), Centred(kWriteQuestion));
    EXPECT_EQ(s.Fg(25, CentredStart(kWriteQuestion)), kHighlight);
    EXPECT_EQ(s.Text(25, s.col, 1), "Y") << "the cursor on the default";
  });
  term.Type("n").Then([&] {
    EXPECT_FALSE(Exists("WEXA.IDX"));
    EXPECT_NE(term.Current().Row(25).find("Esc=READY"), std::string::npos) << "the key-help line back";
  });
  term.Type("w").Press(keys::Enter).Then([&] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.Trimmed(23), Centred(kWritten));
    EXPECT_NE(s.Row(25).find("Esc=READY"), std::string::npos);
    // Writing WEXA.IDX neither ends the editor nor moves the entry.
    EXPECT_EQ(s.row, 9) << "editing goes on where it was";
  });
  term.Press(keys::Esc);
  ASSERT_TRUE(Run());
  EXPECT_EQ(ReadFile("WEXA.IDX"), PublishedLaterFile());
  EXPECT_EQ(fs::status(File("WEXA.IDX")).permissions(), fs::perms(0640)) << "as WEXA.CFG's";
  EXPECT_EQ(ReadFile("WEXA.CFG"), config);
  // No temporary file may remain beside the two. The parentheses around the set keep the
  // preprocessor from splitting the macro argument at the comma inside the braces.
  EXPECT_EQ(Listing(WorkDir::Path()), (std::set<std::string>{"WEXA.CFG", "WEXA.IDX"}));
  // The request is raised although no index of WEXA.CFG was revised.
  EXPECT_TRUE(gFlags.RedrawRequested) << "the main screen takes the new years";
  EXPECT_EQ(gScreenStack.StackDepth, 0);
}

TEST_F(ExtendTest, AWexaIdxThereIsReplacedOnlyAfterAFirmYes) {
  WriteFile("WEXA.CFG", ConfigWith());
  // Contents unlike those the editor writes, so that keeping and replacing the file can be told
  // apart.
  const Bytes mine = {'2', '0', '0', '2', ' ', '1', '8', '0', '\n'};
  WriteFile("WEXA.IDX", mine);
  term.Type(" ").Type("W").Then([&] { EXPECT_EQ(term.Current().Trimmed(25), Centred(kReplaceQuestion)); });
  // Enter is no answer here; N keeps the file.
  term.Press(keys::Enter).Type("N").Then([&] {
    EXPECT_EQ(ReadFile("WEXA.IDX"), mine);
    EXPECT_EQ(term.Tones().size(), 2u) << "the question's chirp, then Enter's";
  });
  // The question is asked anew after the N, and this time the letter Y lets the file be replaced.
  term.Type("W").Type("Y").Press(keys::Esc);
  ASSERT_TRUE(Run());
  EXPECT_EQ(ReadFile("WEXA.IDX"), PublishedLaterFile());
  EXPECT_TRUE(gFlags.RedrawRequested);
}

TEST_F(ExtendTest, AWexaIdxThatCannotBeWrittenIsSaidAndNothingChanges) {
  struct Case {
    const char* name;
    std::function<void()> make;
    // Refers to one of the constants above, which outlive the cases. A directory that cannot be
    // written holds no WEXA.IDX yet, so that case gets the plain question.
    const std::string& question;
  };
  const Case cases[] = {
      {"a link to a file of theirs",
       [this] {
         WriteFile("theirs", {'x'});
         fs::create_symlink("theirs", File("WEXA.IDX"));
       },
       kReplaceQuestion},
      {"a directory", [this] { fs::create_directory(File("WEXA.IDX")); }, kReplaceQuestion},
      {"a directory that cannot be written", [this] { fs::permissions(WorkDir::Path(), fs::perms(0555)); },
       kWriteQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedTerminal t;
    Start(t);
    // A case can leave the directory at 0555, and then neither clearing it nor writing the next
    // WEXA.CFG would work.
    fs::permissions(WorkDir::Path(), fs::perms(0755));
    ClearWorkDir();
    WriteFile("WEXA.CFG", ConfigWith());
    c.make();
    // Built after Start, which sets the paths anew, and about the path of WEXA.IDX instead of the
    // default WEXA.CFG.
    const std::string failed = FileText(" could not be written.  Press any key. ", gPaths.LaterIndexPath);
    t.Type(" ").Type("W").Then([&] { EXPECT_EQ(t.Current().Trimmed(25), Centred(c.question)); });
    t.Type("Y").Then([&] {
      EXPECT_EQ(t.Current().Trimmed(25), Centred(failed));
      EXPECT_EQ(t.Current().Trimmed(23), "");
    });
    t.Type(" ").Then([&] { EXPECT_NE(t.Current().Row(25).find("Esc=READY"), std::string::npos); });
    t.Press(keys::Esc);
    {
      // Permission bits do not hold back a privileged user, so the run takes place without
      // privileges; otherwise the 0555 case would succeed in writing. The guard covers the run
      // only, and the setup and the checks stay outside it.
      const Unprivileged guard(WorkDir::Path());
      ASSERT_TRUE(guard.Holds());
      ASSERT_TRUE(Run());
    }
    EXPECT_FALSE(gFlags.RedrawRequested);
    // symlink_status does not follow a link, so the link to theirs does not count as a regular
    // file. A replacement written over the link would.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(File("WEXA.IDX"))));
    if (fs::exists(File("theirs"))) {
      EXPECT_EQ(ReadFile("theirs"), Bytes{'x'}) << "a file a link leads to is never written";
    }
  }
  fs::permissions(WorkDir::Path(), fs::perms(0755));
}

// ---- Finding and validating the file ---------------------------------------

TEST_F(ExtendTest, FileLengthsAndTheirQuestions) {
  // Named strings, not literals in the table: the cases keep references to them, and the row is
  // chosen further down by comparing addresses.
  const std::string empty = " is empty.  Re-create it?  (Y/n):  Y";
  const std::string corrupted = " has been corrupted.  Re-create it?  (Y/N):  ";
  const std::string editing = "contains the following:";
  struct Case {
    std::size_t length;
    const std::string& shows;
  };
  // Lengths on both sides of each limit. 105, 108 and 111 count as empty, 156 and 159 open for
  // editing, and the neighbours 104, 112, 155 and 160 are corrupted, as is a file of no bytes at
  // all.
  const Case cases[] = {{0, corrupted},   {104, corrupted}, {105, empty},   {108, empty},
                        {111, empty},     {112, corrupted}, {155, corrupted}, {156, editing},
                        {159, editing},   {160, corrupted}, {4000, corrupted}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    ScriptedTerminal t;
    Start(t);
    Bytes file = ConfigWith();
    // Shorter lengths cut the well-formed file and longer ones add 0x55 bytes, so the length is
    // what differs between the cases.
    file.resize(c.length, 0x55);
    WriteFile("WEXA.CFG", file);
    // Works because shows is a reference: its address equals that of editing just in the cases
    // that name it.
    const int row = &c.shows == &editing ? 5 : 25;
    // A question's answer ends the editor; the editing screen needs its Esc.
    t.Type(" ").Type("n");
    // On the editing screen the n above is only a key without effect on the file, and the editor
    // goes on until Esc.
    if (row == 5) t.Press(keys::Esc);
    ASSERT_TRUE(Run());
    const Snapshot* s = FindScreen(t.Waits(), c.shows, {.row = row});
    ASSERT_NE(s, nullptr);
    if (row == 25) {
      const std::string question = FileText(c.shows);
      EXPECT_EQ(s->Trimmed(25), Centred(question));
      EXPECT_EQ(s->Fg(25, CentredStart(question)), kHighlight);
    }
    EXPECT_EQ(ReadFile("WEXA.CFG"), file);
    EXPECT_EQ(gConsole.ScreenBuffer, under);
    EXPECT_FALSE(gFlags.RedrawRequested);
  }
}

// A re-created file holds the settings and the 1990 index in memory, no appended years.
void ExpectRecreated(const Bytes& file, std::int32_t index1990) {
  // The checks below read up to position 156. A failing ASSERT leaves this function only, and the
  // calling test carries on.
  ASSERT_EQ(file.size(), 156u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 7), kBuildVersionTag);
  EXPECT_EQ(Int16At(file, 23), 1940);
  EXPECT_EQ(Int32At(file, 107), index1990);
  // Offsets 110 to 153 are the 44 bytes of the eleven years from 1991 to 2001, directly behind the
  // index of 1990.
  EXPECT_TRUE(std::all_of(file.begin() + 110, file.begin() + 154, [](std::uint8_t b) { return b == 0; }));
  // The two bytes at positions 155 and 156 close the file, right after the last index.
  EXPECT_EQ(Int16At(file, 155), kVersionNumber);
}

TEST_F(ExtendTest, AnEarlierRedrawRequestEndsTheEditorBeforeTheFileIsRead) {
  WriteFile("WEXA.CFG", ConfigWith());
  const Bytes file = ReadFile("WEXA.CFG");
  gFlags.RedrawRequested = true;
  // One key is enough: the editor ends after the introduction and asks nothing more.
  term.Type(" ");
  ASSERT_TRUE(Run());
  EXPECT_FALSE(FindScreen(term.Waits(), "contains the following:"));
  EXPECT_EQ(ReadFile("WEXA.CFG"), file);
  EXPECT_EQ(gScreenStack.StackDepth, 0);
  EXPECT_NE(gConsole.ScreenBuffer, under) << "the saved screen is forgotten, not restored";
  EXPECT_TRUE(gFlags.RedrawRequested);
}

TEST_F(ExtendTest, EmptyFileIsReCreatedOnEnterWithoutEditing) {
  Bytes file = ConfigWith();
  // 108 lies in the range reported as empty, although the bytes up to there are still those of a
  // good file.
  file.resize(108);
  WriteFile("WEXA.CFG", file);
  // Differs from the built-in 400.0, so finding 4321 in the new file shows that the index came
  // from the table in memory.
  gIndexDb.IndexTable[LastDefaultYear - FirstYear] = 4321;
  term.Type(" ").Then([&] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.row, 25);
    EXPECT_EQ(s.Char(25, s.col), 'Y');
    EXPECT_EQ(s.Char(25, s.col - 1), ' ');
  });
  term.Press(keys::Enter);
  ASSERT_TRUE(Run());
  ExpectRecreated(ReadFile("WEXA.CFG"), 4321);
  EXPECT_TRUE(gFlags.RedrawRequested);
  EXPECT_EQ(gScreenStack.StackDepth, 0);
  EXPECT_FALSE(FindScreen(term.Waits(), "contains the following:")) << "editing needs a new call";
}

TEST_F(ExtendTest, CorruptedFileQuestionTakesOnlyYOrN) {
  // A file without any bytes is reported as corrupted, not as empty, and so gets the question
  // without a default.
  WriteFile("WEXA.CFG", {});
  const std::string question = FileText(" has been corrupted.  Re-create it?  (Y/N):  ");
  std::size_t tones = 0;
  term.Type(" ").Then([&] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.row, 25);
    // The two trailing blanks belong to the question, and the cursor waits on its last character.
    EXPECT_EQ(s.col, CentredStart(question) + static_cast<int>(question.size()) - 1) << "on the second space";
    // Taken once the question is up, so that its own tone is not counted with the one for the
    // refused Enter.
    tones = term.Tones().size();
  });
  term.Press(keys::Enter).Then([&] {
    EXPECT_TRUE(ReadFile("WEXA.CFG").empty()) << "Enter is no answer";
    EXPECT_EQ(term.Tones().size(), tones + 1);
    EXPECT_EQ(term.Current().Trimmed(25), Centred(question));
  });
  term.Type("y");
  ASSERT_TRUE(Run());
  ExpectRecreated(ReadFile("WEXA.CFG"), 4000);
  EXPECT_TRUE(gFlags.RedrawRequested);
}

TEST_F(ExtendTest, ReCreatedFileKeepsThePermissionsOfTheDamagedOne) {
  WriteFile("WEXA.CFG", {});
  fs::permissions(File("WEXA.CFG"), fs::perms::owner_read | fs::perms::owner_write);
  term.Type(" ").Type("y");
  {
    // Under this umask an ordinary new file would get mode 0644. Ending with 0600 therefore shows
    // that the mode came from the damaged file.
    const ScopedUmask umask(022);
    ASSERT_TRUE(Run());
  }
  ExpectRecreated(ReadFile("WEXA.CFG"), 4000);
  EXPECT_EQ(fs::status(File("WEXA.CFG")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ExtendTest, MissingFileIsOfferedAndCreatedAfterTheProbe) {
  // "\r" is Enter. That round creates the file and removes it at its end, so the round with n
  // finds the directory empty again.
  for (const char* answer : {"\r", "n"}) {
    SCOPED_TRACE(answer[0] == 'n' ? "n" : "Enter");
    ScriptedTerminal t;
    Start(t);
    const std::string question = FileText(" not found.  Create it?  (Y/n):  Y");
    t.Type(" ").Then([&] {
      EXPECT_EQ(t.Current().Trimmed(25), Centred(question));
      EXPECT_EQ(t.Current().col, CentredStart(question) + static_cast<int>(question.size()) - 1);
      // Checked while the question waits: the probe has already run by then, and its file must be
      // gone.
      EXPECT_TRUE(Listing(WorkDir::Path()).empty()) << "the probe left nothing behind";
    });
    t.Type(answer);
    ASSERT_TRUE(Run());
    if (answer[0] == 'n') {
      EXPECT_TRUE(Listing(WorkDir::Path()).empty());
      EXPECT_EQ(gConsole.ScreenBuffer, under);
      EXPECT_FALSE(gFlags.RedrawRequested);
    } else {
      EXPECT_EQ(Listing(WorkDir::Path()), std::set<std::string>{"WEXA.CFG"});
      ExpectRecreated(ReadFile("WEXA.CFG"), 4000);
      EXPECT_TRUE(gFlags.RedrawRequested);
      EXPECT_EQ(gScreenStack.StackDepth, 0);
      fs::remove(File("WEXA.CFG"));
    }
  }
}

TEST_F(ExtendTest, UnwritableDriveOffersRetryUntilItCanBeWritten) {
  // A directory that is not there cannot be written, whoever runs the test.
  const fs::path gone = WorkDir::Path() / "gone";
  // Appending an empty component adds the trailing separator that the next line needs to join the
  // file name. This replaces the paths that Start built during SetUp.
  gPaths.CurrentDirectory = (gone / "").string();
  gPaths.ConfigPath = gPaths.CurrentDirectory + "WEXA.CFG";
  const std::string retry = "Unable to access the default drive.  Try again?  (Y/n):  Y";
  term.Type(" ").Then([&] {
    EXPECT_EQ(term.Current().Trimmed(25), Centred(retry));
    EXPECT_EQ(term.Current().Char(25, term.Current().col), 'Y');
  });
  term.Press(keys::Enter).Then([&] {
    EXPECT_EQ(term.Current().Trimmed(25), Centred(retry)) << "still not writable";
    // Created after the second refusal, so the next y finds a directory that can be written and
    // the editor moves on to the question about the file.
    fs::create_directory(gone);
  });
  term.Type("y").Then([&] {
    EXPECT_EQ(term.Current().Trimmed(25), Centred(FileText(" not found.  Create it?  (Y/n):  Y")));
  });
  term.Type("n");
  ASSERT_TRUE(Run());
  // The successful probe in the new directory has cleaned up, and n has created nothing.
  EXPECT_TRUE(Listing(gone).empty());
  EXPECT_EQ(gConsole.ScreenBuffer, under);
}

TEST_F(ExtendTest, FileThatCannotBeCreatedIsReported) {
  fs::create_directory(File("WEXA.CFG"));  // the name is taken by a directory
  // Enter agrees to the creation, so the failure appears only when the file is to be written.
  term.Type(" ").Press(keys::Enter).Then([&] {
    EXPECT_EQ(term.Current().Trimmed(25), Centred(FileText(" could not be written.  Press any key. ")));
  });
  term.Type(" ");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(fs::is_directory(File("WEXA.CFG")));
  ExpectScreenUnderRestored();
}

TEST_F(ExtendTest, LongPathIsShortenedToFitTheQuestionRow) {
  // 60 characters are more than the 28 this question leaves for a path, so the path is shortened
  // whatever the work directory is called.
  const fs::path deep = WorkDir::Path() / std::string(60, 'd');
  fs::create_directory(deep);
  fs::current_path(deep);
  // Start built the paths before the directory changed, so they are built again for the deep one.
  BuildFilePaths();
  WriteFile(std::string(60, 'd') + "/WEXA.CFG", {});
  const std::string tail = " has been corrupted.  Re-create it?  (Y/N):  ";
  term.Type(" ").Then([&] {
    const Snapshot& s = term.Current();
    // 78 characters: "File ...", the path's last 25 characters, the question.
    const std::string path = ConfigPath();
    // 5 + 3 + 25 + 45 = 78 characters from column 2 to 79, which leaves the cursor on the last
    // blank in column 79.
    EXPECT_EQ(s.Text(25, 2, 78), "File ..." + path.substr(path.size() - 25) + tail);
    EXPECT_EQ(s.Char(25, 1), ' ');
    EXPECT_EQ(s.row, 25);
    EXPECT_EQ(s.col, 79);
  });
  term.Type("y");
  ASSERT_TRUE(Run());
  // The current directory belongs to the whole process, so the test steps back out of the deep one
  // before it ends.
  fs::current_path(WorkDir::Path());
  ExpectRecreated(ReadFile(std::string(60, 'd') + "/WEXA.CFG"), 4000);
}

// ---- The drive probe ---------------------------------------------------------

TEST_F(ExtendTest, DriveProbeNeverTouchesAFileOfTheUsers) {
  struct Case {
    const char* what;
    // Run in an emptied directory just before the probe; what it makes must be there unchanged
    // afterwards.
    std::function<void()> make;  // what the user has under the probe's name
  };
  const fs::path probe = File("JUNK.T$T");
  // Each way the name can be taken. The links matter because opening the name for writing would
  // follow them and change the target, or create it where there is none.
  const Case cases[] = {
      {"nothing", [] {}},
      {"a file", [&] { WriteFile("JUNK.T$T", {'m', 'i', 'n', 'e'}); }},
      {"a link to a file", [&] {
         WriteFile("target", {'k', 'e', 'e', 'p'});
         fs::create_symlink("target", probe);
       }},
      {"a link to nowhere", [&] { fs::create_symlink("nowhere", probe); }},
      {"a directory", [&] { fs::create_directory(probe); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorkDir();
    c.make();
    const auto before = Listing(WorkDir::Path());
    // Read without following links, so only the case with a real file of that name compares its
    // contents below.
    const bool hadFile = fs::is_regular_file(fs::symlink_status(probe));
    bool flag = true;
    TestDrive(flag);
    EXPECT_TRUE(flag) << "the directory can be written";
    EXPECT_EQ(Listing(WorkDir::Path()), before);
    if (hadFile) {
      EXPECT_EQ(ReadFile("JUNK.T$T"), (Bytes{'m', 'i', 'n', 'e'}));
    }
    if (fs::exists(File("target"))) {
      EXPECT_EQ(ReadFile("target"), (Bytes{'k', 'e', 'e', 'p'}));
    }
    // Would exist if the probe had created a file through the link to nowhere.
    EXPECT_FALSE(fs::exists(File("nowhere")));
  }

  // The editor's probe alike: the user's file stays, and the drive counts as writable.
  ClearWorkDir();
  WriteFile("JUNK.T$T", {'m', 'i', 'n', 'e'});
  // The n declines to create WEXA.CFG. Reaching that question at all shows that the taken name did
  // not make the drive count as unwritable.
  term.Type(" ").Type("n");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(FindScreen(term.Waits(), " not found.  Create it?", {.row = 25}));
  EXPECT_EQ(ReadFile("JUNK.T$T"), (Bytes{'m', 'i', 'n', 'e'}));
  EXPECT_EQ(Listing(WorkDir::Path()), std::set<std::string>{"JUNK.T$T"});

  // Starts as true, so the false expected below has to come from TestDrive itself.
  bool flag = true;
  gPaths.CurrentDirectory = (WorkDir::Path() / "gone" / "").string();
  TestDrive(flag);
  EXPECT_FALSE(flag) << "a directory that is not there";
}

}  // namespace
}  // namespace wexa::test

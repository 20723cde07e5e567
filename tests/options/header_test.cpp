/*
 * Checks how a changed table header gets into WEXA.CFG and how the header screen edits it. The
 * first two tests call StoreHeader directly with the header that stood before; the others set a
 * start state with StartWith, queue keys on the scripted terminal and run the screen or the menu.
 * gPrinter.Header holds the result in memory and bytes 31-106 hold it on disk, and the two are
 * compared separately. StartWith has to come before the keys, since it puts a new script in place
 * of the old one.
 */
#include "options/header.h"

#include <algorithm>

#include "options_fixture.h"
#include "support/build_version.h"
#include "support/same_stream.h"

namespace wexa::test {
namespace {

using HeaderTest = OptionsTest;

TEST_F(HeaderTest, AChangedHeaderFillsBytes31To106Only) {
  const std::string full(76, 'H');
  struct Case {
    const char* name;
    std::string header;
    std::string stored;  // bytes 31-106 before the zeros
  };
  // A header of 76 characters fills the field and leaves no closing zero. Outer spaces belong to
  // the text: "  Prices  " puts 10 characters in bytes 31-40 and zeros in 41-106.
  const Case cases[] = {
      {"cleared", "", ""},
      {"exactly 76 characters, no zero", full, full},
      {"off-centre with spaces", "  Prices  ", "  Prices  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteConfig();
    const Bytes before = ReadFile("WEXA.CFG");
    gPrinter.Header = c.header;
    StoreHeader(kBuildTitle);
    Bytes expected = before;
    // File positions count from 1 and the vector from 0, hence 30 + i: i = 0 is byte 31 and i = 75
    // is byte 106.
    for (int i = 0; i < 76; ++i) {
      expected[30 + i] = i < static_cast<int>(c.stored.size()) ? static_cast<std::uint8_t>(c.stored[i]) : 0;
    }
    const Bytes after = ReadFile("WEXA.CFG");
    EXPECT_EQ(after, expected);
    for (int p : ChangedPositions(before, after)) EXPECT_TRUE(p >= 31 && p <= 106) << p;
  }
}

TEST_F(HeaderTest, NothingIsWrittenUnchangedOrWithoutAFile) {
  WriteConfig();
  Bytes file = ReadFile("WEXA.CFG");
  // Index 60 lies inside the header field, 30 places after its start. "Same" has 4 characters, so
  // a write would put a zero here.
  file[60] = 0xEE;  // a byte an unneeded write would put right
  WriteFile("WEXA.CFG", file);
  gPrinter.Header = "Same";
  StoreHeader("Same");
  EXPECT_EQ(ReadFile("WEXA.CFG"), file);

  // With no file the changed header stays in memory for the run, and StoreHeader must not create
  // WEXA.CFG.
  std::filesystem::remove(File("WEXA.CFG"));
  gPrinter.Header = "New";
  StoreHeader("Old");
  EXPECT_FALSE(Exists("WEXA.CFG"));
  EXPECT_EQ(gPrinter.Header, "New");
}

// ---- The header screen over the line editor --------------------------------

const std::string kStudy = "ACME PRICE STUDY";

class CustomizeHeaderTest : public OptionsTest {
 protected:
  // A run that starts with `header`: read from WEXA.CFG as at start-up, or
  // held in memory only when there is no file.
  void StartWith(const std::string& header, bool withFile) {
    // StartAgain also removes WEXA.CFG, so the branch without a file only has to set the header in
    // memory.
    StartAgain();
    if (withFile) {
      Bytes file = ConfigFileBytes(1940, 1990, 10000);
      for (int i = 0; i < 76; ++i) file[30 + i] = i < int(header.size()) ? std::uint8_t(header[i]) : 0;
      WriteFile("WEXA.CFG", file);
      // The ASSERT_ macros return without a value, which is why StartWith has to stay void.
      ASSERT_TRUE(ReadConfiguration());
      ASSERT_EQ(gPrinter.Header, header);
    } else {
      gPrinter.Header = header;
    }
  }
  // The header screen over the patterned caller, kept in `caller`; true
  // when it returned.
  bool Customize(const std::vector<std::string>& keys) {
    DrawCaller();
    // Copied between drawing and running: a later copy would hold what the header screen left, and
    // comparing with it would prove nothing.
    caller = gConsole.ScreenBuffer;
    for (const std::string& k : keys) term.Press(k);
    return RunScript([] { CustomizeHeader(); });
  }
  decltype(gConsole.ScreenBuffer) caller{};
};

// The text as file bytes 31-106: its characters, then zeros.
Bytes HeaderField(const std::string& text) {
  Bytes field(text.begin(), text.end());
  // resize pads and cuts: "Prices" becomes 6 characters and 70 zeros, while a text over 76
  // characters would lose its end.
  field.resize(76, 0);
  return field;
}

// The question is expected when Enter meets a text that differs from the start. Esc leaves without
// asking, and a text brought back to what it was has nothing to keep.
TEST_F(CustomizeHeaderTest, KeptEditsStoreBytes31To106AndNothingElseDoes) {
  using namespace keys;
  struct Case {
    const char* name;
    std::string start;
    std::vector<std::string> keys;
    std::string header;  // after the screen
    bool asked;          // " Keep this revision? (Y/n): Y "
  };
  // In the Ctrl+Home case X overtypes the A, Ins switches to inserting and Y goes in behind it,
  // giving "XYCME PRICE STUDY" before the restore. The cases also cover y, Y and a bare Enter as
  // consent.
  const Case cases[] = {
      {"Alt+D loads the title, Y keeps it", kStudy, {AltD, Enter, "Y"}, kBuildTitle, true},
      {"typed at the end, Enter asks from the start", kStudy, {End, " ", "1", "9", "9", "0", Enter, "y"},
       kStudy + " 1990", true},
      {"cleared with Ctrl+End, Enter keeps it", kStudy, {CtrlEnd, Enter, Enter}, "", true},
      {"edited, then Ctrl+Home restores it", kStudy, {"X", Ins, "Y", CtrlHome, Enter}, kStudy, false},
      {"Alt+D over the title changes nothing", kBuildTitle, {Right, "z", AltD, Enter}, kBuildTitle, false},
      {"edited, then Esc", kStudy, {"X", AltD, Esc}, kStudy, false},
      {"edited, then n", kStudy, {AltD, Enter, "n"}, kStudy, true},
  };
  for (bool withFile : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withFile ? ", with WEXA.CFG" : ", without WEXA.CFG"));
      StartWith(c.start, withFile);
      const Bytes before = withFile ? ReadFile("WEXA.CFG") : Bytes{};
      ASSERT_TRUE(Customize(c.keys));
      EXPECT_EQ(gPrinter.Header, c.header);
      // FindScreen gives null when no wait showed the question, so this one line tests both its
      // presence and its absence.
      EXPECT_EQ(FindScreen(term.Waits(), " Keep this revision? (Y/n): Y ", {.row = 25}) != nullptr, c.asked);
      EXPECT_EQ(gConsole.ScreenBuffer, caller) << "the caller's screen comes back";
      EXPECT_EQ(gScreenStack.StackDepth, 0);
      if (!withFile) {
        EXPECT_FALSE(Exists("WEXA.CFG"));
        continue;
      }
      Bytes expected = before;
      // After n the header equals its start, so the whole file must be unchanged although the
      // question was shown.
      if (c.header != c.start) {
        const Bytes field = HeaderField(c.header);
        std::copy(field.begin(), field.end(), expected.begin() + 30);
      }
      EXPECT_TRUE(SameStream(expected, ReadFile("WEXA.CFG")));
    }
  }
}

TEST_F(CustomizeHeaderTest, TheScreenExplainsAndAltDShowsTheTitleInTheField) {
  using namespace keys;
  StartWith(kStudy, true);
  // Checks queued with Then run while Customize plays the script, each on the screen shown at that
  // point between the keys.
  term.Then([this] {
    const Snapshot& s = term.Current();
    // The header as it is above the field on row 12.
    EXPECT_TRUE(SameScreen(std::string(22, ' ') + kBuildTitle + R"(

         Compose a header as you want it to appear on your printouts.
         The program centers it when printing.  Pad with spaces if you
         want it printed off-center.  The default header is the title
         of this program.

                       The line of text currently reads:-
                                ACME PRICE STUDY
╔══════════════════════════════════════════════════════════════════════════════╗
║ Overtype                                                              Col  1 ║
║ ACME PRICE STUDY                                                             ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝


 ──────────────────────────────── Editing keys.────────────────────────────────
 <Ins>············Insert/Overtype modes.      <Bksp>······Erase to the left.
 <Rt.Arrow>·······Character right.            <End>·······End of line.
 <Lt.Arrow>·······Character left.             <Home>······Beginning of line.
 <Ctrl-Rt.Arrow>··Word right.                 <Ctrl-End>··Zap to end-of-line.
 <Ctrl-Lt.Arrow>··Word left.                  <Del>·······Delete to a bonepile.
 <Ctrl-Bksp>······Zap/Unzap entire text.      <Ctrl-Ins>··Insert from bonepile.
 <Ctrl-Home>······Restore original text.      <Ctrl-Del>··Erase the bonepile.
  <◄─┘=accept>              <Alt-D> Default header.             <Esc=WITHDRAW>
)",
                           s));
    EXPECT_EQ(s.col, 3);
  });
  // End moves the cursor away first; otherwise column 3 afterwards would not show that Alt+D had
  // moved it.
  term.Press(End).Press(AltD);
  term.Then([this] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.Text(12, 3, 76), kBuildTitle + std::string(76 - kBuildTitle.size(), ' '));
    EXPECT_EQ(s.col, 3) << "Alt+D puts the cursor at the start";
    EXPECT_NE(s.Row(9).find(kStudy), std::string::npos) << "the old header stays above";
    EXPECT_EQ(s.Text(11, 3, 8), "Overtype");
  });
  term.Press(Esc);
  ASSERT_TRUE(Customize({}));
  EXPECT_EQ(gPrinter.Header, kStudy);
}

TEST_F(CustomizeHeaderTest, TheMenusItemStoresTheHeaderAndTheMenuComesBack) {
  using namespace keys;
  StartWith(kStudy, true);
  const Bytes before = ReadFile("WEXA.CFG");
  DrawCaller();
  caller = gConsole.ScreenBuffer;
  // Ctrl+Backspace empties the field, the first Enter accepts the text and the second takes the Y
  // that the question offers. Esc is for the menu, which goes on because a new header asks for no
  // redraw.
  term.Type("c").Press(CtrlBackspace).Type("Prices").Press(Enter).Press(Enter).Press(Esc);
  ASSERT_TRUE(RunScript([] { OptionsMenu(); }));
  const Snapshot* back = FindScreen(term.Waits(), "┼ Customize table header.  ┼", {.row = 18, .last = true});
  ASSERT_NE(back, nullptr) << "the menu, its item still selected";
  EXPECT_EQ(back->Text(12, 35, 12), "OPTIONS MENU");
  EXPECT_EQ(gPrinter.Header, "Prices");
  Bytes expected = before;
  const Bytes field = HeaderField("Prices");
  std::copy(field.begin(), field.end(), expected.begin() + 30);
  EXPECT_TRUE(SameStream(expected, ReadFile("WEXA.CFG")));
  EXPECT_EQ(gConsole.ScreenBuffer, caller);
  EXPECT_FALSE(gFlags.RedrawRequested);
}

}  // namespace
}  // namespace wexa::test

// The documentation viewer and the first-run notice on the scripted terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/cp437.h"
#include "core/state.h"
#include "doc/documentation.h"
#include "doc/first_run.h"
#include "doc_fixture.h"
#include "support/recording_terminal.h"
#include "support/work_dir.h"

namespace wexa::test {
namespace {

// Plays scripted keys into the documentation viewer and checks the screen snapshots taken along
// the way for text, page numbers, colours and frame. A test uses the fixture's terminal `term`, or
// attaches a local one and gives the console back to `term` at its end. The viewer keeps state
// from one opening to the next, such as the number of lines it has counted, so the loops over
// cases call ResetDocState before each case. The read-in test leaves that call out, because it
// needs the count to survive its first opening.
class Viewer : public DocTest, protected WorkDir {
 protected:
  Viewer() : WorkDir("doc") {}
  // The document lines as the window shows them: 78 characters, blank past the end.
  static std::string ShownLine(int line) {
    const auto& pairs = DocumentPairs();
    if (line > static_cast<int>(pairs.size())) return std::string(78, ' ');
    return Cp437ToUtf8(DocLineText(pairs[line - 1].Text));
  }
  static void Show(DocMode mode) {
    RunScript([mode] { ShowDocumentation(mode); });
  }
};

constexpr int kFaceRow = 14;

// The face characters shown in row 14 from column 25, as a string of their codes.
std::string Faces(const Snapshot& s) {
  std::string faces;
  for (int c = 1; c <= 80; ++c) {
    // In code page 437, 1 is the open face and 2 the solid one. The whole row is scanned from left
    // to right, so the string keeps the order of the faces but not their columns; the test checks
    // those separately.
    if (s.Char(kFaceRow, c) == 1 || s.Char(kFaceRow, c) == 2) faces += char(s.Char(kFaceRow, c));
  }
  return faces;
}

TEST_F(Viewer, ReadingInFillsSolidFacesOnceAndOpensThemFromTheRight) {
  RecordingTerminal rec;
  AttachTerminal(&rec);
  const int faces = static_cast<int>(DocumentPairs().size()) / 20;  // one for every 20 lines
  ASSERT_EQ(faces, 35);
  // No ResetDocState between the two openings: the second must find the line count already known
  // and skip the solid faces.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    // Snapshots pile up in rec over both openings, so each pass looks only at those from this
    // index on.
    const std::size_t from = rec.shown.size();
    rec.Press(keys::Esc);
    RunScript([] { ShowDocumentation(DocMode::FirstRun); });
    std::vector<std::string> readin;
    for (std::size_t i = from; i < rec.shown.size(); ++i) {
      const Snapshot& s = rec.shown[i];
      // Keeps just the snapshots taken while the read-in message stands in row 13; the viewer's
      // own pages have no faces to compare.
      if (s.Trimmed(13).find("READIN'") == std::string::npos) continue;
      readin.push_back(Faces(s));
      if (readin.size() == 1) {
        EXPECT_EQ(s.Text(1, 23, 37), kTexts.Title);
      }
    }
    ASSERT_FALSE(readin.empty());
    if (opening == 1) {
      EXPECT_EQ(readin[faces - 1], std::string(faces, 2)) << "all solid after counting";
      // The first opening gives 35 snapshots of filling and then 35 of opening. Index 34 therefore
      // has 35 solid faces, and index 35 has 34 solid ones followed by one open face.
      EXPECT_EQ(readin[faces], std::string(faces - 1, 2) + char(1)) << "the rightmost opens first";
    } else {
      EXPECT_EQ(readin[0], std::string(1, 1)) << "no solid faces: the count is known";
    }
    EXPECT_EQ(readin.back(), std::string(faces, 1));
    // The last read-in snapshot is number 2 * 35 - 1 = 69 of the first opening and 34 of the
    // second. This holds only while the read-in snapshots come first in each opening, with no
    // others between them.
    const Snapshot& last = rec.shown[from + (opening == 1 ? 2 * faces - 1 : faces - 1)];
    EXPECT_EQ(last.Char(kFaceRow, 25), 1);
    EXPECT_EQ(last.Char(kFaceRow, 25 + faces - 1), 1);
    // The 35 faces fill columns 25 to 59, so column 60 must be blank.
    EXPECT_EQ(last.Char(kFaceRow, 25 + faces), ' ');
  }
  // `rec` is destroyed on return, so the console must not keep pointing to it.
  AttachTerminal(&term);
}

TEST_F(Viewer, KeysMoveTheWindowAndThePageIndicatorFollowsTheTopLine) {
  const std::string& down = keys::Down;
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int top;
    int page;
  };
  // A page is 23 lines, and the page number is (top - 1) / 23 + 1: top 23 is still page 1, top 24
  // is page 2. PgUp and PgDn go to the start of a neighbouring page instead of moving by 23 lines,
  // so from top 30 on page 2 they reach 1 and 47. The last top is 30 * 23 + 1 = 691.
  const Case cases[] = {
      {"start", {}, 1, 1},
      {"PgDn", {keys::PgDn}, 24, 2},
      {"PgDn PgUp", {keys::PgDn, keys::PgUp}, 1, 1},
      {"Up at the top", {keys::Up}, 1, 1},
      {"PgUp at the top", {keys::PgUp}, 1, 1},
      {"22 lines down", std::vector<std::string>(22, down), 23, 1},
      {"23 lines down", std::vector<std::string>(23, down), 24, 2},
      {"29 down, PgUp", [&] { auto k = std::vector<std::string>(29, down); k.push_back(keys::PgUp); return k; }(), 1, 1},
      {"29 down, PgDn", [&] { auto k = std::vector<std::string>(29, down); k.push_back(keys::PgDn); return k; }(), 47, 3},
      {"End", {keys::End}, 691, 31},
      {"End Down", {keys::End, keys::Down}, 691, 31},
      {"End PgDn", {keys::End, keys::PgDn}, 691, 31},
      {"End Up", {keys::End, keys::Up}, 690, 30},
      {"End Home", {keys::End, keys::Home}, 1, 1},
      {"other keys", {"x", keys::Left, keys::Enter}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetDocState();
    ScriptedTerminal t;
    AttachTerminal(&t);
    // No Esc is added, so the viewer is still open at the last wait, and that snapshot shows the
    // effect of all the keys.
    for (const std::string& k : c.keys) t.Press(k);
    RunScript([] { ShowDocumentation(DocMode::FirstRun); });
    const Snapshot& s = t.Waits().back();
    // The blank at the end matters: it shows that nothing is left over from a longer indicator, as
    // when Home goes from page 31 back to page 1.
    const std::string indicator = "Pg " + std::to_string(c.page) + " of 31 ";
    EXPECT_EQ(s.Text(25, 56, static_cast<int>(indicator.size())), indicator);
    for (int row = 2; row <= 24; ++row) {
      // Row 2 shows the top line, so row 24 shows top + 22. With top 1 all rows are skipped below
      // and only the indicator counts; with top 23 just row 2 is skipped.
      const int line = c.top + row - 2;
      if (line <= 23) continue;  // the contents rows are checked with their numbers
      EXPECT_EQ(s.Text(row, 2, 78), ShownLine(line)) << "row " << row;
    }
  }
  AttachTerminal(&term);
}

TEST_F(Viewer, TheLastPageShowsTheEndAndTenBlankLines) {
  term.Press(keys::End);
  Show(DocMode::FirstRun);
  const Snapshot& s = term.Waits().back();
  EXPECT_EQ(s.Text(14, 2, 78), std::string(35, ' ') + "- END -" + std::string(36, ' '));
  for (int row = 15; row <= 24; ++row) EXPECT_EQ(s.Text(row, 2, 78), std::string(78, ' ')) << row;
}

// The page numbers shown at the contents rows of the first page.
std::vector<int> ContentsNumbers(const Snapshot& s) {
  std::vector<int> numbers;
  for (int row = 2; row <= 24; ++row) {
    const std::string text = s.Text(row, 2, 78);
    // A contents row is known by its layout: "-  " at offsets 65 to 67, the page number in the
    // next two, then eight blanks up to the 78th character. The text starts in column 2, so offset
    // 68 is screen column 70.
    if (text.substr(65, 3) == "-  " && text.substr(70) == std::string(8, ' ')) {
      numbers.push_back(std::stoi(text.substr(68, 2)));
    }
  }
  return numbers;
}

TEST_F(Viewer, ContentsShowTheScreenPagesAlsoAfterPrintouts) {
  // n answers the printer's readiness question, where there is one.
  term.Press(keys::PgDn).Press(keys::PgUp).Type("P").Type("n").Type("p").Type("n");
  Show(DocMode::FirstRun);
  const std::vector<int> screenPages = ContentsPages("Screen");
  ASSERT_EQ(screenPages.size(), 16u);
  EXPECT_EQ(ContentsNumbers(term.Waits().front()), screenPages);
  const Snapshot& after = term.Waits().back();
  EXPECT_EQ(ContentsNumbers(after), screenPages) << "renumbered back, twice";
  EXPECT_EQ(after.Text(25, 56, 11), "Pg 1 of 31 ");
  EXPECT_EQ(after.Text(25, 10, 40), "<PgDn PgUp>  <End Home>     <P=Printout>") << after.Row(25);
  EXPECT_GE(term.Tones().size(), 2u) << "a chirp at the end of each printout";
}

TEST_F(Viewer, FrameAndColoursOfTheFirstRunWindow) {
  struct Case {
    bool mono;
    int fg, bg, bar;
  };
  for (const Case& c : {Case{false, 15, 1, 1}, Case{true, 7, 0, 0}}) {
    SCOPED_TRACE(c.mono ? "monochrome" : "colour");
    ResetDocState();
    ScriptedTerminal t;
    AttachTerminal(&t);
    gColors.MonoMode = c.mono;
    RunScript([] { ShowDocumentation(DocMode::FirstRun); });
    const Snapshot& s = t.Waits().back();
    EXPECT_EQ(s.Fg(2, 2), c.fg);
    EXPECT_EQ(s.Bg(2, 2), c.bg);
    EXPECT_EQ(s.Bg(24, 79), c.bg);
    // Character 220 is the lower half block. Its foreground paints the half that touches the
    // window and so equals the window's background, while the upper half keeps the frame's 7.
    EXPECT_EQ(s.Char(1, 2), 220);
    EXPECT_EQ(s.Char(1, 79), 220);
    EXPECT_EQ(s.Char(1, 80), ' ');
    EXPECT_EQ(s.Fg(1, 2), c.bar);
    EXPECT_EQ(s.Bg(1, 2), 7);
    // An attribute is foreground + 16 * background, so black on 7 gives 112.
    EXPECT_EQ(s.Attr(25, 56), 0 + 16 * 7);
    EXPECT_EQ(s.Attr(2, 1), 0 + 16 * 7) << "the frame around the window";
  }
  AttachTerminal(&term);
}

TEST_F(Viewer, FromTheMenuTheWindowFollowsTheBackgroundAndTheScreenComesBack) {
  struct Case {
    int background, fg;
  };
  for (const Case& c : {Case{0, 3}, Case{1, 15}, Case{2, 15}, Case{3, 0}, Case{4, 11}, Case{6, 11}}) {
    SCOPED_TRACE("background " + std::to_string(c.background));
    ResetDocState();
    ScriptedTerminal t;
    AttachTerminal(&t);
    gColors.Background = c.background;
    SetColor(14, c.background);
    ClearScreen();
    CenterText(13, 0, "THE CALLER'S SCREEN");
    Locate(13, 30, 0);
    // Taken after the caller's screen is complete and before the viewer opens, since the
    // comparison below is with exactly this state.
    const auto before = gConsole.ScreenBuffer;
    t.Press(keys::Esc);
    RunScript([] { ShowDocumentation(DocMode::FromMenu); });
    const Snapshot& s = t.Waits().back();
    EXPECT_EQ(s.Fg(2, 2), c.fg);
    EXPECT_EQ(s.Bg(2, 2), c.background);
    EXPECT_EQ(s.Fg(1, 2), c.background);
    EXPECT_TRUE(gConsole.ScreenBuffer == before) << "the caller's screen is restored";
    // Depth 0 shows that the screen saved on opening was also taken off the stack, not just copied
    // back.
    EXPECT_EQ(gScreenStack.StackDepth, 0);
    EXPECT_TRUE(gDocument.DocLines.empty()) << "released when the viewer closes";
  }
  AttachTerminal(&term);
}

TEST_F(Viewer, FirstRunNoticeExplainsAndOpensTheManual) {
  // The x answers the notice and Esc closes the manual, so wait 0 is the notice and wait 1 the
  // manual's first page.
  term.Type("x").Press(keys::Esc);
  RunScript(FirstRunNotice);
  const Snapshot& notice = term.Waits().at(0);
  EXPECT_EQ(notice.Text(1, 23, 37), kTexts.Title);
  const auto textAt = [&notice](int row, const std::string& text) {
    // One column more than the text is compared, and it must be blank, so a longer line on the
    // screen does not pass.
    EXPECT_EQ(notice.Text(row, 7, static_cast<int>(text.size()) + 1), text + " ") << row;
  };
  textAt(9, "This should be the only time that WEXA documentation is presented");
  textAt(10, "automatically.  Data file WEXA.CFG has just been created on your");
  textAt(11, "default drive. Hereafter, WEXA will detect that file and suppress");
  textAt(12, "automatic documentation.");
  EXPECT_EQ(notice.Trimmed(13), "");
  textAt(14, "You can read and print the documentation from within WEXA itself.");
  EXPECT_EQ(notice.Fg(9, 7), 14);
  EXPECT_EQ(notice.Bg(9, 7), 1);
  // Two empty texts after the last line; the prompt one column left of centre.
  EXPECT_EQ(notice.Trimmed(17), std::string(27, ' ') + "PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(notice.Fg(17, 28), 15);
  EXPECT_EQ(notice.row, 17);
  // The prompt's 25 characters fill columns 28 to 52; the cursor waits after one blank, in column
  // 54.
  EXPECT_EQ(notice.col, 54);
  EXPECT_TRUE(notice.cursorVisible);
  EXPECT_NE(notice.Trimmed(24).find(kTexts.NoticeLine), std::string::npos);
  EXPECT_NE(notice.Trimmed(25).find(kTexts.RightsLine), std::string::npos);
  const Snapshot& manual = term.Waits().at(1);
  EXPECT_EQ(manual.Text(25, 56, 11), "Pg 1 of 31 ");
  EXPECT_EQ(manual.Fg(2, 2), 15);
}

}  // namespace
}  // namespace wexa::test

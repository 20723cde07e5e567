/*
 * Drives the line editor through scripted keys and checks the text it leaves, whether it asked to
 * keep the change, and the screens drawn at each wait for a key. The fixture queues keys on a
 * scripted terminal, runs EditLine on row 7 until it returns or the keys run out, then reads back
 * the recorded screens and tones. Row 6 carries the mode and column, row 7 the text, row 8 the
 * bonepile. Editor state lives outside the fixture, so it is reset around each test, and a
 * terminal must be attached before an edit runs.
 */
#include "editors/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "console/terminal.h"
#include "core/state.h"
#include "support/build_version.h"
#include "support/screens.h"
#include "support/scripted_terminal.h"

namespace wexa::test {
namespace {

// Stand-ins in a key list for the two caught keys.
const std::string kCtrlIns = "<Ctrl+Ins>";
const std::string kCtrlDel = "<Ctrl+Del>";

class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEditorsState();
    AttachTerminal(&term);
  }
  void TearDown() override { ResetEditorsState(); }

  // Only queues the keys; nothing reaches the editor until RunScript runs. The two caught keys go
  // in through PressCaught with their code, since they have no plain key string in these lists.
  void Script(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (key == kCtrlIns) {
        term.PressCaught(kCaughtCtrlIns);
      } else if (key == kCtrlDel) {
        term.PressCaught(kCaughtCtrlDel);
      } else {
        term.Press(key);
      }
    }
  }

  // Edits text with the keys; false when the editor was still waiting when
  // they ran out.
  bool Edit(std::string& text, const std::vector<std::string>& keys, EditLineMode mode = EditLineMode::PlainText) {
    Script(keys);
    return RunScript([&] { EditLine(7, text, mode); });
  }

  // Searches the recorded waits rather than the final screen, so the question is found even after
  // it has been answered and the editor has returned.
  bool Asked() const { return FindScreen(term.Waits(), " Keep this revision? (Y/n): Y ") != nullptr; }

  ScriptedTerminal term;
};

// As wide as the text field, 76 columns from screen column 3 to 78. The parentheses matter: braces
// would make a string of two characters, 76 and 'a'.
const std::string kFull(76, 'a');

TEST_F(LineEditorTest, KeySequencesGiveTheirText) {
  using namespace keys;
  struct Case {
    const char* what;
    std::string entry;
    std::vector<std::string> keys;  // the last ones answer the question
    std::string result;
    bool asked;
    // The default lets the table rows leave the mode out; only the Alt+D header row sets it.
    EditLineMode mode = EditLineMode::PlainText;
  };
  // The bonepile gives pieces back in the order they were cut. In the "starts a new bonepile" row,
  // two Dels turn abcdef into cdef and Ctrl+Ins puts a back, giving acdef with the cursor behind
  // the a. The next Del cuts c and drops the waiting b, so at the end the first Ctrl+Ins appends c
  // and the second adds nothing: adefc.
  const std::vector<Case> cases = {
      {"overtype replaces", "abc", {"X", Enter, Enter}, "Xbc", true},
      {"insert inserts", "abc", {Ins, "X", "Y", Enter, "y"}, "XYabc", true},
      {"typing at the end appends", "abc", {End, "d", Enter, Enter}, "abcd", true},
      {"no keeps the old text", "abc", {"X", Enter, "n"}, "abc", true},
      {"Esc keeps the old text", "abc", {"X", Ins, "Y", Esc}, "abc", false},
      {"Enter on the text as it was asks nothing", "abc", {"X", Left, "a", Enter}, "abc", false},
      {"Enter in the middle asks from the start", "abc", {Right, Right, "Z", Enter, Enter}, "abZ", true},
      {"Backspace at the start does nothing", "abc", {Backspace, Enter}, "abc", false},
      {"Backspace erases to the left", "abcd", {End, Backspace, Left, Backspace, Enter, Enter}, "ac", true},
      {"Del pieces go back in their order", "abcdef", {Del, Del, Del, End, kCtrlIns, kCtrlIns, kCtrlIns, Enter, Enter},
       "defabc", true},
      {"a move after Ctrl+Ins empties the bonepile", "abcdef", {Del, Del, End, kCtrlIns, Left, kCtrlIns, Enter, Enter},
       "cdefa", true},
      {"Ctrl+Del empties the bonepile", "abcdef", {Del, kCtrlDel, End, kCtrlIns, Enter, Enter}, "bcdef", true},
      {"Backspace after Ctrl+Ins empties the bonepile", "abcdef",
       {Del, Del, End, kCtrlIns, Backspace, kCtrlIns, Enter, Enter}, "cdef", true},
      {"Del after Ctrl+Ins starts a new bonepile", "abcdef",
       {Del, Del, kCtrlIns, Del, End, kCtrlIns, kCtrlIns, Enter, Enter}, "adefc", true},
      {"Ctrl+Ins into a full line inserts nothing", kFull, {Del, End, "b", kCtrlIns, Enter, Enter},
       kFull.substr(1) + "b", true},
      {"Ctrl+Backspace zaps the line", "abc", {CtrlBackspace, Enter, Enter}, "", true},
      {"Ctrl+Backspace twice brings it back", "abc", {CtrlBackspace, CtrlBackspace, Enter}, "abc", false},
      {"zapping a new line loses the old zap", "abc", {CtrlBackspace, "x", CtrlBackspace, CtrlBackspace, Enter, Enter},
       "x", true},
      {"Ctrl+End cuts at the cursor", "abcdef", {Right, Right, CtrlEnd, Enter, Enter}, "ab", true},
      {"Ctrl+Home restores the text", "abc", {"XYZ", CtrlHome, Enter}, "abc", false},
      {"Ctrl+Right to the next word", "one two three", {CtrlRight, "X", Enter, Enter}, "one Xwo three", true},
      {"Tab as Ctrl+Right", "one two three", {Tab, Tab, "X", Enter, Enter}, "one two Xhree", true},
      {"Ctrl+Left to the word before", "one two three", {End, CtrlLeft, "X", Enter, Enter}, "one two Xhree", true},
      {"Ctrl+Right behind the last word goes past the end", "ab cd", {CtrlRight, CtrlRight, "X", Enter, Enter},
       "ab cdX", true},
      {"Ctrl+Left to the start of the word, then of the line", "ab  cd",
       {End, Left, CtrlLeft, "X", CtrlLeft, CtrlLeft, "Y", Enter, Enter}, "Yb  Xd", true},
      {"Shift+Tab as Ctrl+Left", "one two three", {End, ShiftTab, ShiftTab, "X", Enter, Enter}, "one Xwo three",
       true},
      {"a full line in insert mode drops the letter and overtypes", kFull, {Ins, "X", "Y", Enter, Enter},
       std::string("Y").append(kFull.substr(1)), true},
      {"Alt+D is ignored in plain text", "abc", {AltD, Enter}, "abc", false},
      {"Alt+D loads the title for the header", "abc", {AltD, Enter, Enter}, kBuildTitle, true, EditLineMode::Header},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEditorsState();
    AttachTerminal(&term);
    // Assigned in place, so the terminal attached above is still this object. Without a fresh one,
    // Asked() could find the question of an earlier case.
    term = ScriptedTerminal();
    std::string text = c.entry;
    // Typed characters: one key per character.
    std::vector<std::string> keys;
    for (const std::string& k : c.keys) {
      if (k.size() > 1 && k[0] != '\0' && k[0] != '<') {
        for (char ch : k) keys.emplace_back(1, ch);
      } else {
        keys.push_back(k);
      }
    }
    EXPECT_TRUE(Edit(text, keys, c.mode));
    EXPECT_EQ(text, c.result);
    EXPECT_EQ(Asked(), c.asked);
    // Edit returning true shows the keys were enough; none left over shows the editor did not
    // return before the last one.
    EXPECT_EQ(term.KeysLeft(), 0u);
  }
}

TEST_F(LineEditorTest, SpacesShowAsDotsWhereTheyWouldBeLost) {
  const std::string dot = "\u00b7";
  struct Case {
    std::string entry;
    bool toEnd;  // End pressed first
    std::string shown;
    bool hint;
  };
  // With the cursor at the end, a single trailing space stays blank and brings no hint, and of two
  // only the second becomes a dot. With the cursor at the start, both are dots, as are leading
  // spaces.
  const std::vector<Case> cases = {
      {"ab  ", true, "ab " + dot + " ", true},
      {"ab  ", false, "ab" + dot + dot + " ", true},
      {"ab ", true, "ab   ", false},
      {"  ab", false, dot + dot + "ab ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + (c.toEnd ? " at the end" : " at the start"));
    term = ScriptedTerminal();
    std::string text = c.entry;
    if (c.toEnd) term.Press(keys::End);
    // No Enter is scripted, so the run ends with the editor waiting, and the last wait holds the
    // screen to check.
    EXPECT_FALSE(RunScript([&] { EditLine(7, text, EditLineMode::PlainText); }));
    const Snapshot& s = term.Waits().back();
    EXPECT_EQ(s.Text(7, 3, 5), c.shown);
    EXPECT_EQ(s.Shows("Dots denote spaces."), c.hint);
  }
}

TEST_F(LineEditorTest, TheBonepileShowsRightAlignedAndShrinksFromTheLeft) {
  std::string text = "a bcd";
  const std::string bone = "\u2219";
  // The three Dels cut "a", the space and "b", leaving "cd". The pile shows the cut space as a
  // bullet, and its 3 characters after 73 blanks fill the 76 columns.
  term.Press(keys::Del, 3).Then([&] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.Text(7, 3, 3), "cd ");
    EXPECT_EQ(s.Text(8, 3, 76), std::string(73, ' ') + "a" + bone + "b");
    EXPECT_FALSE(s.Shows("Dots denote spaces."));  // blanked after Del
  });
  // Ctrl+Ins takes the "a" cut first and puts it behind "cd". The pile loses its left character
  // while the rest stays against the right edge, now after 74 blanks.
  term.Press(keys::End).PressCaught(kCaughtCtrlIns).Then([&] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.Text(7, 3, 4), "cda ");
    EXPECT_EQ(s.Text(8, 3, 76), std::string(74, ' ') + bone + "b");
  });
  EXPECT_FALSE(RunScript([&] { EditLine(7, text, EditLineMode::PlainText); }));
  EXPECT_EQ(term.KeysLeft(), 0u);
}

TEST_F(LineEditorTest, TheScreenShowsTheTextTheKeysTheModeAndTheColumn) {
  std::string text = "Hello";
  term.Press(keys::Right).Press(keys::Ins);
  EXPECT_FALSE(RunScript([&] { EditLine(7, text, EditLineMode::PlainText); }));
  // The first wait comes before any key is read, so it shows the opening state; the last, used
  // further down, shows the effect of Right and Ins.
  const Snapshot& first = term.Waits().front();
  EXPECT_EQ(first.Trimmed(3), std::string(23, ' ') + "The line of text currently reads:-");
  EXPECT_EQ(first.Trimmed(4), std::string(38, ' ') + "Hello");
  EXPECT_EQ(first.Text(5, 1, 2), "╔═");
  EXPECT_EQ(first.Text(9, 79, 2), "═╝");
  std::string rule;
  // The line character takes several bytes in UTF-8, so it is appended as a string. Two runs of 32
  // and the 14 columns of the title make the 78 asked for.
  for (int i = 0; i < 32; ++i) rule += "─";
  EXPECT_EQ(first.Text(17, 2, 78), rule + " Editing keys." + rule);
  const std::string dot = "\u00b7";
  auto dots = [&dot](int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += dot;
    return d;
  };
  // 6 + 12 + 22 + 6 columns put "<Bksp>" at column 47, where the right-hand list of keys starts.
  EXPECT_EQ(first.Text(18, 1, 52), " <Ins>" + dots(12) + "Insert/Overtype modes." + std::string(6, ' ') + "<Bksp>");
  EXPECT_EQ(first.Text(23, 2, 39), "<Ctrl-Bksp>" + dots(6) + "Zap/Unzap entire text.");
  EXPECT_EQ(first.Text(24, 47, 31), "<Ctrl-Del>" + dots(2) + "Erase the bonepile.");
  EXPECT_EQ(first.Text(6, 3, 8), "Overtype");
  EXPECT_EQ(first.Text(6, 72, 7), " Col  1");
  // An attribute is the foreground plus 16 times the background.
  const int normal = gColors.NormalText + 16 * gColors.Background;
  const int bright = gColors.Bright + 16 * gColors.Background;
  for (const auto& [r, c, attr] : std::vector<std::tuple<int, int, int>>{
           {3, 24, normal}, {4, 39, bright}, {5, 1, bright}, {17, 2, bright}, {24, 47, bright}, {6, 3, normal},
           {6, 72, normal}, {8, 3, bright}}) {
    EXPECT_EQ(first.Attr(r, c), attr) << "row " << r << ", column " << c;
  }
  EXPECT_EQ(first.Text(7, 3, 6), "Hello ");
  EXPECT_EQ(first.Fg(7, 3), gColors.FieldText);
  EXPECT_EQ(first.Bg(7, 3), gColors.FieldBackground);
  EXPECT_EQ(first.row, 7);
  EXPECT_EQ(first.col, 3);
  EXPECT_TRUE(first.cursorVisible);
  const Snapshot& last = term.Waits().back();
  // The two blanks cover the end of "Overtype", which is two letters longer. The insert mode is
  // also told apart by its bright attribute.
  EXPECT_EQ(last.Text(6, 3, 8), "Insert  ");
  EXPECT_EQ(last.Attr(6, 3), bright);
  EXPECT_EQ(last.Text(6, 72, 7), " Col  2");
  // Text column n sits at screen column n + 2, so column 2 is screen column 4.
  EXPECT_EQ(last.col, 4);
}

TEST_F(LineEditorTest, OnlyTheHeaderEditorOffersTheDefaultHeader) {
  for (EditLineMode mode : {EditLineMode::PlainText, EditLineMode::Header}) {
    SCOPED_TRACE(static_cast<int>(mode));
    term = ScriptedTerminal();
    std::string text = "abc";
    EXPECT_FALSE(RunScript([&] { EditLine(7, text, mode); }));
    const Snapshot& s = term.Waits().back();
    EXPECT_TRUE(s.Shows("<Esc=WITHDRAW>"));
    // Comparing with the mode checks both ways: the header editor shows the line and the plain
    // text editor does not.
    EXPECT_EQ(s.Shows("<Alt-D> Default header."), mode == EditLineMode::Header);
  }
}

TEST_F(LineEditorTest, TheCursorStopsAtTheLastColumnWithAChirp) {
  std::string text(75, 'a');
  // The first Enter ends the editing and brings the question; the second accepts its default, Y.
  term.Press(keys::End).Type("bc").Press(keys::Right).Press(keys::Enter, 2);
  // Taken before the run, so that only tones made by the editor are counted.
  const std::size_t before = term.Tones().size();
  EXPECT_TRUE(RunScript([&] { EditLine(7, text, EditLineMode::PlainText); }));
  EXPECT_EQ(text, std::string(75, 'a') + "c");  // b appended as the 76th, c then overtypes it
  // One chirp for passing column 76, one before the question.
  EXPECT_EQ(term.Tones().size() - before, 2u);
  const Snapshot& asked = term.Waits().back();
  EXPECT_EQ(asked.Text(25, 26, 30), " Keep this revision? (Y/n): Y ");
  EXPECT_EQ(asked.row, 25);
  // The prompt starts at column 26 and its answer is the 29th character: 26 + 28 = 54.
  EXPECT_EQ(asked.col, 54);  // on the "Y"
  EXPECT_EQ(asked.Text(6, 72, 7), " Col  1");  // Enter brought the cursor to the start first
}

}  // namespace
}  // namespace wexa::test

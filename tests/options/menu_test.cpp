/*
 * Checks the menu's key loop apart from what its items do, then its picture. Items come from a
 * built-in file and are handed to RunMenuKeys in a MenuKeys, together with the rows they occupy
 * and a Perform callback. The first test records the rows Perform receives and counts the chirps;
 * the second compares the screens shown at two successive key waits.
 */
#include "options/menu.h"

#include "options_fixture.h"

namespace wexa::test {
namespace {

using MenuTest = OptionsTest;

TEST_F(MenuTest, KeysMoveWrapAndSelectByHotLetter) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // then Esc
    std::vector<int> performed;
    std::size_t chirps;
    bool caught = false;  // Ctrl+Ins after the keys
  };
  using namespace keys;
  // Eight items stand on rows 14-21, and the bar starts on 14. Performed values are screen rows,
  // not item indexes: Down then Enter gives 15, and Up wraps to 21. A hot letter moves the bar as
  // well as acting, so "O" then Enter performs row 20 twice. Keys without a meaning here chirp and
  // leave the bar alone.
  const Case cases[] = {
      {"down", {Down, Enter}, {15}, 0},
      {"up wraps to the last", {Up, Enter}, {21}, 0},
      {"down wraps to the first", {End, Down, Enter}, {14}, 0},
      {"home", {Down, Down, Home, Enter}, {14}, 0},
      {"pgdn to the last, then the first", {PgDn, Enter, PgDn, Enter}, {21, 14}, 0},
      {"pgup from the first to the last, then the first", {PgUp, Enter, PgUp, Enter}, {21, 14}, 0},
      {"left and right change nothing", {Right, Left, Enter}, {14}, 0},
      {"lower-case hot letter acts at once", {"d"}, {17}, 0},
      {"hot letter, then Enter on the same row", {"O", Enter}, {20, 20}, 0},
      {"no hot letter", {"x", Enter}, {14}, 1},
      {"a caught key", {}, {}, 1, true},
      {"other extended keys", {Ins, Del}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new terminal for each case empties the list of tones, so the chirps counted below belong
    // to this case alone. It must come before the keys, which would be lost with the old script.
    term = ScriptedTerminal();
    AttachTerminal(&term);
    for (const auto& k : c.keys) term.Press(k);
    if (c.caught) term.PressCaught(kCaughtCtrlIns);
    term.Press(Esc);
    const auto items = ReadMenuItems(BuiltinFile::OptionsMenu);
    ASSERT_EQ(items.size(), 8u);
    std::vector<int> performed;
    MenuKeys menu;
    menu.First = 14;
    menu.Last = 21;
    menu.Column = 28;
    menu.Items = &items;
    menu.Perform = [&performed](int row) {
      performed.push_back(row);
      // Returning false keeps the menu running, so the keys that follow are still read.
      return false;
    };
    ASSERT_TRUE(RunScript([&menu] { RunMenuKeys(menu); }));
    EXPECT_EQ(performed, c.performed);
    EXPECT_EQ(term.Tones().size(), c.chirps);
  }
}

TEST_F(MenuTest, FrameItemsAndTheSelectionBar) {
  const auto items = ReadMenuItems(BuiltinFile::OtherOptionsMenu);
  ASSERT_EQ(items.size(), 5u);
  // 26 characters fill columns 28-53, exactly the space between the single frame's sides at 27 and
  // 54.
  for (const auto& item : items) EXPECT_EQ(item.Text.size(), 26u);
  EXPECT_EQ(items[3].Text, " Flex/3-place % rounding. ");
  EXPECT_EQ(items[3].Hot, 'F');
  DrawMenu(15, 19, 28, items);
  term.Press(keys::Down).Press(keys::Esc);
  // Down and Esc make two waits: at(0) is the menu before Down and at(1) the menu after it.
  MenuKeys menu{15, 19, 28, &items, [](int) { return false; }, {}, {}};
  RunScript([&menu] { RunMenuKeys(menu); });

  const Snapshot& first = term.Waits().at(0);
  // Double frame rows 12-21, columns 25-56; single frame rows 14-20, columns 27-54.
  EXPECT_TRUE(SameScreen(R"(











                        ╔══════════════════════════════╗
                        ║         OPTIONS MENU         ║
                        ║ ┌──────────────────────────┐ ║
                        ║ ┼ Alert chirp off/on.      ┼ ║
                        ║ │ Color or Monochrome mode.│ ║
                        ║ │ Background color.        │ ║
                        ║ │ Flex/3-place % rounding. │ ║
                        ║ │ Return.                  │ ║
                        ║ └──────────────────────────┘ ║
                        ╚══════════════════════════════╝
)",
                         first));
  // The bar on the first row, the others bright with their hot letter highlighted.
  EXPECT_TRUE(SameColours(R"(











                        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
                        bbbbbbbbbbhhhhhhhhhhhhbbbbbbbbbb
                        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
                        bbeeeeeeeeeeeeeeeeeeeeeeeeeeeebb
                        bbbbhbbbbbbbbbbbbbbbbbbbbbbbbbbb
                        bbbbhbbbbbbbbbbbbbbbbbbbbbbbbbbb
                        bbbbhbbbbbbbbbbbbbbbbbbbbbbbbbbb
                        bbbbhbbbbbbbbbbbbbbbbbbbbbbbbbbb
                        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
                        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
)",
                          first,
                          {{' ', 0},
                           {'b', gColors.Bright + 16 * gColors.Background},
                           {'h', gColors.Highlight + 16 * gColors.Background},
                           {'e', gColors.FieldText + 16 * gColors.FieldBackground}}));
  EXPECT_FALSE(first.cursorVisible);

  const Snapshot& second = term.Waits().at(1);
  // Only the bar's old and new rows change, and the message row, cleared at each key.
  EXPECT_TRUE(SameScreen(first, second, {15, 16, kLowerMessageRow}));
  EXPECT_EQ(second.Trimmed(kLowerMessageRow), "");
  // The row the bar left must get back its │ ends, its bright text and its highlighted hot letter,
  // which stands in column 29 after the leading blank.
  EXPECT_EQ(second.Text(15, 27, 28), "│ Alert chirp off/on.      │");
  EXPECT_EQ(second.Fg(15, 29), gColors.Highlight);
  EXPECT_EQ(second.Attr(15, 30), gColors.Bright + 16 * gColors.Background);
  EXPECT_EQ(second.Text(16, 27, 28), "┼ Color or Monochrome mode.┼");
}

}  // namespace
}  // namespace wexa::test

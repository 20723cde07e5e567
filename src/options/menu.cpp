/*
 * A menu is drawn as two nested frames around fixed-width items, and one loop turns keys into a
 * current row. The loop shows the bar, reads a key, moves or performs, then repaints the row it
 * left. What an item does comes from the caller's Perform, whose result decides whether the loop
 * ends. Items must hold one entry for each row from First to Last, since rows index it directly.
 */
#include "options/menu.h"


#include "console/console.h"
#include "console/key_codes.h"
#include "console/widgets.h"
#include "core/ascii.h"
#include "core/builtin.h"
#include "core/glyphs.h"

namespace wexa {

namespace {

constexpr char kBarSide = kBoxCross;      // the selection bar's ends
constexpr char kItemSide = kBoxVertical;  // the inner frame's sides

const MenuItem& ItemAt(const MenuKeys& menu, int row) {
  return (*menu.Items)[static_cast<std::size_t>(row - menu.First)];
}

// The bar starts one column left of the text and covers the inner frame's sides, which RepaintRow
// puts back.
void ShowBar(const MenuKeys& menu, int row) {
  Locate(row, menu.Column - 1, 0);
  SetColor(gColors.FieldText, gColors.FieldBackground);
  PrintText(kBarSide + ItemAt(menu, row).Text + kBarSide);
}

void RepaintRow(const MenuKeys& menu, int row) {
  Locate(row, menu.Column - 1);
  SetColor(gColors.Bright, gColors.Background);
  PrintText(kItemSide + ItemAt(menu, row).Text + kItemSide);
  // The hot letter then stays in the Bright colour the whole row was just printed in.
  if (menu.KeepsHotColour && menu.KeepsHotColour(row)) return;
  Locate(row, menu.Column + 1);
  SetColor(gColors.Highlight);
  PrintText(std::string(1, ItemAt(menu, row).Hot));
}

// The row an extended key moves to; false when the key means nothing here.
bool MoveByKey(const MenuKeys& menu, int code, int& current) {
  // Down and Up may step one row past an end, and RunMenuKeys wraps that. Left and Right count as
  // accepted without moving, so they do not chirp.
  switch (code) {
    case kScanDown: ++current; return true;
    case kScanUp: --current; return true;
    case kScanHome: current = menu.First; return true;
    case kScanEnd: current = menu.Last; return true;
    case kScanPgDn: current = current == menu.Last ? menu.First : menu.Last; return true;
    case kScanPgUp: current = current == menu.First ? menu.Last : menu.First; return true;
    case kScanLeft:
    case kScanRight: return true;
    default: return false;
  }
}

// The row whose hot letter the key is, or 0.
int HotRow(const MenuKeys& menu, const std::string& text) {
  // Row 0 can mean "none" because menu rows start below the top of the screen. If two items share
  // a letter, the upper one wins.
  const char letter = AsciiUpper(text[0]);
  for (int row = menu.First; row <= menu.Last; ++row) {
    if (ItemAt(menu, row).Hot == letter) return row;
  }
  return 0;
}

}  // namespace

std::vector<MenuItem> ReadMenuItems(BuiltinFile list) {
  std::vector<MenuItem> items;
  for (std::string text : BuiltinList(list)) {
    // Padding first makes text[1] exist even for an empty line; longer lines are cut.
    text.resize(kMenuItemWidth, ' ');
    items.push_back({text, text[1]});
  }
  return items;
}

void DrawMenu(int first, int last, int column, const std::vector<MenuItem>& items) {
  Locate(kKeep, kKeep, 0);
  SetColor(gColors.Bright, gColors.Background);
  // With first 14 and column 28 the outer frame starts on row 11, the title is on row 12 and the
  // inner frame on row 13. Items fill columns 28 to 53, between the frame's sides at 27 and 54.
  DrawBox(first - 3, column - 3, last + 2, column + 28, BoxStyle::FilledDouble);
  DrawBox(first - 1, column - 1, last + 1, column + 26, BoxStyle::Single);
  for (int row = first; row <= last; ++row) {
    Locate(row, column);
    PrintText(items[static_cast<std::size_t>(row - first)].Text);
  }
  SetColor(gColors.Highlight);
  Locate(first - 2, column + 7);
  PrintText("OPTIONS MENU");
  for (int row = first; row <= last; ++row) {
    Locate(row, column + 1);
    PrintText(std::string(1, items[static_cast<std::size_t>(row - first)].Hot));
  }
}

void RunMenuKeys(const MenuKeys& menu) {
  int current = menu.First;
  // A hot letter takes two turns: the first moves to its row and repaints the old one, the second
  // runs as an Enter without reading a key.
  bool pending = false;
  for (;;) {
    KeyPress key{KeyKind::Ordinary, "\r", kCodeEnter};
    if (!pending) {
      ShowBar(menu, current);
      key = GetKey();
    }
    pending = false;
    // A message that an item left on this row stays until the next key, then goes here.
    ClearRow(kLowerMessageRow);
    const int previous = current;
    bool leave = false;
    bool accepted = true;
    if (key.kind == KeyKind::Extended) {
      accepted = MoveByKey(menu, key.code, current);
    } else if (key.kind != KeyKind::Ordinary || key.code == kCodeEsc) {
      leave = true;  // without a keyboard the menu ends as on Esc
    } else if (key.code == kCodeEnter) {
      leave = menu.Perform(current);
    } else if (const int row = HotRow(menu, key.text)) {
      current = row;
      pending = true;
    } else {
      accepted = false;
    }
    // Stepping down from the last row gives Last + 1 and lands on First; stepping up from the
    // first lands on Last.
    if (current < menu.First) current = menu.Last;
    if (current > menu.Last) current = menu.First;
    if (leave) return;
    // This comes after Perform, so the row takes any colours the item has just changed.
    RepaintRow(menu, previous);
    if (!accepted) {
      Chirp();
    } else if (menu.AfterAccepted) {
      menu.AfterAccepted();
    }
  }
}

}  // namespace wexa

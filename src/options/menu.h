#pragma once
// The options menus' frame and the key loop both menus share.
#include <functional>
#include <string>
#include <vector>

#include "core/builtin.h"

namespace wexa {

inline constexpr int kMenuItemWidth = 26;

struct MenuItem {
  std::string Text;  // kMenuItemWidth characters
  char Hot = ' ';    // the first letter after the leading space
};

// The items of a built-in menu list, padded to the item width.
std::vector<MenuItem> ReadMenuItems(BuiltinFile list);

// A menu box at `column` with items[0] on row `first` ... items[last - first] on `last`.
void DrawMenu(int first, int last, int column, const std::vector<MenuItem>& items);

struct MenuKeys {
  int First = 0;
  int Last = 0;
  int Column = 0;
  const std::vector<MenuItem>* Items = nullptr;
  // Performs the item on `row`; true when the menu is to be left.
  std::function<bool(int row)> Perform;
  // After every accepted key that does not leave the menu.
  std::function<void()> AfterAccepted;
  // A row whose hot letter keeps the colour it has when the row is repainted.
  std::function<bool(int row)> KeepsHotColour;
};

// Runs the menu's keys until Esc or an item leaves it.
void RunMenuKeys(const MenuKeys& menu);

}  // namespace wexa

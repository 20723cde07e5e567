#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "options/menu.h"
#include "persist/option_byte.h"

namespace wexa {

// A setting of the second menu. The settings stand on consecutive rows from
// the menu's first, with their items (data/other_options_menu.txt) in the
// same order and " Return." after them; the STATUS box shows a line for each,
// in the same order again.
struct DisplaySetting {
  int row;
  OptionBit bit;               // None for the background, kept beside the byte
  std::string_view whenSet;    // its STATUS line while its bit is set
  std::string_view whenClear;  // and while it is clear; the background's names its colour
  // Its dialog, then what the menu does after it.
  void (*item)(const std::vector<MenuItem>& items);
  bool rebuildsMainScreen;       // a change rebuilds the main screen once the menu is left
  std::string_view monoRefusal;  // the item is refused in monochrome mode with this line
};
std::span<const DisplaySetting> DisplaySettings();

// The first options menu (hot key O): until Return, Esc, or a change that
// rebuilds the main screen.
void OptionsMenu();
// The second menu, of the display and sound options.
void OtherOptionsMenu();

// The options' state and every layer's below it.
void ResetOptionsState();

}  // namespace wexa

#pragma once
// Up to four saved screens with their cursors.
#include <array>
#include <cstdint>

#include "console/terminal.h"

namespace wexa {

struct SavedCursor {
  int Row = 1;
  int Column = 1;
  int AttributeOffset = 1;
  int Attribute = 0;
};

struct ScreenStackState {
  int StackDepth = 0;
  std::array<std::array<std::uint8_t, kScreenBytes>, 4> SavedScreens{};
  std::array<SavedCursor, 4> KeepLocn{};
};
extern ScreenStackState gScreenStack;

enum class ScreenCommand {
  Save,         // push the screen and its cursor
  Restore,      // pop the top screen and show it
  BoilerPlate,  // show the top screen again, keeping it
  Forget,       // pop the top screen; only its cursor comes back
  RePaint,      // recolour the live screen to Background from the top screen
};
void ScreenStack(ScreenCommand command);

}  // namespace wexa

#pragma once
// Up to four saved screens with their cursors.
#include <array>
#include <cstdint>
#include <string_view>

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

// Command words: "Save", "Restore", "BoilerPlate", "Forget", "RePaint" (any case).
void ScreenStack(std::string_view command);

}  // namespace wexa

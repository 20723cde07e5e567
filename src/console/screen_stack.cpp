#include "console/screen_stack.h"

#include <algorithm>

#include "console/console.h"

namespace wexa {

ScreenStackState gScreenStack;

namespace {

constexpr int kSlots = 4;

// The slot on top of the stack (slot 0 when the stack is empty).
int TopSlot() { return std::max(gScreenStack.StackDepth - 1, 0); }

void Save() {
  // A fifth SAVE while four screens are held replaces the top one, so the
  // next RESTORE still shows the screen saved last.
  const int slot = std::min(gScreenStack.StackDepth, kSlots - 1);
  SavedCursor& keep = gScreenStack.KeepLocn[slot];
  keep.Row = CursorRow();
  keep.Column = CursorColumn();
  // The attribute byte follows the character: row 2, column 3 gives 160 + 4 + 1 = 165.
  keep.AttributeOffset = CellOffset(keep.Row, keep.Column) + 1;
  keep.Attribute = PeekScreen(keep.AttributeOffset);
  gScreenStack.SavedScreens[slot] = gConsole.ScreenBuffer;
  if (gScreenStack.StackDepth < kSlots) ++gScreenStack.StackDepth;
}

void Pop() {
  if (gScreenStack.StackDepth > 0) --gScreenStack.StackDepth;
}

void Restore() {
  // Popping first turns the depth into the slot to read: depth 3 becomes 2, the third slot. At
  // depth 0 slot 0 is read.
  Pop();
  const int slot = gScreenStack.StackDepth;
  const SavedCursor& keep = gScreenStack.KeepLocn[slot];
  gConsole.ScreenBuffer = gScreenStack.SavedScreens[slot];
  // Repaint renews this attribute but not the saved image, so it has to be poked after the image
  // is copied back.
  PokeScreen(keep.AttributeOffset, static_cast<std::uint8_t>(keep.Attribute));
  Locate(keep.Row, keep.Column, 1);
}

void BoilerPlate() {
  const int depth = gScreenStack.StackDepth;
  Restore();
  gScreenStack.StackDepth = depth;
}

void Forget() {
  Pop();
  const SavedCursor& keep = gScreenStack.KeepLocn[gScreenStack.StackDepth];
  PokeScreen(keep.AttributeOffset, static_cast<std::uint8_t>(keep.Attribute));
  Locate(keep.Row, keep.Column);
}

void Repaint() {
  SetColors();
  const int base = gColors.Background * 16;
  const int slot = TopSlot();
  const auto& image = gScreenStack.SavedScreens[slot];
  for (int k = 1; k < kScreenBytes; k += 2) {
    const int oldBackground = image[k] / 16;
    const int oldForeground = image[k] % 16;
    if (oldBackground >= kLightGrey) continue;  // light grey or blinking cells keep their colours
    const int foreground = IsNormalText(oldForeground) ? gColors.NormalText : oldForeground;
    PokeScreen(k, static_cast<std::uint8_t>(base + foreground));
  }
  SavedCursor& keep = gScreenStack.KeepLocn[slot];
  keep.Attribute = PeekScreen(keep.AttributeOffset);
}

}  // namespace

void ScreenStack(ScreenCommand command) {
  switch (command) {
    case ScreenCommand::Save: return Save();
    case ScreenCommand::Restore: return Restore();
    case ScreenCommand::BoilerPlate: return BoilerPlate();
    case ScreenCommand::Forget: return Forget();
    case ScreenCommand::RePaint: return Repaint();
  }
}

}  // namespace wexa

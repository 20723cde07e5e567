#pragma once

namespace wexa {

// The first options menu (hot key O): until Return, Esc, or a change that
// rebuilds the main screen.
void OptionsMenu();
// The second menu, of the display and sound options.
void OtherOptionsMenu();

// The options' state and every layer's below it.
void ResetOptionsState();

}  // namespace wexa

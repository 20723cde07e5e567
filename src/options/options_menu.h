#pragma once

namespace wexa {

// The first options menu (hot key O).
void OptionsMenu();

// The options' state and every layer's below it.
void ResetOptionsState();

}  // namespace wexa

#pragma once

namespace wexa {

// The first options menu (hot key O).
void OptionsMenu();

}  // namespace wexa

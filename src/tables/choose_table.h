#pragma once

namespace wexa {

// The table formats and browser (hot key T).
void ChooseTable();

}  // namespace wexa

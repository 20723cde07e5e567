#pragma once

namespace wexa {

// The table formats and browser (hot key T).
void ChooseTable();

// This subsystem's state and every layer's below it.
void ResetTablesState();

}  // namespace wexa

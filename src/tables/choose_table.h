#pragma once
// The configuration screen of the six table formats (hot key T).

namespace wexa {

// Shows the formats, runs the chosen tables, and gives the caller's screen
// back on Esc.
void ChooseTable();

// The selection after an extended key (scan code); other keys keep it.
int MoveSelection(int selection, int code);

// This subsystem's state and every layer's below it.
void ResetTablesState();

}  // namespace wexa

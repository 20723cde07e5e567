#pragma once

namespace wexa {

// The boxes of the first drawing that the first accepted year clears.
struct CycleState {
  bool StatusBoxCleared = false;  // once per run
  bool MonoBoxCleared = false;    // once per drawing of the main screen
};
extern CycleState gCycle;

void InteractiveCycle();

}  // namespace wexa

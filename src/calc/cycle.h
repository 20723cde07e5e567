#pragma once

namespace wexa {

struct CycleState {
  bool StatusBoxCleared = false;
};
extern CycleState gCycle;

void InteractiveCycle();

}  // namespace wexa

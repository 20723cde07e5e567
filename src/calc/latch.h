#pragma once
// Latch mode: arrow keys step the active field and the results follow.

namespace wexa {

struct LatchState {
  bool Latched = false;
  bool EditingBaseYear = false;
  bool EditingAmount = false;
  bool RelatchPending = false;
};
extern LatchState gLatch;

void ToggleLatch();

// Runs a hot-key screen with latch mode off for its duration.
void RunUnlatched(void (*hotKey)());

}  // namespace wexa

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

// Enter accepting a field: a latched field unlatches, to latch again at the
// next field.
void AcceptWithRelatch();

}  // namespace wexa

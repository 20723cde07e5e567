#pragma once
// Latch mode: arrow keys step the active field and the results follow.

namespace wexa {

struct KeyPress;

// The character of an ordinary key, letters in upper case; 0 for any other.
char FieldKeyChar(const KeyPress& key);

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

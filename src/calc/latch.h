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

// The hot keys both entry fields take alike (key as FieldKeyChar gives it):
// O opens the options with latch mode off meanwhile (it stays off when they
// ask for a redraw); P and T the printout and the tables while the hot keys
// are enabled, a chirp otherwise; L toggles latch mode, U switches it off;
// Esc switches it off and asks to quit. False for any other key.
bool FieldHotKey(char key);
// Enter accepting a field: a latched field unlatches, to latch again at the
// next field.
void AcceptWithRelatch();

}  // namespace wexa

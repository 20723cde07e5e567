#pragma once
// Latch mode: arrow keys step the active field and the results follow.

namespace wexa {

struct KeyPress;

// Scan codes of the extended keys the entry fields act on.
inline constexpr int kScanHome = 71;
inline constexpr int kScanUp = 72;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanDel = 83;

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

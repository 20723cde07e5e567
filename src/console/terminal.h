#pragma once
// The host terminal as the console model sees it. Two implementations: the
// ncurses one for the real program and the scripted one for tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wexa {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr int kScreenBytes = kScreenRows * kScreenCols * 2;  // 4000

// Where the character of the cell at (row, col) stands in the screen image;
// its attribute byte follows it.
constexpr int CellOffset(int row, int col) { return (row - 1) * kScreenCols * 2 + (col - 1) * 2; }

// Caught key codes (Ctrl+Ins, Ctrl+Del).
inline constexpr int kCaughtCtrlIns = 146;
inline constexpr int kCaughtCtrlDel = 147;

// Seconds since local midnight by the machine's clock.
double LocalSecondsSinceMidnight();

// The process that a RunOutside call has started and waits for (0: none).
// A signal that ends the program hangs it up and takes the terminal back
// from it, so the terminal is not left to a process nobody waits for.
void SetOutsideProcess(int pid);
int OutsideProcess();  // async-signal-safe

struct RawKey {
  // One character (an ordinary key, code page 437) or "\0" + scan code (an
  // extended key).
  std::string text;
  // 146 or 147 when the key is Ctrl+Ins or Ctrl+Del, which GetKey catches.
  int caught = 0;
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the model's screen image (4000 bytes, character then attribute of
  // each cell, row after row) and cursor (1-based). Only what changed since
  // the last call needs to be sent.
  virtual void Present(const std::uint8_t* screen, int row, int col, bool cursorVisible) = 0;

  // A keystroke that has already arrived, without waiting.
  virtual std::optional<RawKey> PollKey() = 0;

  // Sleeps until a keystroke may have arrived, or at most `seconds` when it
  // is not negative. Never busy-waits.
  virtual void WaitForKey(double seconds) = 0;

  // Seconds since local midnight.
  virtual double Now() = 0;

  // Sleeps for `seconds` of Now()'s clock.
  virtual void Sleep(double seconds) = 0;

  // Sounds the alert tone: the bell, then its duration.
  virtual void Tone(double hertz, double seconds) = 0;

  // False on a terminal without colours (monochrome hardware).
  virtual bool HasColors() = 0;

  // Runs `run` (e.g. a command interpreter) with the terminal in the state
  // other programs expect, on the screen as last presented with the cursor
  // shown at its place; takes the terminal over again afterwards and draws
  // the screen anew. Ctrl+C and Ctrl+\ do not end the system meanwhile.
  virtual int RunOutside(const std::function<int()>& run) { return run(); }
};

}  // namespace wexa

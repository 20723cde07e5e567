#pragma once
// The console: 25 x 80 cells of code page 437 characters and attribute bytes,
// the primitives every screen draws with, keys, the chirp and timed waits;
// the colour scheme they draw in comes from core/colors.h.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "core/colors.h"
#include "core/picture.h"

namespace wexa {

inline constexpr int kKeep = -1;  // an omitted argument of Locate / SetColor

struct ConsoleState {
  std::array<std::uint8_t, kScreenBytes> ScreenBuffer{};
  int Row = 1;
  int Column = 1;
  bool CursorVisible = true;
  int Foreground = kPlainText;
  int BackgroundColor = kPlainBackground;
  int TrappedKey = 0;
  float TimerDeadline = 0;
  float TimerSeconds = 0;  // the length of the running HoldTimer
  bool TimerArmed = false;
  bool CatchArmed = false;
  Terminal* Host = nullptr;
};
extern ConsoleState gConsole;

// The terminal the console draws on and reads from (not owned).
void AttachTerminal(Terminal* terminal);
// Sends the current screen to the terminal. Every wait (for a key, a pause,
// a tone) does this first; nothing else needs to.
void Refresh();

// Primitives.
void Locate(int row = kKeep, int col = kKeep, int visible = kKeep);
void SetColor(int foreground = kKeep, int background = kKeep);
inline void SetColor(ColorPair colors) { SetColor(colors.Foreground, colors.Background); }
void ClearScreen();
void PrintText(std::string_view text);
void PrintLine(std::string_view text);
void PrintUsing(std::string_view picture, const std::vector<PictureItem>& items);
int CursorRow();
int CursorColumn();
int CharAt(int row, int col);
std::uint8_t PeekScreen(int offset);
void PokeScreen(int offset, std::uint8_t value);
std::string ReadKey();
float ClockSeconds();
void PlayTone(std::string_view tone);

// Toolkit.
enum class KeyKind {
  None = 0,      // no terminal attached
  Ordinary = 1,  // a character
  Extended = 2,  // an extended key's scan code, or a caught key
};

struct KeyPress {
  KeyKind kind = KeyKind::None;
  std::string text;  // "", one character, or "\0" + scan code
  int code = 0;
};
// With no terminal attached there is no key: kind 0, text "", code 0.
KeyPress GetKey();
void Chirp();
void ForcedChirp();
void Pause(float seconds);
enum class HoldTimerMode {
  Finish = 0,  // waits for the deadline of the last start
  Start = 1,
  Cancel = 2,  // drops the deadline without waiting
};
void HoldTimer(float seconds, HoldTimerMode mode);
// A HoldTimer started and not yet finished or cancelled.
bool HoldTimerRunning();
void SetColors();
void DetectMonochrome();
// Whether the display has a graphics mode; without one it is monochrome.
bool ProbeGraphics();
// The display set-up at start-up: DetectMonochrome, ProbeGraphics, the
// colour scheme and SavedBackground.
void DisplaySetup();

// "$" and the non-space characters shown from the cursor rightwards over the
// picture's width (the compact form of an amount on screen).
std::string DollarText(std::string_view picture);

// The console's state and every layer's below it back to their start-up
// values; the terminal is detached.
void ResetConsoleState();

}  // namespace wexa

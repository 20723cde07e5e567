#include "console/console.h"
#include "core/glyphs.h"
#include "core/ascii.h"
#include "core/state.h"
#include "console/widgets.h"
#include "console/screen_stack.h"
#include "console/layer_reset.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>

namespace wexa {

ConsoleState gConsole;

namespace {

// The clock wraps at midnight; the waits take this as the length of a day.
constexpr float kDayLength = 86399.9f;
// The shortest sleep of a wait, so that every pass of a wait loop moves the
// clock on even where single precision hides the last fraction.
constexpr double kMinSleep = 0.001;
// A target further ahead than the wait's own length (plus this margin) lies
// behind us: the clock passed midnight while we slept.
constexpr float kWaitMargin = 1.0f;

std::uint8_t CurrentAttribute() {
  const int fg = gConsole.Foreground;
  const int blink = (fg & 16) ? 128 : 0;
  return static_cast<std::uint8_t>((fg & 15) + 16 * (gConsole.BackgroundColor & 7) + blink);
}

void PutChar(std::uint8_t ch) {
  auto& screen = gConsole.ScreenBuffer;
  const int at = CellOffset(gConsole.Row, gConsole.Column);
  screen[at] = ch;
  screen[at + 1] = CurrentAttribute();
  if (gConsole.Column < kScreenCols) {
    ++gConsole.Column;
  } else {
    gConsole.Column = 1;
    gConsole.Row = std::min(gConsole.Row + 1, kScreenRows);  // no scrolling
  }
}

void SleepFor(double seconds) {
  Refresh();
  gConsole.Host->Sleep(std::max(seconds, kMinSleep));
}

// Waits while the clock reads more than 1 s, i.e. until midnight has passed;
// `longest` bounds the wait so that a sleep overshooting past 1.0 cannot
// start a wait for the next midnight.
void WaitForMidnight(float longest) {
  if (!gConsole.Host) return;
  for (;;) {
    const float now = ClockSeconds();
    if (!(now > 1.0f) || 86400.0f - now > longest + kWaitMargin) return;
    SleepFor(86400.0 - gConsole.Host->Now() + kMinSleep);
  }
}

// Waits while the clock reads less than `target`; a target more than
// `longest` ahead has already passed (midnight went by), so no day-long wait.
void WaitUntil(float target, float longest) {
  if (!gConsole.Host) return;
  for (;;) {
    const float now = ClockSeconds();
    if (!(now < target) || target - now > longest + kWaitMargin) return;
    SleepFor(static_cast<double>(target) - gConsole.Host->Now());
  }
}

// The byte at offset 0 of the monochrome display memory: on a terminal
// without colours the screen is that memory; elsewhere there is none.
int MonoMemoryByte0() {
  if (gConsole.Host && !gConsole.Host->HasColors()) return gConsole.ScreenBuffer[0];
  return -1;
}

// Reads the number after a tone command letter; `fallback` when none.
int ToneNumber(std::string_view tone, std::size_t& i, int fallback) {
  if (i >= tone.size() || !std::isdigit(static_cast<unsigned char>(tone[i]))) return fallback;
  int n = 0;
  while (i < tone.size() && std::isdigit(static_cast<unsigned char>(tone[i]))) {
    n = std::min(n * 10 + (tone[i] - '0'), 9999);
    ++i;
  }
  return n;
}

// A note's sounding time: tempo in quarter notes a minute, length 1/L of a
// whole note, each dot adding half again.
double NoteSeconds(int tempo, int length, int dots) {
  double seconds = 240.0 / tempo / length;
  double extra = seconds;
  for (int d = 0; d < dots; ++d) {
    extra /= 2;
    seconds += extra;
  }
  return seconds;
}

// Note 1 is the lowest C; note 46 is the A of 440 Hz.
double NoteHertz(int note) { return 440.0 * std::pow(2.0, (note - 46) / 12.0); }

}  // namespace

double LocalSecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto sinceEpoch = now.time_since_epoch();
  const double fraction =
      std::chrono::duration<double>(sinceEpoch - std::chrono::floor<std::chrono::seconds>(sinceEpoch)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

namespace {
volatile std::sig_atomic_t gOutsideProcess = 0;  // plain data: a signal handler reads it
}  // namespace

void SetOutsideProcess(int pid) { gOutsideProcess = pid; }
int OutsideProcess() { return gOutsideProcess; }

void AttachTerminal(Terminal* terminal) { gConsole.Host = terminal; }

void Refresh() {
  if (gConsole.Host) {
    gConsole.Host->Present(gConsole.ScreenBuffer.data(), gConsole.Row, gConsole.Column, gConsole.CursorVisible);
  }
}

void Locate(int row, int col, int visible) {
  if (row != kKeep) gConsole.Row = std::clamp(row, 1, kScreenRows);
  if (col != kKeep) gConsole.Column = std::clamp(col, 1, kScreenCols);
  if (visible != kKeep) gConsole.CursorVisible = visible != 0;
}

void SetColor(int foreground, int background) {
  if (foreground != kKeep) gConsole.Foreground = foreground & 31;
  if (background != kKeep) gConsole.BackgroundColor = background & 7;
}

void ClearScreen() {
  const std::uint8_t attr = CurrentAttribute();
  for (int k = 0; k < kScreenBytes; k += 2) {
    gConsole.ScreenBuffer[k] = ' ';
    gConsole.ScreenBuffer[k + 1] = attr;
  }
  gConsole.Row = 1;
  gConsole.Column = 1;
}

void PrintText(std::string_view text) {
  for (char ch : text) PutChar(static_cast<std::uint8_t>(ch));
}

void PrintLine(std::string_view text) {
  PrintText(text);
  gConsole.Column = 1;
  gConsole.Row = std::min(gConsole.Row + 1, kScreenRows);
}

void PrintUsing(std::string_view picture, const std::vector<PictureItem>& items) {
  PrintText(FormatUsing(picture, items));
}

int CursorRow() { return gConsole.Row; }
int CursorColumn() { return gConsole.Column; }

int CharAt(int row, int col) {
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return ' ';
  return gConsole.ScreenBuffer[CellOffset(row, col)];
}

std::uint8_t PeekScreen(int offset) {
  if (offset < 0 || offset >= kScreenBytes) return 0;
  return gConsole.ScreenBuffer[offset];
}

void PokeScreen(int offset, std::uint8_t value) {
  if (offset < 0 || offset >= kScreenBytes) return;
  gConsole.ScreenBuffer[offset] = value;
}

std::string ReadKey() {
  if (!gConsole.Host) return "";
  std::optional<RawKey> key = gConsole.Host->PollKey();
  if (!key) return "";
  if (key->caught != 0 && gConsole.CatchArmed) {
    gConsole.TrappedKey = key->caught;
    return "";
  }
  return key->text;
}

float ClockSeconds() {
  return static_cast<float>(gConsole.Host ? gConsole.Host->Now() : LocalSecondsSinceMidnight());
}

void PlayTone(std::string_view tone) {
  if (!gConsole.Host) return;
  int tempo = 120;
  int length = 4;
  int octave = 4;
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
  std::size_t i = 0;
  while (i < tone.size()) {
    const char command = AsciiUpper(tone[i++]);
    int note = -1;  // -1 no note, 0 a rest
    int noteLength = length;
    if (command == 'T') {
      tempo = std::clamp(ToneNumber(tone, i, tempo), 32, 255);
    } else if (command == 'L') {
      length = std::clamp(ToneNumber(tone, i, length), 1, 64);
    } else if (command == 'O') {
      octave = std::clamp(ToneNumber(tone, i, octave), 0, 6);
    } else if (command == '>') {
      octave = std::min(octave + 1, 6);
    } else if (command == '<') {
      octave = std::max(octave - 1, 0);
    } else if (command == 'N') {
      note = std::clamp(ToneNumber(tone, i, 0), 0, 84);
    } else if (command == 'P' || command == 'R') {
      note = 0;
      noteLength = std::clamp(ToneNumber(tone, i, length), 1, 64);
    } else if (command >= 'A' && command <= 'G') {
      int semitone = kSemitone[command - 'A'];
      if (i < tone.size() && (tone[i] == '#' || tone[i] == '+')) {
        ++semitone;
        ++i;
      } else if (i < tone.size() && tone[i] == '-') {
        --semitone;
        ++i;
      }
      note = std::clamp(octave * 12 + semitone + 1, 1, 84);
      noteLength = std::clamp(ToneNumber(tone, i, length), 1, 64);
    }
    if (note < 0) continue;
    int dots = 0;
    while (i < tone.size() && tone[i] == '.') {
      ++dots;
      ++i;
    }
    const double seconds = NoteSeconds(tempo, noteLength, dots);
    if (note == 0) {
      SleepFor(seconds);
    } else {
      Refresh();
      gConsole.Host->Tone(NoteHertz(note), seconds);
    }
  }
}

KeyPress GetKey() {
  gConsole.TrappedKey = 0;
  // Keys typed before the call are never seen, caught ones included.
  if (gConsole.Host) {
    while (gConsole.Host->PollKey()) {
    }
  }
  KeyPress result;
  if (!gConsole.Host) return result;
  std::string text;
  {
    // Disarmed however the wait ends (a test's script may end it).
    struct Armed {
      Armed() { gConsole.CatchArmed = true; }
      ~Armed() { gConsole.CatchArmed = false; }
    } armed;
    for (;;) {
      text = ReadKey();
      if (!text.empty() || gConsole.TrappedKey != 0) break;
      Refresh();
      gConsole.Host->WaitForKey(-1);
    }
  }
  if (gConsole.TrappedKey != 0) {
    result.kind = KeyKind::Extended;
    result.code = gConsole.TrappedKey;
    return result;
  }
  result.kind = text.size() == 1 ? KeyKind::Ordinary : KeyKind::Extended;
  result.code = static_cast<std::uint8_t>(text.back());
  result.text = std::move(text);
  return result;
}

void Chirp() {
  if (gColors.ChirpOn) {
    ForcedChirp();
  } else {
    Pause(0.15f);
  }
}

void ForcedChirp() { PlayTone("T240 L48 N40"); }

void Pause(float seconds) {
  float t = ClockSeconds() + seconds;
  if (t > kDayLength) {
    t -= kDayLength;
    WaitForMidnight(seconds);
  }
  WaitUntil(t, seconds);
}

void HoldTimer(float seconds, HoldTimerMode mode) {
  gConsole.TimerArmed = false;
  if (mode == HoldTimerMode::Start) {
    gConsole.TimerSeconds = seconds;
    gConsole.TimerDeadline = ClockSeconds() + seconds;
    if (gConsole.TimerDeadline >= kDayLength) {
      gConsole.TimerDeadline -= kDayLength;
      WaitForMidnight(seconds);
    }
    gConsole.TimerArmed = true;
  } else if (mode == HoldTimerMode::Finish) {
    if (gConsole.TimerDeadline > 0) {
      WaitUntil(gConsole.TimerDeadline, gConsole.TimerSeconds);
      gConsole.TimerDeadline = 0;
    }
  } else {
    gConsole.TimerDeadline = 0;
  }
}

bool HoldTimerRunning() { return gConsole.TimerArmed; }

void SetColors() {
  const BackgroundColors colors = ColorsOnBackground(gColors.Background);
  gColors.NormalText = colors.NormalText;
  gColors.FieldText = colors.FieldText;
  gColors.FieldBackground = colors.FieldBackground;
}

void DetectMonochrome() {
  Locate(1, 1);
  PrintLine(std::string(1, kFullBlock));
  Locate(1, 1);
  if (MonoMemoryByte0() == static_cast<std::uint8_t>(kFullBlock)) gColors.HardwareMono = true;
  PrintLine(" ");
  if (MonoMemoryByte0() == static_cast<std::uint8_t>(kFullBlock)) gColors.HardwareMono = false;
}

bool ProbeGraphics() {
  // The graphics mode exists wherever the terminal shows colours.
  return !gConsole.Host || gConsole.Host->HasColors();
}

void DisplaySetup() {
  DetectMonochrome();
  const bool mono = gColors.HardwareMono || !ProbeGraphics();
  SetDisplayMode(mono);
  if (!mono) gColors.Background = kDefaultBackground;
  gColors.SavedBackground = gColors.Background;
  SetColors();
}

std::string DollarText(std::string_view picture) {
  const int row = CursorRow();
  const int col = CursorColumn();
  std::string out = "$";
  for (int c = col; c < col + static_cast<int>(picture.size()); ++c) {
    const int ch = CharAt(row, c);
    if (ch != ' ') out += static_cast<char>(ch);
  }
  return out;
}

void ClearConsoleState() {
  gConsole = {};
  gScreenStack = {};
  gKeyHelp = {};
  gOutsideProcess = 0;
}

void ResetConsoleState() { ClearConsoleAndBeneath(); }

}  // namespace wexa

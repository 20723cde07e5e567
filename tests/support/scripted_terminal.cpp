/*
 * Plays a prepared script of keys and steps to the console and records the screen at key waits.
 * Entries wait in one queue until a key wait, a sleep or a tone moves them to a second queue, the
 * only one polling reads. Time is simulated: sleeping moves a clock and blocks nothing. A wait
 * that finds both queues empty throws, and the script runner turns that into a false result.
 */
#include "support/scripted_terminal.h"

#include <gtest/gtest.h>

#include "console/console.h"

#include <cmath>

#include "core/cp437.h"

namespace wexa::test {

std::string Snapshot::Text(int r, int c, int len) const {
  std::string out;
  // Cut at the right edge: with 80 columns, 10 characters from column 76 give 5.
  for (int i = 0; i < len && c + i <= kScreenCols; ++i) {
    AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(Char(r, c + i))));
  }
  return out;
}

std::string Snapshot::Row(int r) const { return Text(r, 1, kScreenCols); }

std::string Snapshot::Trimmed(int r) const {
  std::string row = Row(r);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

int Snapshot::Char(int r, int c) const {
  if (r < 1 || r > kScreenRows || c < 1 || c > kScreenCols) return 0;
  return bytes[CellOffset(r, c)];
}

int Snapshot::Attr(int r, int c) const {
  if (r < 1 || r > kScreenRows || c < 1 || c > kScreenCols) return 0;
  return bytes[CellOffset(r, c) + 1];
}

bool Snapshot::Shows(std::string_view text) const {
  // Rows are searched one by one, so text that runs on into the next row is not found.
  for (int r = 1; r <= kScreenRows; ++r) {
    if (Row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

ScriptedTerminal& ScriptedTerminal::Type(std::string_view chars) {
  for (char ch : chars) script_.push_back({RawKey{std::string(1, ch), 0}, nullptr});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Press(const std::string& keyText) {
  script_.push_back({RawKey{keyText, 0}, nullptr});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Press(const std::string& keyText, int times) {
  for (int i = 0; i < times; ++i) Press(keyText);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::PressCaught(int code) {
  script_.push_back({CaughtKey(code), nullptr});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::TypeAhead(std::string_view chars) {
  // Goes straight to the waiting keys, ahead of the whole script; a wait that finds such a key
  // returns without recording a snapshot.
  for (char ch : chars) waiting_.push_back(RawKey{std::string(1, ch), 0});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::TypeAheadKey(const RawKey& key) {
  waiting_.push_back(key);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::TypeWhileBusy(std::string_view chars) {
  for (char ch : chars) script_.push_back({RawKey{std::string(1, ch), 0}, nullptr, true});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Then(std::function<void()> step) {
  script_.push_back({RawKey{}, std::move(step)});
  return *this;
}

void ScriptedTerminal::Present(const std::uint8_t* screen, int row, int col, bool cursorVisible) {
  std::copy(screen, screen + kScreenBytes, current_.bytes.begin());
  current_.row = row;
  current_.col = col;
  current_.cursorVisible = cursorVisible;
  current_.time = clock_;
}

std::optional<RawKey> ScriptedTerminal::PollKey() {
  if (waiting_.empty()) return std::nullopt;
  RawKey key = waiting_.front();
  waiting_.pop_front();
  return key;
}

void ScriptedTerminal::WaitForKey(double) {
  if (!waiting_.empty()) return;
  // The clock may have moved since the last Present.
  current_.time = clock_;
  waits_.push_back(current_);
  RunFrontEntries(true);
  if (!waiting_.empty()) return;  // a step typed ahead, or busy keys came now
  if (script_.empty()) throw ScriptEnded{};
  waiting_.push_back(script_.front().key);
  script_.pop_front();
}

// Stops at the first ordinary key. Steps run only at a key wait; busy keys are handed over during
// sleeps and tones too.
void ScriptedTerminal::RunFrontEntries(bool stepsToo) {
  while (!script_.empty()) {
    Entry& front = script_.front();
    if (front.busy) {
      waiting_.push_back(front.key);
      script_.pop_front();
    } else if (front.step && stepsToo) {
      // Taken off the script before it runs, so a step that itself sleeps or waits meets the next
      // entry, not itself again.
      auto step = std::move(front.step);
      script_.pop_front();
      step();
    } else {
      return;
    }
  }
}

void ScriptedTerminal::Sleep(double seconds) {
  // Comes before the check below, so even a sleep of 0 delivers busy keys.
  RunFrontEntries(false);
  if (seconds <= 0) return;
  // Wraps at midnight: 86399.5 plus 1 gives 0.5.
  clock_ = std::fmod(clock_ + seconds, 86400.0);
}

void ScriptedTerminal::Tone(double hertz, double seconds) {
  tones_.push_back({clock_, hertz, seconds});
  Sleep(seconds);  // hands over busy keys too
}

Snapshot ModelSnapshot() {
  Snapshot s;
  s.bytes = gConsole.ScreenBuffer;
  s.row = gConsole.Row;
  s.col = gConsole.Column;
  s.cursorVisible = gConsole.CursorVisible;
  return s;
}

// True when the body returned by itself, false when it wanted a key after the script's end.
bool RunScript(const std::function<void()>& body) {
  try {
    body();
  } catch (const ScriptEnded&) {
    return false;
  }
  // A key or a check the run never reached would pass unnoticed.
  if (auto* script = dynamic_cast<ScriptedTerminal*>(gConsole.Host); script && script->KeysLeft() > 0) {
    ADD_FAILURE() << "the run ended with " << script->KeysLeft() << " keys or checks of its script unused";
  }
  return true;
}

}  // namespace wexa::test

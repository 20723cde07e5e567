#pragma once
// A terminal for tests: keys come from a script, time from a virtual clock,
// and every screen the program waits on is kept for the test to read.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_codes.h"
#include "console/terminal.h"

namespace wexa::test {

// Thrown when the program waits for a key and the script has none left; the
// run ends there.
struct ScriptEnded {};

// Key texts as the console reads them.
namespace keys {
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Tab = "\t";
inline const std::string Backspace = "\b";
inline const std::string CtrlBackspace = "\x7f";
inline std::string Extended(int scan) { return std::string(1, '\0') + char(scan); }
inline const std::string ShiftTab = Extended(kScanShiftTab);
inline const std::string AltD = Extended(kScanAltD);
inline const std::string Home = Extended(kScanHome);
inline const std::string Up = Extended(kScanUp);
inline const std::string PgUp = Extended(kScanPgUp);
inline const std::string Left = Extended(kScanLeft);
inline const std::string Right = Extended(kScanRight);
inline const std::string End = Extended(kScanEnd);
inline const std::string Down = Extended(kScanDown);
inline const std::string PgDn = Extended(kScanPgDn);
inline const std::string Ins = Extended(kScanIns);
inline const std::string Del = Extended(kScanDel);
inline const std::string CtrlLeft = Extended(kScanCtrlLeft);
inline const std::string CtrlRight = Extended(kScanCtrlRight);
inline const std::string CtrlEnd = Extended(kScanCtrlEnd);
inline const std::string CtrlHome = Extended(kScanCtrlHome);
}  // namespace keys

struct Snapshot {
  std::array<std::uint8_t, kScreenBytes> bytes{};
  int row = 1;
  int col = 1;
  bool cursorVisible = false;
  double time = 0;

  // Row r (1-25) as UTF-8, all 80 columns.
  std::string Row(int r) const;
  // len cells from (r, c) as UTF-8.
  std::string Text(int r, int c, int len) const;
  // Row r with trailing blanks removed.
  std::string Trimmed(int r) const;
  int Char(int r, int c) const;
  int Attr(int r, int c) const;
  int Fg(int r, int c) const { return Attr(r, c) % 16; }
  int Bg(int r, int c) const { return (Attr(r, c) / 16) % 8; }
  // Whether any row contains the UTF-8 text.
  bool Shows(std::string_view text) const;
};

struct ToneRecord {
  double time;
  double hertz;
  double seconds;
};

class ScriptedTerminal : public Terminal {
 public:
  // Ordinary keys, one per character, each typed when the program next waits.
  ScriptedTerminal& Type(std::string_view chars);
  // One key by its text (see keys::).
  ScriptedTerminal& Press(const std::string& keyText);
  // A key repeated n times.
  ScriptedTerminal& Press(const std::string& keyText, int times);
  // Ctrl+Ins (146) or Ctrl+Del (147).
  ScriptedTerminal& PressCaught(int code);
  // Keys typed while the program is busy: they are waiting at once.
  ScriptedTerminal& TypeAhead(std::string_view chars);
  ScriptedTerminal& TypeAheadKey(const RawKey& key);
  // Ctrl+Ins (146) or Ctrl+Del (147) as the terminal delivers it.
  static RawKey CaughtKey(int code) { return RawKey{std::string(1, '\0') + char(code), code}; }
  // Keys typed at this point of the script while the program is busy: they
  // arrive at its next pause or tone (or, if it waits for a key first,
  // during that wait, where it sees them).
  ScriptedTerminal& TypeWhileBusy(std::string_view chars);
  // Runs a step of the test when the program waits for the next key: the
  // step sees the screen as it is then (Current()).
  ScriptedTerminal& Then(std::function<void()> step);

  void SetClock(double secondsSinceMidnight) { clock_ = secondsSinceMidnight; }
  double Clock() const { return clock_; }
  void SetHasColors(bool colors) { colors_ = colors; }

  // The screen at each wait for a key, in order (the last one is the wait
  // that found the script used up).
  const std::vector<Snapshot>& Waits() const { return waits_; }
  // The screen as last presented.
  const Snapshot& Current() const { return current_; }
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  std::size_t KeysLeft() const { return script_.size(); }

  // Terminal.
  void Present(const std::uint8_t* screen, int row, int col, bool cursorVisible) override;
  std::optional<RawKey> PollKey() override;
  void WaitForKey(double seconds) override;
  double Now() override { return clock_; }
  void Sleep(double seconds) override;
  void Tone(double hertz, double seconds) override;
  bool HasColors() override { return colors_; }

 private:
  struct Entry {
    RawKey key;
    std::function<void()> step;  // set for Then() entries
    bool busy = false;           // a TypeWhileBusy() key
  };
  // Runs the steps and hands over the busy keys at the front of the script.
  void RunFrontEntries(bool stepsToo);
  std::deque<Entry> script_;
  std::deque<RawKey> waiting_;
  std::vector<Snapshot> waits_;
  std::vector<ToneRecord> tones_;
  Snapshot current_;
  double clock_ = 36000;  // 10:00
  bool colors_ = true;
};

// The screen as the console's model holds it now.
Snapshot ModelSnapshot();

// Runs body (usually RunWexa or one procedure) until it returns or the script
// runs out; true when it returned by itself.
bool RunScript(const std::function<void()>& body);

}  // namespace wexa::test

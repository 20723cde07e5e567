#pragma once
// A terminal that types seeded random keystrokes as a real terminal sends
// them: bytes through the key decoder, with the occasional flood of one byte,
// paste of a megabyte, Ctrl+S / Ctrl+Q and broken UTF-8. It checks the
// screen model on every presentation and keeps what the checks found.
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/terminal.h"

namespace wexa::test {

// Thrown when the storm has typed all its keystrokes, or a check failed.
struct StormOver {};

class StormTerminal : public Terminal {
 public:
  StormTerminal(std::uint64_t seed, long keystrokes, std::size_t pasteBytes)
      : rng_(seed), keysLeft_(keystrokes), pasteBytes_(pasteBytes) {}

  // The first failed check, empty while all hold.
  const std::string& Fault() const { return fault_; }
  long KeysLeft() const { return keysLeft_; }
  // Whether, since the last call, the screen showed the quit question, and
  // then the closing lines.
  bool TakeQuitPathSeen();
  // The screens the storm has shown, by the names AllScreens lists.
  const std::set<std::string>& Reached() const { return reached_; }
  static const std::vector<std::string>& AllScreens();

  void Present(const std::uint8_t* screen, int row, int col, bool cursorVisible) override;
  std::optional<RawKey> PollKey() override { return decoder_.Next(clock_); }
  void WaitForKey(double seconds) override;
  double Now() override { return clock_; }
  void Sleep(double seconds) override;
  void Tone(double, double seconds) override { Sleep(seconds); }
  bool HasColors() override { return colors_; }
  // The command interpreter is not started: it comes back at once.
  int RunOutside(const std::function<int()>&) override {
    NoteScreen();
    return 1;
  }
  void SetHasColors(bool colors) { colors_ = colors; }

 private:
  void Check(bool ok, const std::string& what);
  // Records which screens the image at a key wait shows.
  void NoteScreen();
  // One burst of bytes, as the user or a paste sends them.
  std::string NextBurst();
  std::string RandomKey();
  std::string Paste(std::size_t bytes);
  int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }

  std::mt19937_64 rng_;
  long keysLeft_;
  std::size_t pasteBytes_;
  KeyDecoder decoder_;
  double clock_ = 36000;
  bool colors_ = true;
  bool quitAsked_ = false;
  bool closingShown_ = false;
  std::string fault_;
  std::set<std::string> reached_;
};

}  // namespace wexa::test

#pragma once
// A terminal that types seeded random keystrokes as a real terminal sends
// them: bytes through the key decoder, with the occasional flood of one byte,
// paste of a megabyte, Ctrl+S / Ctrl+Q and broken UTF-8. It checks the
// screen model on every presentation and keeps what the checks found.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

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

  void Present(const std::uint8_t* screen, int row, int col, bool cursorVisible) override;
  std::optional<RawKey> PollKey() override { return decoder_.Next(clock_); }
  void WaitForKey(double seconds) override;
  double Now() override { return clock_; }
  void Sleep(double seconds) override;
  void Tone(double, double seconds) override { Sleep(seconds); }
  bool HasColors() override { return colors_; }
  void SetHasColors(bool colors) { colors_ = colors; }

 private:
  void Check(bool ok, const std::string& what);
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
};

}  // namespace wexa::test

#pragma once
// What the fuzz targets share: a terminal whose keys come from the input and
// whose clock is virtual, a scratch working directory, and a fresh run.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace wexa::fuzz {

// Thrown when the program waits for a key and the input has none left.
struct KeysUsedUp {};

// Keys from a byte string: 0 followed by a byte is that extended key, any
// other byte an ordinary key. Every presented screen is checked: the cursor
// stays inside the 25 x 80 screen or the target aborts.
class FuzzTerminal : public Terminal {
 public:
  explicit FuzzTerminal(std::string_view keys) : keys_(keys) {}

  void Present(const std::uint8_t* screen, int row, int col, bool cursorVisible) override;
  std::optional<RawKey> PollKey() override;
  void WaitForKey(double seconds) override;
  double Now() override { return clock_; }
  void Sleep(double seconds) override;
  void Tone(double, double seconds) override { Sleep(seconds); }
  bool HasColors() override { return colors_; }
  void SetHasColors(bool colors) { colors_ = colors; }

 private:
  std::optional<RawKey> NextKey();
  std::string_view keys_;
  std::optional<RawKey> ready_;
  double clock_ = 36000;
  bool colors_ = true;
};

// Enters a scratch directory of this process's own (once) and empties it.
void FreshDirectory();
// Writes a file of the scratch directory.
void WriteScratchFile(const std::string& name, std::string_view bytes);
// Every subsystem back to start-up, the file paths built, `terminal` attached.
void FreshRun(Terminal& terminal);
// Runs body until it returns or the keys are used up.
template <typename Body>
void UntilKeysUsedUp(Body body) {
  try {
    body();
  } catch (const KeysUsedUp&) {
  }
}

}  // namespace wexa::fuzz

#pragma once
// Turns the bytes a terminal sends into keystrokes of the console's key table.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "console/terminal.h"

namespace wexa {

class KeyDecoder {
 public:
  // backspaceIsDel: the terminal sends 0x7F for Backspace (and 0x08 for
  // Ctrl+Backspace); otherwise 0x08 is Backspace and 0x7F Ctrl+Backspace.
  explicit KeyDecoder(bool backspaceIsDel = true) : backspaceIsDel_(backspaceIsDel) {}

  // Bytes as they arrive, with the time (seconds, any steady clock).
  void Feed(const std::uint8_t* bytes, std::size_t count, double now);
  void Feed(std::string_view bytes, double now);

  // The next complete keystroke; a lone Esc only once `escDelay` seconds have
  // passed without more bytes.
  std::optional<RawKey> Next(double now);

  // Seconds until a pending lone Esc becomes a keystroke; negative when none
  // is pending.
  double PendingDelay(double now) const;

  static constexpr double kEscDelay = 0.025;

 private:
  bool backspaceIsDel_;
  std::string pending_;
  double lastByteTime_ = 0;
};

}  // namespace wexa

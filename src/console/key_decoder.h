#pragma once
// Turns the bytes a terminal sends into keystrokes of the console's key table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

  // The next complete keystroke; a lone Esc only once `kEscDelay` seconds
  // have passed without more bytes. Escape sequences that are not keys of
  // the table are dropped whole.
  std::optional<RawKey> Next(double now);

  // Seconds until Next can give a keystroke from the bytes fed so far: 0 when
  // one is complete, the rest of the Esc delay while an Esc (or a sequence
  // it began) waits for more bytes, negative when nothing is pending.
  double PendingDelay(double now) const;

  // Drops every byte not yet decoded.
  void Clear() {
    pending_.clear();
    head_ = 0;
  }

  // Bytes moved to the front of the buffer so far. Compaction keeps them
  // fewer than the bytes decoded, so no byte costs more for those behind it.
  std::size_t MovedBytes() const { return moved_; }

  static constexpr double kEscDelay = 0.025;

 private:
  struct Parsed {
    enum Kind { kKey, kDrop, kIncomplete };
    Parsed(Kind k, std::size_t len = 0, RawKey keystroke = {})
        : kind(k), length(len), key(std::move(keystroke)) {}
    Kind kind;
    std::size_t length;
    RawKey key;
  };
  Parsed Parse(std::string_view bytes) const;
  Parsed ParseEscape(std::string_view bytes) const;
  Parsed EscapeEscape(std::string_view bytes) const;
  Parsed PlainByte(std::uint8_t byte) const;
  // An incomplete sequence whose Esc delay has run out.
  Parsed Expire(std::string_view bytes) const;

  // Drops the first length bytes not yet decoded, in constant time per byte.
  void Consume(std::size_t length);

  bool backspaceIsDel_;
  std::string pending_;
  std::size_t head_ = 0;  // pending_ before head_ is decoded already
  double lastByteTime_ = 0;
  std::size_t moved_ = 0;
};

}  // namespace wexa

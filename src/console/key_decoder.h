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

// The Esc delay ESCDELAY asks for, in milliseconds as terminal programs read
// it, in seconds, at most ten; KeyDecoder::kEscDelay when it is unset or no
// whole number of milliseconds.
double EscDelayOf(const char* escdelay);

class KeyDecoder {
 public:
  // backspaceIsDel: the terminal sends 0x7F for Backspace (and 0x08 for
  // Ctrl+Backspace); otherwise 0x08 is Backspace and 0x7F Ctrl+Backspace.
  // escDelay: the seconds the bytes of one key may lie apart.
  explicit KeyDecoder(bool backspaceIsDel = true, double escDelay = kEscDelay)
      : backspaceIsDel_(backspaceIsDel), escDelay_(escDelay) {}

  // Bytes as they arrive, with the time (seconds, any steady clock).
  void Feed(const std::uint8_t* bytes, std::size_t count, double now);
  void Feed(std::string_view bytes, double now);

  // The next complete keystroke; a lone Esc only once the Esc delay has
  // passed without more bytes. Whatever else a terminal sends (control
  // sequences, control strings, mouse reports, paste markers) is dropped
  // whole unless it is a key of the table.
  std::optional<RawKey> Next(double now);

  // Seconds until Next can give a keystroke from the bytes fed so far: 0 when
  // one is complete, the rest of the Esc delay while an Esc (or a sequence
  // or string it began) waits for more bytes, negative when nothing is
  // pending.
  double PendingDelay(double now) const;

  // Drops every byte not yet decoded.
  void Clear() {
    pending_.clear();
    head_ = 0;
    inside_ = Inside::Nothing;
  }

  // Bytes moved to the front of the buffer so far. Compaction keeps them
  // fewer than the bytes decoded, so no byte costs more for those behind it.
  std::size_t MovedBytes() const { return moved_; }

  // Over a slow link (ssh) the bytes of an arrow key come this far apart.
  static constexpr double kEscDelay = 0.1;

 private:
  // A sequence or string being dropped whose beginning is decoded already:
  // its bytes go as they come, so one without end costs no memory.
  enum class Inside { Nothing, Csi, Osc, String };

  struct Parsed {
    enum Kind { Key, Drop, Incomplete };
    Parsed(Kind k, std::size_t len = 0, RawKey keystroke = {})
        : kind(k), length(len), key(std::move(keystroke)) {}
    // A drop of `len` bytes (0 when only `then` changes) that leaves the
    // decoder inside `then`.
    Parsed(Kind k, std::size_t len, Inside then) : kind(k), length(len), next(then) {}
    Kind kind;
    std::size_t length;
    RawKey key;
    Inside next = Inside::Nothing;
  };
  Parsed Parse(std::string_view bytes, Inside inside) const;
  Parsed ParseEscape(std::string_view bytes) const;
  Parsed ParseCsi(std::string_view bytes) const;
  Parsed CsiRest(std::string_view bytes) const;
  Parsed StringRest(std::string_view bytes, Inside inside) const;
  Parsed EscapeEscape(std::string_view bytes) const;
  Parsed PlainByte(std::uint8_t byte) const;
  // An incomplete sequence whose Esc delay has run out.
  Parsed Expire(std::string_view bytes, Inside inside) const;

  // Takes the parsed bytes off the front, in constant time per byte.
  void Consume(const Parsed& parsed);
  // Takes off what is dropped anyway, so that a keystroke or the start of
  // one waits at the front.
  void DropComplete();
  // Ends a sequence or string whose end has not come within the Esc delay:
  // what follows is keys, whether or not a key was asked for meanwhile.
  void EndStale(double now);

  // When the bytes fed so far have waited the Esc delay: one sum, so that
  // Next and PendingDelay agree to the last bit on whether it has come.
  double EscDeadline() const { return lastByteTime_ + escDelay_; }

  bool backspaceIsDel_;
  double escDelay_;
  std::string pending_;
  std::size_t head_ = 0;  // pending_ before head_ is decoded already
  Inside inside_ = Inside::Nothing;
  double lastByteTime_ = 0;
  std::size_t moved_ = 0;
};

}  // namespace wexa

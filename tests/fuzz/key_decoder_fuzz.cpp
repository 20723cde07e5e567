// The key decoder fed any byte stream in pieces at any pace: every keystroke
// it gives is a key of the console's table, it never gives more keys than it
// was fed bytes, and once the Esc delay has passed nothing stays pending.
// The same bytes as the body of a control string are dropped whole.
//
// Input: each piece is one byte c, then (c % 16) bytes fed together; the
// clock advances by (c / 16) milliseconds before the piece arrives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/key_decoder.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "key decoder: %s\n", what);
  std::abort();
}

void CheckKey(const wexa::RawKey& key) {
  const bool ordinary = key.text.size() == 1;
  const bool extended = key.text.size() == 2 && key.text[0] == '\0';
  Check(ordinary || extended, "a keystroke is one character or 0 and a scan code");
  Check(key.caught == 0 || key.caught == wexa::kCaughtCtrlIns || key.caught == wexa::kCaughtCtrlDel,
        "caught code other than 146 or 147");
  Check(key.caught == 0 || (extended && static_cast<std::uint8_t>(key.text[1]) == key.caught),
        "caught key's text differs from its code");
}

// The input, its Esc and BEL bytes made plain, between an OSC or DCS
// opener and ST, fed in pieces of 1-16 bytes within the Esc delay: only the
// key after the string comes through.
void CheckStringDroppedWhole(const std::uint8_t* data, std::size_t size) {
  for (const std::string_view opener : {"\x1b]", "\x1bP"}) {
    std::string bytes(opener);
    for (std::size_t i = 0; i < size; ++i) {
      const char c = static_cast<char>(data[i]);
      bytes += c == '\x1b' || c == '\a' ? 'a' : c;
    }
    bytes += "\x1b\\x";
    wexa::KeyDecoder decoder;
    std::string got;
    for (std::size_t at = 0, n = 0; at < bytes.size(); at += n) {
      n = size == 0 ? bytes.size() : data[at % size] % 16 + 1;
      decoder.Feed(std::string_view(bytes).substr(at, n), 100);
      while (auto key = decoder.Next(100)) got += key->text;
    }
    while (auto key = decoder.Next(101)) got += key->text;
    Check(got == "x", "bytes of a control string came through as keys");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const bool backspaceIsDel : {true, false}) {
    wexa::KeyDecoder decoder(backspaceIsDel);
    double now = 100;
    std::size_t fed = 0;
    std::size_t keys = 0;
    auto drain = [&] {
      while (auto key = decoder.Next(now)) {
        CheckKey(*key);
        ++keys;
      }
    };
    for (std::size_t i = 0; i < size;) {
      const std::uint8_t control = data[i++];
      const std::size_t count = std::min<std::size_t>(control % 16, size - i);
      now += (control / 16) * 0.001;
      decoder.Feed(data + i, count, now);
      i += count;
      fed += count;
      drain();
      Check(keys <= fed, "more keystrokes than bytes");
    }
    now += 1;
    drain();
    Check(decoder.PendingDelay(now) < 0, "bytes still pending after the Esc delay");
    Check(keys <= fed, "more keystrokes than bytes");
  }
  CheckStringDroppedWhole(data, size);
  return 0;
}

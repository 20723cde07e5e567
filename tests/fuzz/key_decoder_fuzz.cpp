// The key decoder fed any byte stream in pieces at any pace: every keystroke
// it gives is a key of the console's table, it never gives more keys than it
// was fed bytes, and once the Esc delay has passed nothing stays pending.
//
// Input: each piece is one byte c, then (c % 16) bytes fed together; the
// clock advances by (c / 16) milliseconds before the piece arrives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
  return 0;
}

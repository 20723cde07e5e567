// The database extension editor on a damaged WEXA.CFG: any file image, then
// keys from the input. It runs whatever the editor checks and asks today.
//
// Input: two bytes n (little-endian, at most the input), n bytes of WEXA.CFG,
// then the keys.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "editors/extend_db.h"
#include "persist/config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wexa;
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t length = std::min<std::size_t>(data[0] + 256u * data[1], size - 2);
  fuzz::FreshDirectory();
  fuzz::WriteScratchFile("WEXA.CFG", input.substr(2, length));
  fuzz::FuzzTerminal terminal(input.substr(2 + length));
  fuzz::FreshRun(terminal);
  fuzz::UntilKeysUsedUp([] {
    DisplaySetup();
    ReadConfiguration();
    ExtendDatabase();
  });
  AttachTerminal(nullptr);
  return 0;
}

// Any WEXA.CFG image, loaded and drawn as the main screen, in colour or on a
// monochrome terminal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/main_screen.h"
#include "console/console.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wexa;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  for (const bool colors : {true, false}) {
    fuzz::FreshDirectory();
    fuzz::WriteScratchFile("WEXA.CFG", file);
    fuzz::FuzzTerminal terminal("");
    terminal.SetHasColors(colors);
    fuzz::FreshRun(terminal);
    fuzz::UntilKeysUsedUp([] {
      DisplaySetup();
      DrawMainScreen();
      DrawMainScreen();  // the second pass reloads the indices only
    });
    AttachTerminal(nullptr);
  }
  return 0;
}

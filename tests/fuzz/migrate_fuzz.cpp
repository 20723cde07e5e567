// Any WEXA.DAT at the first start, with or without the older documentation
// programs beside it, answered by keys from the input.
//
// Input: one byte of choices, one byte n, then n bytes of WEXA.DAT (cut short
// by the input's end); the rest are the keys.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/migration.h"
#include "console/console.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wexa;
  if (size < 2) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto choices = static_cast<std::uint8_t>(input[0]);
  const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(input[1]), size - 2);
  const std::string_view legacy = input.substr(2, length);
  const std::string_view keys = input.substr(2 + length);

  fuzz::FreshDirectory();
  if ((choices & 1) == 0) fuzz::WriteScratchFile("WEXA.DAT", legacy);
  if (choices & 2) fuzz::WriteScratchFile("ZAREZIZ.EXE", "MZ");
  if (choices & 4) fuzz::WriteScratchFile("W312DOC.EXE", "MZ");
  fuzz::FuzzTerminal terminal(keys);
  terminal.SetHasColors((choices & 8) == 0);
  fuzz::FreshRun(terminal);
  fuzz::UntilKeysUsedUp([] {
    DisplaySetup();
    MigrateLegacyData();
  });
  AttachTerminal(nullptr);
  return 0;
}

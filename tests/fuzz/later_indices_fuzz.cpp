// Any WEXA.IDX beside a sound WEXA.CFG, taken in by a start of the
// program: a fault is told within the bottom row, and no index the table
// takes is wider than the index fields show.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/program.h"
#include "console/console.h"
#include "core/index_db.h"
#include "core/later_indices.h"
#include "fuzz_support.h"
#include "persist/config.h"
#include "persist/later_index_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wexa;
  constexpr std::size_t kRowWidth = 80;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  fuzz::FreshDirectory();
  fuzz::FuzzTerminal terminal("");
  fuzz::FreshRun(terminal);
  const auto config = ComposeConfig();
  fuzz::WriteScratchFile("WEXA.CFG", std::string_view(reinterpret_cast<const char*>(config.data()), config.size()));
  fuzz::WriteScratchFile("WEXA.IDX", file);
  fuzz::UntilKeysUsedUp([] { RunWexa({}); });
  AttachTerminal(nullptr);
  const std::string& fault = gLaterIndexFile.Fault;
  if (!fault.empty() && LaterIndexNotice(fault, "  Press any key.", kRowWidth).size() > kRowWidth) __builtin_trap();
  for (int year = kFirstLaterYear; year <= gIndexDb.LastYear; ++year) {
    if (IndexTenths(year) > RestatedTenths(HighestLaterFigure())) __builtin_trap();
  }
  return 0;
}

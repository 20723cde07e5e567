// Seeded random keystrokes over the whole program. A short storm runs with
// the tests; a long one by hand:
//   WEXA_STORM_SEED=1 WEXA_STORM_SEEDS=100 WEXA_STORM_KEYS=100000 storm_tests
// (WEXA_STORM_PASTE: bytes of the large pastes; WEXA_STORM_VERBOSE=1: runs per seed)
// A failing seed is printed with the line that replays it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "calc/program.h"
#include "console/console.h"
#include "storm/storm_terminal.h"
#include "support/config_image.h"
#include "support/work_dir.h"

namespace wexa::test {
namespace {

long Setting(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// The seed of the storm in progress, for a program that ends some other way.
long gStormSeed = -1;
void ReportUnexpectedEnd() {
  if (gStormSeed >= 0) std::fprintf(stderr, "storm seed %ld ended the process outside the quit path\n", gStormSeed);
}

int Int16(const Bytes& f, int position) {
  return static_cast<std::int16_t>(f[position - 1] | f[position] << 8);
}
std::int32_t Int32(const Bytes& f, int position) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | f[position - 1 + i];
  return static_cast<std::int32_t>(v);
}

// What WEXA.CFG may look like after a run that began with `before` (empty:
// no file): 156 bytes, the tag, the reserved byte and the version number as
// they were, and any figure or background written a value the screens allow.
// Printer settings, option bits, header and indices belong to the options
// and the extension editor, which may change them.
std::string ConfigFault(const Bytes& before, const Bytes& after) {
  if (after.empty()) return "";  // a run on defaults that could not create the file
  if (after.size() != 156) return "WEXA.CFG is " + std::to_string(after.size()) + " bytes";
  const Bytes identity = before.size() == 156 ? before : Bytes{};
  for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 155, 156}) {
    if (!identity.empty() && identity[p - 1] != after[p - 1]) return "byte " + std::to_string(p) + " changed";
  }
  if (std::string(after.begin(), after.begin() + 7) != kBuildVersionTag || Int16(after, 155) != kVersionNumber) {
    return "tag or version number lost";
  }
  auto changed = [&](int from, int to) {
    if (identity.empty()) return true;
    for (int p = from; p <= to; ++p) {
      if (identity[p - 1] != after[p - 1]) return true;
    }
    return false;
  };
  if (changed(21, 22) && (Int16(after, 21) < 0 || Int16(after, 21) > 6)) return "background out of range";
  for (int p : {23, 25}) {
    if (changed(p, p + 1) && (Int16(after, p) < 1749 || Int16(after, p) > 2001)) {
      return "year " + std::to_string(Int16(after, p)) + " at byte " + std::to_string(p);
    }
  }
  if (changed(27, 30) && (Int32(after, 27) < 1 || Int32(after, 27) > 100000000)) {
    return "amount of " + std::to_string(Int32(after, 27)) + " cents";
  }
  return "";
}

// The start a seed begins from: no file, the user's file, or an older version's.
void PrepareDirectory(const WorkDir& dir, std::uint64_t seed) {
  const Bytes config = ConfigFile({.header = ""});  // no header, as the seeds have always begun
  if (seed % 3 == 1) dir.WriteFile("WEXA.CFG", config);
  if (seed % 3 == 2) dir.WriteFile("WEXA.DAT", Bytes(config.begin(), config.begin() + 54));
  // The printer ports are plain files here.
  dir.WriteFile("LPT1", {});
  dir.WriteFile("LPT2", {});
}

struct StormResult {
  std::string fault;
  int runs = 0;
  std::set<std::string> reached;
};

// Runs the program again and again on the storm's keys until they are used
// up or a check fails.
StormResult Storm(std::uint64_t seed, long keystrokes, std::size_t pasteBytes) {
  const WorkDir dir("storm");
  PrepareDirectory(dir, seed);
  StormTerminal term(seed, keystrokes, pasteBytes);
  term.SetHasColors(seed % 5 != 4);
  StormResult result;
  gStormSeed = static_cast<long>(seed);
  while (result.fault.empty() && term.KeysLeft() > 0) {
    const Bytes before = dir.ReadFile("WEXA.CFG");
    ResetRunState();
    AttachTerminal(&term);
    bool ended = false;
    try {
      RunWexa({});
      ended = true;
    } catch (const StormOver&) {
    }
    AttachTerminal(nullptr);
    ++result.runs;
    result.fault = term.Fault();
    if (result.fault.empty() && ended && !term.TakeQuitPathSeen()) result.fault = "the program ended without the quit path";
    if (result.fault.empty()) result.fault = ConfigFault(before, dir.ReadFile("WEXA.CFG"));
  }
  gStormSeed = -1;
  result.reached = term.Reached();
  return result;
}

TEST(StormTest, SeededKeystrokesKeepTheProgramWhole) {
  std::atexit(ReportUnexpectedEnd);
  const long first = Setting("WEXA_STORM_SEED", 1);
  const long seeds = Setting("WEXA_STORM_SEEDS", 6);
  const long keys = Setting("WEXA_STORM_KEYS", 3000);
  const auto paste = static_cast<std::size_t>(Setting("WEXA_STORM_PASTE", 1 << 20));
  for (long seed = first; seed < first + seeds; ++seed) {
    const StormResult result = Storm(static_cast<std::uint64_t>(seed), keys, paste);
    if (Setting("WEXA_STORM_VERBOSE", 0) != 0) {
      std::cout << "seed " << seed << ": " << result.runs << " runs, screens reached:";
      for (const std::string& name : StormTerminal::AllScreens()) {
        if (result.reached.count(name) != 0) std::cout << " [" << name << "]";
      }
      std::cout << std::endl;
    }
    EXPECT_EQ(result.fault, "") << "storm seed " << seed << " after " << result.runs
                                << " runs; replay: WEXA_STORM_SEED=" << seed
                                << " WEXA_STORM_SEEDS=1 WEXA_STORM_KEYS=" << keys;
  }
}

}  // namespace
}  // namespace wexa::test

#pragma once
// A fresh start for the file tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/state.h"
#include "persist/config.h"
#include "run_layers.h"
#include "support/scripted_terminal.h"
#include "support/work_dir.h"

namespace wexa::test {

// Every global as at start-up, a scripted terminal attached, and an empty
// working directory of the test's own.
class FilesTest : public ::testing::Test, protected WorkDir {
 protected:
  FilesTest() : WorkDir("files") {}
  void SetUp() override { FreshStart(); }
  // Every global of the layer and those beneath, and of the console the
  // scripted terminal draws on, as at start-up, the paths of the test's
  // directory, the scripted terminal attached. Also for each case of a table.
  virtual void FreshStart() {
    ResetLayers<Layer::Console, Layer::Persist>();
    BuildFilePaths();
    AttachTerminal(&term);
  }
  void TearDown() override { AttachTerminal(nullptr); }

  // Row r of the console from column c, len cells, as the code page 437 bytes.
  static std::string ScreenText(int r, int c, int len) {
    std::string text;
    for (int i = 0; i < len; ++i) text.push_back(static_cast<char>(CharAt(r, c + i)));
    return text;
  }

  ScriptedTerminal term;
};

// Little-endian helpers for composing expected files.
inline void Append(Bytes& b, const std::string& text) { b.insert(b.end(), text.begin(), text.end()); }
inline void AppendZeros(Bytes& b, std::size_t n) { b.insert(b.end(), n, 0); }
inline void Append16(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void Append32(Bytes& b, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}

// The positions (1-based) where two files differ, a longer file's extra bytes included.
inline std::vector<int> ChangedPositions(const Bytes& before, const Bytes& after) {
  std::vector<int> changed;
  const std::size_t n = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int a = i < before.size() ? before[i] : -1;
    const int b = i < after.size() ? after[i] : -1;
    if (a != b) changed.push_back(static_cast<int>(i) + 1);
  }
  return changed;
}

}  // namespace wexa::test

#pragma once
// A fresh run of the calculator: every subsystem's state as at start-up, a
// scripted terminal attached, and an empty working directory of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/config_file.h"
#include "calc/cycle.h"
#include "calc/latch.h"
#include "calc/main_screen.h"
#include "calc/program.h"
#include "console/console.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/state.h"
#include "options/status_box.h"
#include "persist/config.h"
#include "support/scripted_terminal.h"

namespace wexa::test {

class CalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("wexa-calc-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    gIndexDb = {};
    gFigures = {};
    gTexts = {};
    gFlags = {};
    gPrinter = {};
    gConsole = {};
    gColors = {};
    gScreenStack = {};
    gConfig = {};
    gStatusBox = {};
    gMainScreen = {};
    gLatch = {};
    gCycle = {};
    BuildFilePaths();
    AttachTerminal(&term);
  }
  void TearDown() override {
    AttachTerminal(nullptr);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path File(const std::string& name) const { return dir_ / name; }
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(File(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> ReadFile(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static std::vector<std::uint8_t> ConfigFile(int baseYear, int compareYear, int cents,
                                              std::uint8_t options = 15, int background = 1) {
    return ConfigFileBytes(baseYear, compareYear, cents, options, background);
  }
  void WriteConfig(int baseYear, int compareYear, int cents, std::uint8_t options = 15,
                   int background = 1) const {
    WriteFile("WEXA.CFG", ConfigFile(baseYear, compareYear, cents, options, background));
  }

  // Runs the whole program on the script; true when it ended by itself.
  static bool RunProgram(const std::vector<std::string>& args = {});
  // The screen at the i-th wait for a key (0 = the first).
  const Snapshot& WaitAt(std::size_t i) const { return term.Waits().at(i); }

  ScriptedTerminal term;

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

inline bool CalcTest::RunProgram(const std::vector<std::string>& args) {
  return RunScript([&args] { RunWexa(args); });
}

}  // namespace wexa::test

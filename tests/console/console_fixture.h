#pragma once
// A fresh console with the scripted terminal attached.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/screen_stack.h"
#include "support/scripted_terminal.h"

namespace wexa::test {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshStart(); }
  // The console's state and the core's as at start-up, the scripted terminal
  // attached; also for each case of a table.
  void FreshStart() {
    ResetConsoleState();
    AttachTerminal(&term);
  }
  void TearDown() override { AttachTerminal(nullptr); }

  // The screen as the model holds it now.
  Snapshot Screen() const { return ModelSnapshot(); }

  ScriptedTerminal term;
};

inline std::string Chars(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

}  // namespace wexa::test

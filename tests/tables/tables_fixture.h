#pragma once
// A fresh tables layer with the built-in indices, the scripted terminal
// attached, and an empty directory of the test's own (the printer ports are
// files there).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/state.h"
#include "support/screens.h"
#include "support/scripted_terminal.h"
#include "support/work_dir.h"
#include "tables/choose_table.h"
#include "tables/table_view.h"

namespace wexa::test {

class TablesTest : public ::testing::Test, protected WorkDir {
 protected:
  TablesTest() : WorkDir("tables") {}
  void SetUp() override {
    ResetTablesState();
    LoadIndexTable({});
    AttachTerminal(&term);
  }
  void TearDown() override { ResetTablesState(); }

  static void SetFigures(int baseYear, int compareYear, int cents) {
    gFigures.BaseYear = baseYear;
    gFigures.CompareYear = compareYear;
    gFigures.BaseCents = cents;
  }

  // The screen as the model holds it now.
  static Snapshot Model() { return ModelSnapshot(); }

  // The keys that choose a format on the configuration screen and run it.
  ScriptedTerminal& OpenFormat(int format) {
    term.Press(keys::Down, format / 2);
    if (format % 2 == 1) term.Press(keys::Right);
    return term.Press(keys::Enter);
  }

  // The screen at the next wait for a key, taken when the script gets there.
  ScriptedTerminal& Capture(Snapshot& into) {
    return term.Then([this, &into] { into = term.Current(); });
  }

  ScriptedTerminal term;
};

inline constexpr int kReverse = 0x70;  // black on light grey

// The 80 cells of a row in code page 437 bytes.
inline std::string Cells(const Snapshot& s, int row) {
  std::string text;
  for (int c = 1; c <= 80; ++c) text.push_back(static_cast<char>(s.Char(row, c)));
  return text;
}

}  // namespace wexa::test

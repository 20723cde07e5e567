#pragma once
// A fresh run of the database view: every layer at start-up, the scripted
// terminal attached, and an empty working directory where LPT1 is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/index_db.h"
#include "core/state.h"
#include "dbview/database_view.h"
#include "support/scripted_terminal.h"
#include "support/work_dir.h"

namespace wexa::test {

class DbviewTest : public ::testing::Test, protected WorkDir {
 protected:
  DbviewTest() : WorkDir("dbview") {}
  void SetUp() override {
    BuildFilePaths();
    StartAgain();
  }
  void TearDown() override { ResetDbviewState(); }

  // A fresh start within the test too: every layer reset, a new script, no
  // LPT1, and the built-in indices as without a configuration file.
  void StartAgain() {
    ResetDbviewState();
    BuildFilePaths();
    term = {};
    AttachTerminal(&term);
    std::filesystem::remove_all(File("LPT1"));
    LoadIndexTable({});
  }

  // Runs the view on the script; true when it ended by itself.
  static bool RunView() { return RunScript([] { DatabaseView(); }); }

  // The first wait from `from` on whose row 4 reads "Page <page> of 4.".
  std::optional<Snapshot> PageWait(int page, std::size_t from = 0) const {
    const std::string label = "Page " + std::to_string(page) + " of 4.";
    for (std::size_t i = from; i < term.Waits().size(); ++i) {
      if (term.Waits()[i].Text(4, 66, 12) == label) return term.Waits()[i];
    }
    return std::nullopt;
  }

  // The page number each wait shows on row 4, in order.
  std::vector<std::string> PagesShown() const {
    std::vector<std::string> pages;
    for (const Snapshot& s : term.Waits()) pages.push_back(s.Text(4, 66, 12));
    return pages;
  }

  ScriptedTerminal term;
};

}  // namespace wexa::test

#pragma once
// A fresh run of the database view: every layer at start-up, the scripted
// terminal attached, and an empty working directory where LPT1 is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/index_db.h"
#include "core/state.h"
#include "dbview/database_view.h"
#include "support/index_table.h"
#include "support/screens.h"
#include "support/scripted_terminal.h"
#include "support/work_dir.h"

namespace wexa::test {

// The published annual averages in tenths of the 1967 = 100 basis: 1990-2001
// as the configuration file stores them, and the years after 2001.
inline const std::vector<std::int32_t> kPublished1990To2001 = {3913, 4078, 4201, 4326, 4437, 4563,
                                                               4698, 4805, 4880, 4988, 5156, 5302};
inline const std::vector<std::int32_t> kPublished2002To2025 = {5386, 5509, 5656, 5847, 6036, 6208, 6446, 6423,
                                                               6529, 6735, 6874, 6975, 7088, 7096, 7186, 7339,
                                                               7518, 7654, 7749, 8113, 8762, 9123, 9392, 9639};

// The published index of a year after 2001; past 2025 the 2025 figure carries on.
inline std::int32_t PublishedAfter2001(int year) {
  return kPublished2002To2025[std::size_t(std::min(year, 2025) - 2002)];
}

// The index database running to lastYear, every year after 1990 with its
// published index.
inline void LoadTableTo(int lastYear) {
  if (lastYear <= 1990) {
    SetIndexTable(1990);
    return;
  }
  std::vector<std::int32_t> published = kPublished1990To2001;
  published.resize(std::size_t(std::min(lastYear, 2001) - 1989));
  for (int year = 2002; year <= lastYear; ++year) published.push_back(PublishedAfter2001(year));
  SetIndexTable(lastYear, published);
}

// An entry as the picture "####  ####.#" shows it.
inline std::string EntryText(int year, std::int32_t tenths) {
  char text[32];
  std::snprintf(text, sizeof text, "%4d  %4d.%d", year, tenths / 10, tenths % 10);
  return text;
}

// Row 4's page label, and where it stands for FindScreen.
inline std::string PageLabel(int page, int pages = 4) {
  return "Page " + std::to_string(page) + " of " + std::to_string(pages) + ".";
}
inline constexpr Showing kOnPageLabel{.row = 4, .col = 66};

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

  // The page number each wait shows on row 4, in order.
  std::vector<std::string> PagesShown() const {
    std::vector<std::string> pages;
    for (const Snapshot& s : term.Waits()) pages.push_back(s.Text(4, 66, 12));
    return pages;
  }

  ScriptedTerminal term;
};

}  // namespace wexa::test

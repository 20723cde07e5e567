#pragma once
// A fresh run of the calculator: the file tests' fresh start, with the
// calculator's own state as at start-up too.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/config_image.h"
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
#include "persist/files_fixture.h"
#include "support/screens.h"
#include "support/scripted_terminal.h"

namespace wexa::test {

class CalcTest : public FilesTest {
 protected:
  void FreshStart() override {
    ResetRunState();
    BuildFilePaths();
    AttachTerminal(&term);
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
  // The wait for the key after the one at `s`.
  const Snapshot& WaitAfter(const Snapshot& s) const {
    const std::size_t next = IndexOf(s) + 1;
    if (next < term.Waits().size()) return term.Waits()[next];
    ADD_FAILURE() << "no wait after this one";
    static const Snapshot blank;
    return blank;
  }
  // The first wait and the one that found the script used up.
  const Snapshot& FirstWait() const { return term.Waits().at(0); }
  const Snapshot& LastWait() const { return term.Waits().at(term.Waits().size() - 1); }
  // A start-up notice: one wait shows `word`, and the first holds `notice`
  // centred on the bottom row, highlighted; that first wait.
  const Snapshot& ExpectStartNoticeOnce(const std::string& word, const std::string& notice) const {
    std::size_t told = 0;
    for (const Snapshot& s : term.Waits()) told += s.Shows(word);
    EXPECT_EQ(told, 1u) << word;
    const Snapshot& first = FirstWait();
    const int column = 41 - static_cast<int>(notice.size()) / 2;
    EXPECT_EQ(first.Text(25, column, static_cast<int>(notice.size())), notice);
    EXPECT_EQ(first.Fg(25, column), gColors.Highlight);
    return first;
  }

 private:
  std::size_t IndexOf(const Snapshot& s) const {
    const auto& waits = term.Waits();
    std::size_t i = 0;
    while (i < waits.size() && &waits[i] != &s) ++i;
    return i;
  }
};

inline bool CalcTest::RunProgram(const std::vector<std::string>& args) {
  return RunScript([&args] { RunWexa(args); });
}

}  // namespace wexa::test

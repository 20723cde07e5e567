#pragma once
// A fresh run for the options' screens: every global as at start-up, the
// scripted terminal, an empty working directory, and a patterned screen
// standing for the one the options are called from.
#include <string>
#include <vector>

#include "support/config_image.h"
#include "options/options_menu.h"
#include "options/status_box.h"
#include "persist/files_fixture.h"
#include "support/screens.h"

namespace wexa::test {

class OptionsTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    ResetOptionsState();
    BuildFilePaths();
    AttachTerminal(&term);
  }

  // A fresh run within the test too: every layer reset, a new script, and no
  // WEXA.CFG.
  void StartAgain() {
    ResetOptionsState();
    BuildFilePaths();
    term = ScriptedTerminal();
    AttachTerminal(&term);
    std::filesystem::remove(File("WEXA.CFG"));
  }

  // Every cell a letter of its row, in colour 7 on the background, and a
  // highlighted word; the cursor at (5, 23).
  static void DrawCaller() {
    SetColor(gColors.NormalText, gColors.Background);
    ClearScreen();
    for (int r = 1; r <= 25; ++r) {
      Locate(r, 1);
      PrintText(std::string(80, static_cast<char>('a' + r % 26)));
    }
    Locate(7, 59);
    SetColor(gColors.Highlight);
    PrintText("952%");
    Locate(5, 23, 1);
  }

  void WriteConfig(std::uint8_t options = 15, int background = 1) const {
    WriteFile("WEXA.CFG", ConfigFileBytes(1940, 1990, 10000, options, background));
  }
};

}  // namespace wexa::test

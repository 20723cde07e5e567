#pragma once
// The main-screen grid on a cleared screen, as the entry fields and latch
// mode draw into it.
#include <string>

#include "calc_fixture.h"
#include "core/builtin.h"

namespace wexa::test {

class FieldTest : public CalcTest {
 protected:
  void FreshStart() override {
    CalcTest::FreshStart();
    LoadIndexTable({});
    gFlags.HotKeysEnabled = true;
    SetColor(gColors.NormalText, gColors.Background);
    ClearScreen();
    SetColor(gColors.Bright, gColors.Background);
    int row = 3;
    for (const std::string& line : BuiltinLines(BuiltinFile::MainGrid)) {
      Locate(row++, 11);
      PrintText(line);
    }
  }

  // A fresh script for the next case of a table.
  void Restart() {
    term = ScriptedTerminal();
    AttachTerminal(&term);
  }
};

}  // namespace wexa::test

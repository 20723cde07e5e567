// The real program in a real terminal: the first start shows the notice and
// the manual before the main screen.
#include <gtest/gtest.h>

#include <string>

#include "wexa_session.h"

namespace wexa::e2e {
namespace {

class DocEndToEnd : public WexaEndToEnd {
 protected:
  void SetUp() override {
    WexaEndToEnd::SetUp();
    Launch(ShellQuote(WEXA_BINARY) + "; echo $? > rc");
    ASSERT_TRUE(session_->Started());
  }
};

TEST_F(DocEndToEnd, FirstStartShowsTheNoticeThenTheManualThenTheMainScreen) {
  auto& s = *session_;
  ASSERT_TRUE(AtPrompt("PRESS ANY KEY TO CONTINUE")) << s.ScreenText();
  EXPECT_TRUE(s.WaitFor("This should be the only time that WEXA documentation is presented", 0));
  EXPECT_TRUE(fs::exists(dir_ / "WEXA.CFG"));

  Key("Enter", "Pg 1 of 31");
  EXPECT_TRUE(s.WaitFor("USER'S MANUAL", 0)) << s.ScreenText();
  EXPECT_TRUE(s.WaitFor("1    INTRODUCTION  - - -", 0));
  Key("PageDown", "Pg 2 of 31");
  EXPECT_TRUE(s.WaitFor("1. INTRODUCTION", 0)) << s.ScreenText();

  Key("Escape", "Key-in the BASE year 1749-1990");
  Key("Escape", "Quit for sure? (Y/N):");
  s.SendKey("y");
  ASSERT_GE(s.WaitExit(), 0) << s.ScreenText();
}

}  // namespace
}  // namespace wexa::e2e

// The real program in a real terminal: the first start shows the notice and
// the manual before the main screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tmux.h"

namespace wexa::e2e {
namespace {

namespace fs = std::filesystem;

class DocEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wexa-e2e-doc-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SessionOptions options;
    options.workdir = dir_.string();
    session_ = std::make_unique<TmuxSession>(ShellQuote(WEXA_BINARY) + "; echo $? > rc", options);
    ASSERT_TRUE(session_->Started());
  }
  void TearDown() override {
    session_.reset();
    fs::remove_all(dir_);
  }

  // One key, then the screen's answer before the next.
  void Key(const std::string& name, const std::string& shows) {
    session_->SendKey(name);
    EXPECT_TRUE(session_->WaitFor(shows)) << "after " << name << ":\n" << session_->ScreenText();
    EXPECT_TRUE(session_->WaitSettled(0.15));
  }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(DocEndToEnd, FirstStartShowsTheNoticeThenTheManualThenTheMainScreen) {
  auto& s = *session_;
  ASSERT_TRUE(s.WaitFor("PRESS ANY KEY TO CONTINUE") && s.WaitSettled(0.15)) << s.ScreenText();
  EXPECT_TRUE(s.WaitFor("This should be the only time that WEXA documentation is presented", 0));
  EXPECT_TRUE(fs::exists(dir_ / "WEXA.CFG"));

  Key("Enter", "Pg 1 of 30");
  EXPECT_TRUE(s.WaitFor("USER'S MANUAL", 0)) << s.ScreenText();
  EXPECT_TRUE(s.WaitFor("1    INTRODUCTION  - - -", 0));
  Key("PageDown", "Pg 2 of 30");
  EXPECT_TRUE(s.WaitFor("1. INTRODUCTION", 0)) << s.ScreenText();

  Key("Escape", "Key-in the BASE year 1749-1990");
  Key("Escape", "Quit for sure? (Y/N):");
  s.SendKey("y");
  ASSERT_GE(s.WaitExit(10), 0) << s.ScreenText();
}

}  // namespace
}  // namespace wexa::e2e

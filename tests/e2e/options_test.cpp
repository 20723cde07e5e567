// The real program in a real terminal: the options menus, a background
// change, and the way out to the shell and back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "wexa_session.h"

namespace wexa::e2e {
namespace {

class OptionsEndToEnd : public WexaEndToEnd {
 protected:
  void SetUp() override {
    WexaEndToEnd::SetUp();
    fs::create_directories(dir_ / "home");
    WriteConfig();
  }

  // Starts wexa between two records of the terminal's modes and waits for
  // the main screen.
  TmuxSession& Start(std::vector<std::pair<std::string, std::string>> env = {}) {
    SessionOptions options;
    options.env = std::move(env);
    Launch(WithTerminalRecords(ShellQuote(WEXA_BINARY)), options);
    EXPECT_TRUE(AtPrompt()) << session_->ScreenText();
    return *session_;
  }

  // The title of the menu and of the one it opens stand on rows 12 and 13.
  void LeaveMenu() { WexaEndToEnd::LeaveMenu(2); }

  // A command line typed into the shell (tmux takes a lone ";" for itself).
  void Command(const std::string& line, const std::string& shows) {
    session_->Type(line);
    session_->SendKey("Enter");
    EXPECT_TRUE(session_->WaitFor(shows)) << "after " << line << ":\n" << session_->ScreenText();
  }

  void QuitAndExpectCleanEnd() {
    Quit();
    ExpectCleanEnd();
  }
};

TEST_F(OptionsEndToEnd, BackgroundFourEverywhereAndSaved) {
  auto& s = Start();
  EXPECT_NE(s.ScreenWithAttributes()[0].find("\x1b[44m"), std::string::npos) << "blue at the start";
  Key("o", "OPTIONS MENU");
  Key("o", "Alert chirp off/on.");
  Key("b", "Select from the following");
  Key("4", "The current color is number 4.");
  Key("Enter", "Red background.");
  LeaveMenu();  // a new background rebuilds the main screen
  const auto rows = s.ScreenWithAttributes();
  EXPECT_NE(rows[0].find("\x1b[41m"), std::string::npos) << rows[0];
  // Only the entry fields are on blue now.
  for (int r : {0, 2, 3, 5, 6, 7, 8, 12}) {
    EXPECT_EQ(rows[r].find("\x1b[44m"), std::string::npos) << "row " << r + 1 << ": " << rows[r];
  }
  const std::string file = Text("WEXA.CFG");
  ASSERT_EQ(file.size(), 156u);
  EXPECT_EQ(file[20], 4);
  EXPECT_EQ(file[21], 0);
  QuitAndExpectCleanEnd();
}

TEST_F(OptionsEndToEnd, TheShellRunsAndEXITBringsTheScreenBackExactly) {
  std::ofstream(dir_ / "home" / ".bashrc") << "alias wexahello='echo own-start-up-file-read'\n";
  std::ofstream(dir_ / "home" / ".shrc") << "alias wexahello='echo own-start-up-file-read'\n";
  for (const char* shell : {"/bin/sh", "/bin/bash"}) {
    SCOPED_TRACE(shell);
    if (!fs::exists(shell)) GTEST_SKIP() << shell << " is not installed";
    const std::string home = (dir_ / "home").string();
    auto& s = Start({{"SHELL", shell}, {"HOME", home}, {"ENV", home + "/.shrc"}});
    const auto mainScreen = MainScreenThenMenu(2);
    for (int i = 0; i < 5; ++i) Key("Down");
    const auto menuScreen = s.Screen();
    EXPECT_NE(menuScreen[18].find("Access DOS."), std::string::npos);

    Key("Enter", "Key-in EXIT to return to WEXA.");
    EXPECT_EQ(s.Screen()[1], "Key-in EXIT to return to WEXA.");
    ASSERT_TRUE(AtShellPrompt()) << s.ScreenText();
    Command("wexahello", "own-start-up-file-read");
    Command("stty -a > inside.txt && echo modes-kept", "modes-kept");
    Command("cd /", "cd /");
    Command("echo done-$((6*7))", "done-42");
    session_->Type("EXIT");
    session_->SendKey("Enter");
    ASSERT_TRUE(s.WaitFor("OPTIONS MENU") && s.WaitSettled(0.2)) << s.ScreenText();
    EXPECT_EQ(s.Screen(), menuScreen);
    EXPECT_EQ(Text("inside.txt"), Text("stty.before")) << "the shell had the terminal as found";

    LeaveMenu();
    EXPECT_EQ(s.Screen(), mainScreen);
    QuitAndExpectCleanEnd();
    session_.reset();
    fs::remove(dir_ / "inside.txt");
  }
}

TEST_F(OptionsEndToEnd, LowerCaseExitWorksAsUsual) {
  auto& s = Start({{"SHELL", "/bin/sh"}});
  Key("o", "OPTIONS MENU");
  Key("a", "Key-in EXIT to return to WEXA.");
  ASSERT_TRUE(AtShellPrompt()) << s.ScreenText();
  session_->Type("exit");
  session_->SendKey("Enter");
  ASSERT_TRUE(s.WaitFor("OPTIONS MENU")) << s.ScreenText();
  LeaveMenu();
  QuitAndExpectCleanEnd();
}

}  // namespace
}  // namespace wexa::e2e

// The real program in a real terminal: the options menus, a background
// change, and the way out to the shell and back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../calc/config_file.h"
#include "tmux.h"

namespace wexa::e2e {
namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* kBasePrompt = "Key-in the BASE year 1749-1990";

class OptionsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wexa-e2e-options-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
    const auto bytes = test::ConfigFileBytes(1940, 1990, 10000);
    std::ofstream(dir_ / "WEXA.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void TearDown() override {
    session_.reset();
    fs::remove_all(dir_);
  }

  // Starts wexa between two records of the terminal's modes and waits for
  // the main screen.
  TmuxSession& Start(std::vector<std::pair<std::string, std::string>> env = {}) {
    SessionOptions options;
    options.workdir = dir_.string();
    options.env = std::move(env);
    session_ = std::make_unique<TmuxSession>(
        "stty -a > stty.before; " + ShellQuote(WEXA_BINARY) + "; echo $? > rc; stty -a > stty.after", options);
    EXPECT_TRUE(session_->Started());
    EXPECT_TRUE(session_->WaitFor(kBasePrompt) && session_->WaitSettled(0.15)) << session_->ScreenText();
    return *session_;
  }

  // One key, then the screen's answer before the next.
  void Key(const std::string& name, const std::string& shows = "") {
    session_->SendKey(name);
    if (!shows.empty()) {
      EXPECT_TRUE(session_->WaitFor(shows)) << "after " << name << ":\n" << session_->ScreenText();
    }
    EXPECT_TRUE(session_->WaitSettled(0.15));
  }

  // Esc in a menu, and the screen without either menu (a save holds it half a second).
  void LeaveMenu() {
    session_->SendKey("Escape");
    EXPECT_TRUE(session_->WaitUntil([](const std::vector<std::string>& rows) {
      return rows[11].find("OPTIONS MENU") == std::string::npos &&
             rows[12].find("OPTIONS MENU") == std::string::npos;
    })) << session_->ScreenText();
    EXPECT_TRUE(session_->WaitSettled(0.3));
  }

  // A command line typed into the shell (tmux takes a lone ";" for itself).
  void Command(const std::string& line, const std::string& shows) {
    session_->Type(line);
    session_->SendKey("Enter");
    EXPECT_TRUE(session_->WaitFor(shows)) << "after " << line << ":\n" << session_->ScreenText();
  }

  void QuitAndExpectCleanEnd() {
    Key("Escape", "Quit for sure? (Y/N):");
    Key("y");
    ASSERT_GE(session_->WaitExit(10), 0) << session_->ScreenText();
    EXPECT_EQ(Text(dir_ / "rc"), "0\n");
    const std::string before = Text(dir_ / "stty.before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(Text(dir_ / "stty.after"), before);
  }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;
  static inline int counter_ = 0;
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
  std::ifstream in(dir_ / "WEXA.CFG", std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    Key("o", "OPTIONS MENU");
    LeaveMenu();  // the menu takes the STATUS box away
    const auto mainScreen = s.Screen();
    Key("o", "OPTIONS MENU");
    for (int i = 0; i < 5; ++i) Key("Down");
    const auto menuScreen = s.Screen();
    EXPECT_NE(menuScreen[18].find("Access DOS."), std::string::npos);

    Key("Enter", "Key-in EXIT to return to WEXA.");
    EXPECT_EQ(s.Screen()[1], "Key-in EXIT to return to WEXA.");
    Command("wexahello", "own-start-up-file-read");
    Command("stty -a > inside.txt && echo modes-kept", "modes-kept");
    Command("cd /", "cd /");
    Command("echo done-$((6*7))", "done-42");
    session_->Type("EXIT");
    session_->SendKey("Enter");
    ASSERT_TRUE(s.WaitFor("OPTIONS MENU") && s.WaitSettled(0.2)) << s.ScreenText();
    EXPECT_EQ(s.Screen(), menuScreen);
    EXPECT_EQ(Text(dir_ / "inside.txt"), Text(dir_ / "stty.before")) << "the shell had the terminal as found";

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
  session_->Type("exit");
  session_->SendKey("Enter");
  ASSERT_TRUE(s.WaitFor("OPTIONS MENU")) << s.ScreenText();
  LeaveMenu();
  QuitAndExpectCleanEnd();
}

}  // namespace
}  // namespace wexa::e2e

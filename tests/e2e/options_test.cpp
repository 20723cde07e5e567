// The real program in a real terminal: the options menus, a background
// change, and the way out to the shell and back.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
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
  TmuxSession& Start(std::vector<std::pair<std::string, std::string>> env = {}, std::vector<std::string> unset = {}) {
    SessionOptions options;
    options.env = std::move(env);
    options.unset = std::move(unset);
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

  // From the main screen through O and A to the shell's first prompt.
  bool EnterShell() {
    Key("o", "OPTIONS MENU");
    Key("a", "Key-in EXIT to return to WEXA.");
    return AtShellPrompt();
  }

  // The word that ends the shell, then the menu back and settled.
  bool LeaveShell(const std::string& word) {
    session_->Type(word);
    session_->SendKey("Enter");
    return session_->WaitFor("OPTIONS MENU") && session_->WaitSettled(0.2);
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
    ASSERT_TRUE(LeaveShell("EXIT")) << s.ScreenText();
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
  ASSERT_TRUE(EnterShell()) << s.ScreenText();
  ASSERT_TRUE(LeaveShell("exit")) << s.ScreenText();
  LeaveMenu();
  QuitAndExpectCleanEnd();
}

// A shell as the user has it: the program, the name $SHELL gives it (a link
// in the test's directory when it is not the program's own), and the user's
// start-up file under HOME, which ENV names for the shells that need it.
struct UserShell {
  const char* label;
  const char* program;
  const char* link;
  const char* startFile;
  bool env;
};

const UserShell kShells[] = {
    {"sh", "/bin/sh", "", ".shrc", true},
    {"bash", "/bin/bash", "", ".bashrc", false},
    {"bash_renamed", "/bin/bash", "mysh", ".bashrc", false},
    {"bash_as_sh", "/bin/bash", "sh", ".shrc", true},  // POSIX mode: ENV
    {"zsh", "/usr/bin/zsh", "", ".zshrc", false},
    {"ksh93", "/usr/bin/ksh93", "", ".kshrc", false},  // read when ENV is unset
    {"mksh", "/usr/bin/mksh", "", ".mkshrc", false},
    {"fish", "/usr/bin/fish", "", ".config/fish/config.fish", false},
};

void PrintTo(const UserShell& shell, std::ostream* out) { *out << shell.label; }

class ShellsEndToEnd : public OptionsEndToEnd, public ::testing::WithParamInterface<UserShell> {};

// EXIT returns from each shell that reads the user's own start-up file, and
// nothing WEXA gave the shell is left in TMPDIR.
TEST_P(ShellsEndToEnd, EXITReturnsAndTheUsersFileIsRead) {
  const UserShell& shell = GetParam();
  if (!fs::exists(shell.program)) GTEST_SKIP() << shell.program << " is not installed";
  const fs::path home = dir_ / "home";
  fs::create_directories((home / shell.startFile).parent_path());
  const bool fish = std::string(shell.label) == "fish";
  std::ofstream(home / shell.startFile) << (fish ? "alias wexahello 'echo own-start-up-file-read'\n"
                                                 : "alias wexahello='echo own-start-up-file-read'\n");
  fs::path program = shell.program;
  if (*shell.link != '\0') {
    fs::create_directory(dir_ / "bin");
    program = dir_ / "bin" / shell.link;
    fs::create_symlink(shell.program, program);
  }
  const fs::path tmp = dir_ / "tmp";
  const fs::path run = dir_ / "run";  // fish's own files go there, not to TMPDIR
  fs::create_directory(tmp);
  fs::create_directory(run);
  fs::permissions(run, fs::perms::owner_all);
  std::vector<std::pair<std::string, std::string>> env = {{"SHELL", program.string()},
                                                          {"HOME", home.string()},
                                                          {"TMPDIR", tmp.string()},
                                                          {"XDG_RUNTIME_DIR", run.string()}};
  if (shell.env) env.emplace_back("ENV", (home / shell.startFile).string());
  auto& s = Start(env, shell.env ? std::vector<std::string>{} : std::vector<std::string>{"ENV"});
  ASSERT_TRUE(EnterShell()) << s.ScreenText();
  Command("wexahello", "own-start-up-file-read");
  ASSERT_TRUE(LeaveShell("EXIT")) << s.ScreenText();
  EXPECT_TRUE(fs::is_empty(tmp)) << "TMPDIR as before";
  LeaveMenu();
  QuitAndExpectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellsEndToEnd, ::testing::ValuesIn(kShells),
                         [](const auto& info) { return std::string(info.param.label); });

// zsh reads its start-up text from a folder only: without a usable TMPDIR
// it starts all the same, and exit returns.
TEST_F(OptionsEndToEnd, ZshStartsWithoutAUsableTmpdir) {
  if (!fs::exists("/usr/bin/zsh")) GTEST_SKIP() << "zsh is not installed";
  std::ofstream(dir_ / "home" / ".zshrc") << "alias wexahello='echo own-start-up-file-read'\n";
  auto& s = Start({{"SHELL", "/usr/bin/zsh"}, {"HOME", (dir_ / "home").string()}, {"TMPDIR", "/proc"}});
  ASSERT_TRUE(EnterShell()) << s.ScreenText();
  Command("wexahello", "own-start-up-file-read");
  ASSERT_TRUE(LeaveShell("exit")) << s.ScreenText();
  LeaveMenu();
  QuitAndExpectCleanEnd();
}

}  // namespace
}  // namespace wexa::e2e

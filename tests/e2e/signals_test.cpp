// Signals at the main screen of the real program: the ones that end it give
// the terminal back as it was found; a stop gives it back for the while and
// takes it over again, with the screen whole, when the job goes on; a resize
// leaves the screen whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../calc/config_file.h"
#include "tmux.h"

namespace wexa::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBasePrompt = "Key-in the BASE year 1749-1990";

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SignalsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wexa-e2e-signals-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const auto config = test::ConfigFileBytes(1940, 1990, 10000);
    std::ofstream(dir_ / "WEXA.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(config.data()), static_cast<std::streamsize>(config.size()));
  }
  void TearDown() override {
    session_.reset();
    fs::remove_all(dir_);
  }

  // Runs `script` in sh, or in bash with job control as at a user's prompt;
  // WEXA stands for the program, which writes its pid to wexa.pid.
  TmuxSession& Start(const std::string& script, bool jobControl = false) {
    SessionOptions options;
    options.workdir = dir_.string();
    std::string body = script;
    const std::string run = "sh -c 'echo $$ > wexa.pid; exec \"$0\"' " + ShellQuote(WEXA_BINARY);
    body.replace(body.find("WEXA"), 4, run);
    const std::string shell = jobControl ? "bash -c " + ShellQuote("set -m; " + body) : "sh -c " + ShellQuote(body);
    session_ = std::make_unique<TmuxSession>(shell, options);
    EXPECT_TRUE(session_->Started());
    EXPECT_TRUE(session_->WaitFor(kBasePrompt) && session_->WaitSettled(0.2)) << session_->ScreenText();
    return *session_;
  }
  // One key, then the screen's answer.
  void Key(const std::string& name, const std::string& shows) {
    session_->SendKey(name);
    EXPECT_TRUE(session_->WaitFor(shows)) << "after " << name << ":\n" << session_->ScreenText();
    EXPECT_TRUE(session_->WaitSettled(0.2));
  }
  int Pid() const { return std::stoi(std::string("0").append(Text(dir_ / "wexa.pid"))); }
  std::string File(const std::string& name) const { return Text(dir_ / name); }

  // Esc, then Enter at "Quit for sure?", and the closing screen's pauses.
  void Quit() {
    session_->SendKey("Escape");
    ASSERT_TRUE(session_->WaitFor("Quit for sure?")) << session_->ScreenText();
    ASSERT_TRUE(session_->WaitSettled(0.15));
    session_->SendKey("Enter");
  }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;
  static inline int counter_ = 0;
};

struct EndingSignal {
  const char* name;
  int signal;
};

TEST_F(SignalsEndToEnd, EndingSignalsGiveTheTerminalBackAsFound) {
  for (const EndingSignal& ending : {EndingSignal{"SIGTERM", SIGTERM}, EndingSignal{"SIGHUP", SIGHUP},
                                     EndingSignal{"SIGINT", SIGINT}, EndingSignal{"SIGQUIT", SIGQUIT}}) {
    fs::remove(dir_ / "rc");
    auto& s = Start("stty -a > stty.before; WEXA; echo $? > rc; stty -a > stty.after; echo ENDED; read x");
    ASSERT_GT(Pid(), 1) << ending.name;
    ASSERT_EQ(::kill(Pid(), ending.signal), 0) << ending.name;
    ASSERT_TRUE(s.WaitFor("ENDED", 10)) << ending.name << "\n" << s.ScreenText();
    EXPECT_EQ(File("rc"), std::to_string(128 + ending.signal) + "\n") << ending.name;
    EXPECT_FALSE(File("stty.before").empty());
    EXPECT_EQ(File("stty.after"), File("stty.before")) << ending.name;
    EXPECT_TRUE(s.CursorPosition().visible) << ending.name;
    session_.reset();
  }
}

struct KeyStep {
  const char* key;
  const char* shows;
};

// Each screen by the keys that lead there from the main screen, and a line
// typed there (the shell tells its process id).
struct ScreenPath {
  const char* name;
  std::vector<KeyStep> keys;
  const char* typed = "";
};

const std::vector<ScreenPath>& EveryScreen() {
  static const std::vector<ScreenPath> paths = {
      {"options menu", {{"o", "OPTIONS MENU"}}},
      {"dialog", {{"o", "OPTIONS MENU"}, {"o", "Alert chirp off/on."}, {"b", "Select from the following"}}},
      {"database view", {{"o", "OPTIONS MENU"}, {"v", "WEXA DATABASE"}}},
      {"manual viewer", {{"o", "OPTIONS MENU"}, {"d", "Pg 1 of 30"}}},
      {"table", {{"T", "SELECT A CONFIGURATION."}, {"Enter", "952.38"}}},
      {"line editor", {{"o", "OPTIONS MENU"}, {"c", "Compose a header as you want it to appear"}}},
      {"shell", {{"o", "OPTIONS MENU"}, {"a", "Key-in EXIT to return to WEXA."}}, "echo $$ > shell.pid"},
  };
  return paths;
}

// A signal sent to WEXA at any screen, the shell running or not, ends it and
// leaves the terminal as it was found: its modes, and the foreground with
// the process group that started WEXA; a shell it ran is gone with it.
TEST_F(SignalsEndToEnd, EndingSignalsAtEveryScreenGiveTheTerminalBackAsFound) {
  for (const ScreenPath& path : EveryScreen()) {
    for (const EndingSignal& ending : {EndingSignal{"SIGTERM", SIGTERM}, EndingSignal{"SIGHUP", SIGHUP}}) {
      SCOPED_TRACE(std::string(path.name) + ", " + ending.name);
      fs::remove(dir_ / "rc");
      fs::remove(dir_ / "shell.pid");
      auto& s = Start(
          "stty -a > stty.before; SHELL=/bin/sh WEXA; echo $? > rc; stty -a > stty.after; "
          "ps -o tpgid=,pgid= -p $$ > groups; echo ENDED; read x");
      for (const KeyStep& step : path.keys) Key(step.key, step.shows);
      if (*path.typed != '\0') {
        s.Type(path.typed);
        s.SendKey("Enter");
        ASSERT_TRUE(s.WaitUntil([&](const std::vector<std::string>&) { return File("shell.pid").size() > 1; }));
      }
      ASSERT_GT(Pid(), 1);
      ASSERT_EQ(::kill(Pid(), ending.signal), 0);
      ASSERT_TRUE(s.WaitFor("ENDED", 10)) << s.ScreenText();
      EXPECT_EQ(File("rc"), std::to_string(128 + ending.signal) + "\n");
      EXPECT_FALSE(File("stty.before").empty());
      EXPECT_EQ(File("stty.after"), File("stty.before"));
      std::istringstream groups(File("groups"));
      int foreground = 0, own = 0;
      EXPECT_TRUE(groups >> foreground >> own) << File("groups");
      EXPECT_EQ(foreground, own) << "the terminal's foreground is the starting shell's";
      if (*path.typed != '\0') {
        const int shell = std::stoi(std::string("0").append(File("shell.pid")));
        ASSERT_GT(shell, 1);
        EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>&) { return ::kill(shell, 0) != 0; }, 5))
            << "the shell lives on";
      }
      session_.reset();
    }
  }
}

TEST_F(SignalsEndToEnd, StopAndContinueAtTheDatabaseViewBringItBackWhole) {
  auto& s = Start(
      "stty -a > stty.before; WEXA; stty -a > stty.stopped; echo STOPPED; read x; "
      "fg; echo $? > rc; stty -a > stty.after; echo ENDED; read x",
      true);
  Key("o", "OPTIONS MENU");
  Key("v", "WEXA DATABASE");
  const std::vector<std::string> before = s.Screen();
  ASSERT_EQ(::kill(Pid(), SIGTSTP), 0);
  ASSERT_TRUE(s.WaitFor("STOPPED", 10)) << s.ScreenText();
  EXPECT_EQ(File("stty.stopped"), File("stty.before"));
  s.SendKey("Enter");  // fg: SIGCONT
  EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>& rows) { return rows == before; }, 10))
      << s.ScreenText();
  Key("Escape", "OPTIONS MENU");  // and the view goes on where it was
  ASSERT_EQ(::kill(Pid(), SIGTERM), 0);
  ASSERT_TRUE(s.WaitFor("ENDED", 10)) << s.ScreenText();
  EXPECT_EQ(File("stty.after"), File("stty.before"));
}

TEST_F(SignalsEndToEnd, StopGivesTheTerminalBackAndContinueBringsTheScreenBackWhole) {
  auto& s = Start(
      "stty -a > stty.before; WEXA; echo $? > rc.stopped; stty -a > stty.stopped; echo STOPPED; read x; "
      "fg; echo $? > rc; stty -a > stty.after; echo ENDED; read x",
      true);
  const std::vector<std::string> before = s.Screen();
  ASSERT_EQ(::kill(Pid(), SIGTSTP), 0);
  ASSERT_TRUE(s.WaitFor("STOPPED", 10)) << s.ScreenText();
  EXPECT_EQ(File("rc.stopped"), std::to_string(128 + SIGTSTP) + "\n");
  EXPECT_FALSE(s.WaitFor(kBasePrompt, 0)) << "the program's screen is gone while it is stopped";
  EXPECT_EQ(File("stty.stopped"), File("stty.before"));

  s.SendKey("Enter");  // fg: SIGCONT
  EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>& rows) { return rows == before; }, 10))
      << s.ScreenText();
  s.SendKey("1");  // and the program goes on where it was
  EXPECT_TRUE(s.WaitFor("BASE    │    1 │")) << s.ScreenText();
  s.SendKey("BSpace");
  ASSERT_TRUE(s.WaitSettled(0.2));
  Quit();
  ASSERT_TRUE(s.WaitFor("ENDED", 10)) << s.ScreenText();
  EXPECT_EQ(File("rc"), "0\n");
  EXPECT_EQ(File("stty.after"), File("stty.before"));
}

TEST_F(SignalsEndToEnd, ResizesAndWinchLeaveTheScreenWhole) {
  auto& s = Start("stty -a > stty.before; WEXA; echo $? > rc; stty -a > stty.after; echo ENDED; read x");
  const std::vector<std::string> before = s.Screen();
  s.Resize(100, 30);
  ASSERT_TRUE(s.WaitSettled(0.2));
  s.Resize(80, 25);
  ASSERT_EQ(::kill(Pid(), SIGWINCH), 0);
  EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>& rows) { return rows == before; }, 5))
      << s.ScreenText();
  Quit();
  ASSERT_TRUE(s.WaitFor("ENDED", 10)) << s.ScreenText();
  EXPECT_EQ(File("rc"), "0\n");
  EXPECT_EQ(File("stty.after"), File("stty.before"));
}

}  // namespace
}  // namespace wexa::e2e

// Signals at the main screen of the real program: the ones that end it give
// the terminal back as it was found; a stop gives it back for the while and
// takes it over again, with the screen whole, when the job goes on; a resize
// leaves the screen whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tmux.h"
#include "wexa_session.h"

namespace wexa::e2e {
namespace {

class SignalsEndToEnd : public WexaEndToEnd {
 protected:
  void SetUp() override {
    WexaEndToEnd::SetUp();
    WriteConfig();
  }

  // Runs `script` in sh, or in bash with job control as at a user's prompt;
  // WEXA stands for the program, which writes its pid to wexa.pid.
  TmuxSession& Start(const std::string& script, bool jobControl = false) {
    std::string body = script;
    const std::string run = "sh -c 'echo $$ > wexa.pid; exec \"$0\"' " + ShellQuote(WEXA_BINARY);
    body.replace(body.find("WEXA"), 4, run);
    const std::string shell = jobControl ? "bash -c " + ShellQuote("set -m; " + body) : "sh -c " + ShellQuote(body);
    Launch(shell);
    EXPECT_TRUE(session_->WaitFor(kBasePrompt) && session_->WaitSettled(0.2)) << session_->ScreenText();
    return *session_;
  }
  int Pid() const { return std::stoi(std::string("0").append(Text("wexa.pid"))); }

  // Esc, then Enter at "Quit for sure?", and the closing screen's pauses.
  void QuitWithEnter() {
    Key("Escape", "Quit for sure?");
    session_->SendKey("Enter");
  }
};

struct EndingSignal {
  const char* name;
  int signal;
};

TEST_F(SignalsEndToEnd, EndingSignalsGiveTheTerminalBackAsFound) {
  for (const EndingSignal& ending : {EndingSignal{"SIGTERM", SIGTERM}, EndingSignal{"SIGHUP", SIGHUP},
                                     EndingSignal{"SIGINT", SIGINT}, EndingSignal{"SIGQUIT", SIGQUIT}}) {
    fs::remove(dir_ / "rc");
    auto& s = Start(WithTerminalRecords("WEXA").append("; echo ENDED; read x"));
    ASSERT_GT(Pid(), 1) << ending.name;
    ASSERT_EQ(::kill(Pid(), ending.signal), 0) << ending.name;
    ASSERT_TRUE(s.WaitFor("ENDED")) << ending.name << "\n" << s.ScreenText();
    EXPECT_EQ(Text("rc"), std::to_string(128 + ending.signal) + "\n") << ending.name;
    EXPECT_FALSE(Text("stty.before").empty());
    EXPECT_EQ(Text("stty.after"), Text("stty.before")) << ending.name;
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
      {"manual viewer", {{"o", "OPTIONS MENU"}, {"d", "Pg 1 of 31"}}},
      {"table", {{"T", "SELECT A CONFIGURATION."}, {"Enter", "952.38"}}},
      {"line editor", {{"o", "OPTIONS MENU"}, {"c", "Compose a header as you want it to appear"}}},
      {"shell", {{"o", "OPTIONS MENU"}, {"a", "Key-in EXIT to return to WEXA."}}, "echo $$ > shell.pid"},
  };
  return paths;
}

// A signal sent to WEXA at any screen, the shell running or not, ends it and
// leaves the terminal as it was found: its modes, and the foreground with
// the process group that started WEXA; a shell it ran is gone with it, and
// TMPDIR is as before.
TEST_F(SignalsEndToEnd, EndingSignalsAtEveryScreenGiveTheTerminalBackAsFound) {
  for (const ScreenPath& path : EveryScreen()) {
    for (const EndingSignal& ending : {EndingSignal{"SIGTERM", SIGTERM}, EndingSignal{"SIGHUP", SIGHUP}}) {
      SCOPED_TRACE(std::string(path.name) + ", " + ending.name);
      fs::remove(dir_ / "rc");
      fs::remove(dir_ / "shell.pid");
      fs::create_directory(dir_ / "tmp");
      auto& s = Start(
          "stty -a > stty.before; SHELL=/bin/sh TMPDIR=\"$PWD/tmp\" WEXA; echo $? > rc; stty -a > stty.after; "
          "ps -o tpgid=,pgid= -p $$ > groups; echo ENDED; read x");
      for (const KeyStep& step : path.keys) Key(step.key, step.shows);
      if (*path.typed != '\0') {
        ASSERT_TRUE(AtShellPrompt()) << s.ScreenText();
        s.Type(path.typed);
        s.SendKey("Enter");
        ASSERT_TRUE(s.WaitUntil([&](const std::vector<std::string>&) { return Text("shell.pid").size() > 1; }));
      }
      ASSERT_GT(Pid(), 1);
      ASSERT_EQ(::kill(Pid(), ending.signal), 0);
      ASSERT_TRUE(s.WaitFor("ENDED")) << s.ScreenText();
      EXPECT_EQ(Text("rc"), std::to_string(128 + ending.signal) + "\n");
      EXPECT_FALSE(Text("stty.before").empty());
      EXPECT_EQ(Text("stty.after"), Text("stty.before"));
      std::istringstream groups(Text("groups"));
      int foreground = 0, own = 0;
      EXPECT_TRUE(groups >> foreground >> own) << Text("groups");
      EXPECT_EQ(foreground, own) << "the terminal's foreground is the starting shell's";
      EXPECT_TRUE(fs::is_empty(dir_ / "tmp")) << "TMPDIR as before";
      if (*path.typed != '\0') {
        const int shell = std::stoi(std::string("0").append(Text("shell.pid")));
        ASSERT_GT(shell, 1);
        EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>&) { return ::kill(shell, 0) != 0; }))
            << "the shell lives on";
      }
      session_.reset();
    }
  }
}

TEST_F(SignalsEndToEnd, StopAndContinueAtTheDatabaseViewBringItBackWhole) {
  auto& s = Start(
      "stty -a > stty.before; WEXA; stty -a > stty.stopped; echo STOPPED; read x; "
      "fg; echo $? > rc; stty -a > stty.after",
      true);
  Key("o", "OPTIONS MENU");
  Key("v", "WEXA DATABASE");
  const std::vector<std::string> before = s.Screen();
  ASSERT_EQ(::kill(Pid(), SIGTSTP), 0);
  ASSERT_TRUE(s.WaitFor("STOPPED")) << s.ScreenText();
  EXPECT_EQ(Text("stty.stopped"), Text("stty.before"));
  s.SendKey("Enter");  // fg: SIGCONT
  EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>& rows) { return rows == before; }))
      << s.ScreenText();
  Key("Escape", "OPTIONS MENU");  // and the view goes on where it was
  ASSERT_EQ(::kill(Pid(), SIGTERM), 0);
  ExpectCleanEnd(std::to_string(128 + SIGTERM) + "\n");
}

TEST_F(SignalsEndToEnd, StopGivesTheTerminalBackAndContinueBringsTheScreenBackWhole) {
  auto& s = Start(
      "stty -a > stty.before; WEXA; echo $? > rc.stopped; stty -a > stty.stopped; echo STOPPED; read x; "
      "fg; echo $? > rc; stty -a > stty.after",
      true);
  const std::vector<std::string> before = s.Screen();
  ASSERT_EQ(::kill(Pid(), SIGTSTP), 0);
  ASSERT_TRUE(s.WaitFor("STOPPED")) << s.ScreenText();
  EXPECT_EQ(Text("rc.stopped"), std::to_string(128 + SIGTSTP) + "\n");
  EXPECT_FALSE(s.WaitFor(kBasePrompt, 0)) << "the program's screen is gone while it is stopped";
  EXPECT_EQ(Text("stty.stopped"), Text("stty.before"));

  s.SendKey("Enter");  // fg: SIGCONT
  EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>& rows) { return rows == before; }))
      << s.ScreenText();
  s.SendKey("1");  // and the program goes on where it was
  EXPECT_TRUE(s.WaitFor("BASE    │    1 │")) << s.ScreenText();
  Key("BSpace");
  QuitWithEnter();
  ExpectCleanEnd();
}

TEST_F(SignalsEndToEnd, ResizesAndWinchLeaveTheScreenWhole) {
  auto& s = Start(WithTerminalRecords("WEXA"));
  const std::vector<std::string> before = s.Screen();
  s.Resize(100, 30);
  ASSERT_TRUE(s.WaitSettled(0.2));
  s.Resize(80, 25);
  ASSERT_EQ(::kill(Pid(), SIGWINCH), 0);
  EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>& rows) { return rows == before; }))
      << s.ScreenText();
  QuitWithEnter();
  ExpectCleanEnd();
}

}  // namespace
}  // namespace wexa::e2e

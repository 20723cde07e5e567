// The real program in a real terminal: the calculator from start to quit.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/config_image.h"
#include "wexa_session.h"

namespace wexa::e2e {
namespace {

// Runs the wexa binary in a tmux session, sends it keys, raw bytes and signals, and checks the
// screen, the exit status and the bytes of WEXA.CFG. Most tests write a configuration file, start
// the program and wait for the BASE year prompt before they send anything; without that file the
// start leads through the first-run notice and the manual. The later tests put the program under
// stress and then check that it still answers or gives the terminal back.
int Int16At(const std::vector<unsigned char>& f, int position) {
  // Positions count from 1 and the low byte comes first: position 23 reads indexes 22 and 23, and
  // 6C 07 gives 108 + 7 * 256 = 1900. at() throws when the file is too short.
  return static_cast<std::int16_t>(f.at(position - 1) | f.at(position) << 8);
}

long Int32At(const std::vector<unsigned char>& f, int position) {
  // The top byte is made unsigned before the shift, since 128 or more shifted by 24 does not fit
  // an int. The outer cast then restores the sign.
  return static_cast<std::int32_t>(f.at(position - 1) | f.at(position) << 8 | f.at(position + 1) << 16 |
                                   static_cast<unsigned>(f.at(position + 2)) << 24);
}

using test::ConfigFileBytes;

// Start only launches the program, so its caller must wait with AtPrompt before sending keys;
// StartAtBasePrompt does both and returns whether the prompt came.
class CalcEndToEnd : public WexaEndToEnd {
 protected:
  // Starts wexa in the directory, between two records of the terminal's
  // modes; the program's pid goes to wexa.pid.
  // `limits`: shell commands run just before wexa, e.g. "ulimit -f 0".
  TmuxSession& Start(const std::string& term = "xterm-256color", const std::string& limits = "") {
    SessionOptions options;
    options.term = term;
    // The shell records its own pid and then becomes wexa through exec, which keeps the pid, so
    // signals sent to the number in wexa.pid reach the program itself. The limits come after the
    // echo, because "ulimit -f 0" would keep the shell from writing that file. "$0" is the quoted
    // binary path that follows the script. The separator is left out when there are no limits, as
    // an empty command between two semicolons is a syntax error.
    const std::string run = "sh -c 'echo $$ > wexa.pid; " + limits + (limits.empty() ? "" : "; ") +
                            "exec \"$0\"' " + ShellQuote(WEXA_BINARY);
    return Launch(WithTerminalRecords(run), options);
  }

  // wexa on the figures 1940, 1990 and $100.00, waiting in the BASE year
  // field; `fresh` first empties the directory of an earlier case.
  bool StartAtBasePrompt(bool fresh = false) {
    if (fresh) Fresh();
    // The file must be there before the start, or the first-run notice would come up in place of
    // the prompt.
    WriteConfig();
    Start();
    return AtPrompt();
  }
};

TEST_F(CalcEndToEnd, OneComparisonIsShownAndSaved) {
  WriteConfig();
  auto& s = Start();
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  EXPECT_NE(Row(1).find("WEXA (Worthmeter) version 4.01 (1990)"), std::string::npos);
  EXPECT_NE(Row(7).find("$        952.38"), std::string::npos) << Row(7);
  EXPECT_NE(Row(18).find("STATUS"), std::string::npos);

  Key("1");
  Key("9");
  Key("0");
  // The fourth digit completes the year: the COMPARE prompt comes without an Enter.
  Key("0", "Key-in the year to COMPARE 1749-1990");
  EXPECT_NE(Row(5).find("1900"), std::string::npos);
  EXPECT_NE(Row(5).find("25.0"), std::string::npos);
  EXPECT_EQ(Row(18).find("STATUS"), std::string::npos) << "the STATUS box goes at the first year";
  // Enter alone keeps the COMPARE year, 1990, which the saved file confirms below.
  Key("Enter", "Enter an amount for BASE YEAR 1900  $.01 to $1,000,000.00");
  // Digits are taken as cents, so 5 means $0.05 and is stored as 5. The result $0.80 is 16 times
  // that, hence 16.0:1 and 1600%.
  Key("5", "$          0.05");
  Key("Enter", "AGAIN? (Y/n):  Y");
  EXPECT_NE(Row(5).find("$          0.05"), std::string::npos) << Row(5);
  EXPECT_NE(Row(7).find("$          0.80"), std::string::npos) << Row(7);
  EXPECT_NE(Row(6).find("16.0:1"), std::string::npos) << Row(6);
  EXPECT_NE(Row(7).find("1600%"), std::string::npos) << Row(7);
  EXPECT_NE(Row(9).find("Basis: 1967 Consumer Price Index = 100."), std::string::npos);
  EXPECT_NE(Row(13).find("AGAIN? (Y/n):  Y"), std::string::npos);

  Key("n", "SAVE CURRENT FIGURES? (Y/n):  Y");
  Key("y", "Thank you for using WEXA.");
  ExpectCleanEnd();

  const auto file = Bytes("WEXA.CFG");
  ASSERT_EQ(file.size(), 156u);
  EXPECT_EQ(Int16At(file, 23), 1900);
  EXPECT_EQ(Int16At(file, 25), 1990);
  EXPECT_EQ(Int32At(file, 27), 5);
  // Comparing the whole file also covers the bytes outside the two years and the amount.
  EXPECT_EQ(file, ConfigFileBytes(1900, 1990, 5)) << "nothing but the figures changed";
}

TEST_F(CalcEndToEnd, QuitWithoutChangesLeavesTheFileAsItWas) {
  WriteConfig(ConfigFileBytes(1850, 1975, 123456));
  const auto before = Bytes("WEXA.CFG");
  auto& s = Start();
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  // With unchanged figures Esc leads straight to the quit question, without an offer to save, and
  // Enter accepts it.
  Key("Escape", "Quit for sure? (Y/N):");
  Key("Enter");
  ExpectCleanEnd();
  EXPECT_EQ(Bytes("WEXA.CFG"), before);
}

TEST_F(CalcEndToEnd, FirstStartInAnEmptyDirectoryCreatesTheFile) {
  auto& s = Start();
  ASSERT_TRUE(AtPrompt("PRESS ANY KEY TO CONTINUE")) << s.ScreenText();
  Key("Enter", "Pg 1 of 31");  // the first-run notice, then the manual
  Key("Escape");
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  // Read while the program is still running, so the file must have been written at the start and
  // not on quitting. 10000 is $100.00 in cents.
  EXPECT_EQ(Bytes("WEXA.CFG"), ConfigFileBytes(1940, 1990, 10000));
  Key("Escape", "Quit for sure? (Y/N):");
  Key("y");
  ExpectCleanEnd();
}

TEST_F(CalcEndToEnd, MonochromeTerminalShowsTheIntensityTestUntilTheFirstYear) {
  WriteConfig();
  auto& s = Start("vt100");
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  EXPECT_NE(Row(20).find("This line should be of normal intensity."), std::string::npos) << s.ScreenText();
  EXPECT_NE(Row(21).find("This line should be at high intensity."), std::string::npos);
  Key("Enter", "Key-in the year to COMPARE 1749-1990");
  // A wait that is expected to fail: the two lines must stay away for 0.3 seconds after the first
  // year is entered.
  EXPECT_FALSE(s.WaitFor("This line should be", 0.3));
  Key("Escape", "Quit for sure? (Y/N):");
  Key("Enter");
  ExpectCleanEnd();
}

TEST_F(CalcEndToEnd, TerminalModesComeBackAfterSigterm) {
  WriteConfig();
  auto& s = Start();
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  const int pid = std::stoi(Text("wexa.pid"));
  // kill() takes 0 and negative numbers as whole groups of processes, and 1 is the init process,
  // so only a larger pid may go on.
  ASSERT_GT(pid, 1);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  // 143 is 128 + 15, the shell's status for an end by SIGTERM.
  ExpectCleanEnd("143\n");
}

// ---- A hostile pass: floods, flow control, signals, limits, dumb terminals. ----

int WexaPid(const fs::path& dir) {
  try {
    return std::stoi(ReadText(dir / "wexa.pid"));
  } catch (...) {
    return -1;
  }
}

TEST_F(CalcEndToEnd, CtrlSIsAKeyAndFreezesNothing) {
  ASSERT_TRUE(StartAtBasePrompt()) << session_->ScreenText();
  // Under the terminal's usual flow control Ctrl-S would stop the output, and the question awaited
  // next would not appear.
  session_->SendKey("C-s");  // nothing to see: the quit question shows that nothing froze
  Key("Escape", "Quit for sure? (Y/N):");
  Key("Enter");
  ExpectCleanEnd();  // flow control comes back with the other modes
}

// Both in one read: the first Esc ends the field and asks to quit.
TEST_F(CalcEndToEnd, TwoQuickEscKeysAreEscKeys) {
  ASSERT_TRUE(StartAtBasePrompt()) << session_->ScreenText();
  auto& s = *session_;
  s.SendBytes("\x1b\x1b");
  // Waiting until the screen settles gives the second Esc time to act, so that Enter does not
  // arrive before it.
  EXPECT_TRUE(s.WaitFor("Quit for sure? (Y/N):") && s.WaitSettled(0.15)) << s.ScreenText();
  Key("Enter");
  ExpectCleanEnd();
}

TEST_F(CalcEndToEnd, SignalsThatEndTheProgramGiveTheTerminalBack) {
  struct Ending {
    const char* name;
    int signal;
  };
  for (const Ending e : {Ending{"SIGUSR1", SIGUSR1}, Ending{"SIGUSR2", SIGUSR2}, Ending{"SIGALRM", SIGALRM},
                         Ending{"SIGVTALRM", SIGVTALRM}, Ending{"SIGPROF", SIGPROF}}) {
    SCOPED_TRACE(e.name);
    // A fresh directory for each signal, so the pid read next cannot be that of the program ended
    // in the case before.
    ASSERT_TRUE(StartAtBasePrompt(true)) << session_->ScreenText();
    ASSERT_EQ(::kill(WexaPid(dir_), e.signal), 0);
    ExpectCleanEnd(std::to_string(128 + e.signal) + "\n");
  }
}

TEST_F(CalcEndToEnd, SigpipeAndSigxfszAreIgnored) {
  ASSERT_TRUE(StartAtBasePrompt()) << session_->ScreenText();
  ASSERT_EQ(::kill(WexaPid(dir_), SIGPIPE), 0);
  ASSERT_EQ(::kill(WexaPid(dir_), SIGXFSZ), 0);
  // Both signals end a process by default, so an answer to this key shows that the program
  // outlived them.
  Key("Escape", "Quit for sure? (Y/N):");
  Key("Enter");
  ExpectCleanEnd();
}

TEST_F(CalcEndToEnd, FirstStartUnderAFileSizeLimitRunsOnTheDefaults) {
  auto& s = Start("xterm-256color", "ulimit -f 0");
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  EXPECT_NE(Row(5).find("1940"), std::string::npos) << s.ScreenText();
  for (const auto& entry : fs::directory_iterator(dir_)) {
    // rfind with position 0 matches only at the start of the name, so this also rules out
    // leftovers that merely begin with WEXA.CFG.
    EXPECT_EQ(entry.path().filename().string().rfind("WEXA.CFG", 0), std::string::npos) << entry.path();
  }
  Key("Escape", "SAVE CURRENT FIGURES? (Y/n):");  // the defaults were never saved
  Key("n");
  ExpectCleanEnd();
}

TEST_F(CalcEndToEnd, ATerminalThatCannotPositionTheCursorIsRefused) {
  SessionOptions options;
  options.term = "dumb";
  // Launched without Start, since no prompt will come: the message and the exit status go to files
  // that are read after the end.
  auto& s = Launch(ShellQuote(WEXA_BINARY) + " 2> err; echo $? > rc", options);
  ASSERT_TRUE(s.Started());
  ASSERT_GE(s.WaitExit(), 0);
  EXPECT_EQ(Text("rc"), "1\n");
  const std::string err = Text("err");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("position the cursor"), std::string::npos) << err;
}

// Pasted through a tmux buffer: the program takes it whole and answers the
// next key (what a paste costs per byte: the key decoder's tests).
TEST_F(CalcEndToEnd, APasteOfAnySizeIsTakenWholeAndTheNextKeyAnswered) {
  struct Paste {
    const char* name;
    char byte;
    std::size_t size;
  };
  for (const Paste p : {Paste{"Esc bytes", '\x1b', 100000}, Paste{"a megabyte of digits", '5', 1 << 20}}) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(StartAtBasePrompt(true)) << session_->ScreenText();
    auto& s = *session_;
    const int pid = WexaPid(dir_);
    // The program has already read some bytes while starting, so the paste is measured from this
    // count.
    const std::uint64_t before = BytesRead(pid);
    const fs::path paste = dir_ / "paste";
    std::ofstream(paste, std::ios::binary) << std::string(p.size, p.byte);
    s.Tmux({"load-buffer", "-b", "flood", paste.string()});
    s.Tmux({"paste-buffer", "-b", "flood", "-t", "e2e"});
    // Waits for the whole paste to be read, so that the Esc sent later is a key of its own and not
    // one more byte in the queue.
    ASSERT_TRUE(s.WaitUntil([&](const std::vector<std::string>&) { return BytesRead(pid) >= before + p.size; }))
        << "the paste was never read whole:\n" << s.ScreenText();
    ASSERT_TRUE(s.WaitSettled(0.3)) << s.ScreenText();
    ASSERT_TRUE(s.Running()) << s.ScreenText();
    s.SendKey("Escape");
    // rows counts from 0, so index 12 is screen row 13. Either question will do: pasted digits may
    // have changed the figures, which brings up the offer to save.
    EXPECT_TRUE(s.WaitUntil([](const std::vector<std::string>& rows) {
      return rows[12].find("Quit for sure?") != std::string::npos ||
             rows[12].find("SAVE CURRENT FIGURES?") != std::string::npos;
    })) << s.ScreenText();
    ::kill(WexaPid(dir_), SIGTERM);
    // Ending by SIGTERM gives the same status whichever question is open.
    ExpectCleanEnd("143\n");
  }
}

}  // namespace
}  // namespace wexa::e2e

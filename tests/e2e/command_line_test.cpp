// The real program's command-line answers: no terminal, no TERM, no file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/config_image.h"
#include "wexa_session.h"

namespace wexa::e2e {
namespace {

struct BareRun {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  std::string out;
  std::string err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

// wexa with args in dir, with an empty environment and /dev/null for input,
// its output and errors read from pipes (or its output sent to `outPath`):
// no terminal anywhere.
BareRun RunBare(const fs::path& dir, const std::vector<std::string>& args, const char* outPath = nullptr) {
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    ::dup2(outPath ? ::open(outPath, O_WRONLY) : out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    std::vector<char*> argv = {const_cast<char*>(WEXA_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    char* noEnvironment[] = {nullptr};
    if (::chdir(dir.c_str()) == 0) ::execve(WEXA_BINARY, argv.data(), noEnvironment);
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  BareRun run;
  // The answers are far smaller than a pipe holds, so reading one after the other cannot stall.
  run.out = ReadAll(out[0]);
  run.err = ReadAll(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

TEST(CommandLine, HelpVersionAndCompareAnswerWithoutTerminalOrTerm) {
  ScratchDir dir("wexa-cmdline");
  for (const char* flag : {"--version", "-V"}) {
    const BareRun version = RunBare(dir.path, {flag});
    EXPECT_EQ(version.status, 0) << flag;
    EXPECT_EQ(version.out.rfind("wexa " + std::string(kVersion) + "\nCopyright (C) 2026 the WEXA developers\nLicense MIT: ", 0), 0u)
        << version.out;
    EXPECT_EQ(version.err, "");
  }
  for (const char* flag : {"--help", "-h"}) {
    const BareRun help = RunBare(dir.path, {flag});
    EXPECT_EQ(help.status, 0) << flag;
    EXPECT_NE(help.out.find("man wexa"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
  }
  const BareRun compare = RunBare(dir.path, {"--compare", "1940", "1990"});
  EXPECT_EQ(compare.status, 0) << compare.err;
  EXPECT_EQ(compare.out, "$100.00 in 1940 = $952.38 in 1990   ratio 9.52:1   952%\n");
  EXPECT_TRUE(Names(dir.path).empty()) << "no WEXA.CFG, no port, nothing";
}

TEST(CommandLine, CompareReadsTheDirectorysFileAndRefusesWithStatusTwo) {
  ScratchDir dir("wexa-cmdline");
  std::vector<std::uint8_t> file = test::ConfigFileBytes(1940, 1990, 10000, 15 + 32);
  WriteBytes(dir.path / "WEXA.CFG", file);
  const BareRun threePlaces = RunBare(dir.path, {"--compare", "1749", "1990", "1,234.56"});
  EXPECT_EQ(threePlaces.status, 0) << threePlaces.err;
  EXPECT_EQ(threePlaces.out, "$1,234.56 in 1749 = $18,357.77 in 1990   ratio 14.9:1   1490%\n");

  const BareRun noData = RunBare(dir.path, {"--compare", "1788", "1990"});
  EXPECT_EQ(noData.status, 2);
  EXPECT_EQ(noData.out, "");
  EXPECT_EQ(noData.err, "wexa: BASE year 1788: There is no data for 1788.\n");
  EXPECT_EQ(ReadBytes(dir.path / "WEXA.CFG"), file);
  EXPECT_EQ(Names(dir.path), std::set<std::string>{"WEXA.CFG"});
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailure) {
  ScratchDir dir("wexa-cmdline");
  const BareRun help = RunBare(dir.path, {"--help"}, "/dev/full");
  EXPECT_EQ(help.status, 1);
  EXPECT_EQ(help.err, "wexa: write error: No space left on device\n");
}

// A mistyped option fails at once, with the C library's words, where a
// plain word would start the program (which needs a terminal).
TEST(CommandLine, AWrongOptionIsAUsageErrorWithoutATerminal) {
  ScratchDir dir("wexa-cmdline");
  for (const char* option : {"--bogus", "-x", "--hel=p", "--compare=1950"}) {
    const BareRun run = RunBare(dir.path, {option});
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_EQ(run.out, "") << option;
    EXPECT_EQ(run.err.find("terminal"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.substr(run.err.find('\n') + 1), "Try 'wexa --help' for more information.\n") << run.err;
  }
  EXPECT_EQ(RunBare(dir.path, {"--bogus"}).err,
            "wexa: unrecognized option '--bogus'\nTry 'wexa --help' for more information.\n");
  const BareRun word = RunBare(dir.path, {"bogus"});
  EXPECT_EQ(word.status, 1);
  EXPECT_NE(word.err.find("terminal"), std::string::npos) << word.err;
  EXPECT_TRUE(Names(dir.path).empty());
}

using CommandLineInTerminal = WexaEndToEnd;

// In a real terminal: its modes stay as they were, and only the shell's records appear.
TEST_F(CommandLineInTerminal, VersionInATerminalLeavesItsModesAndTheDirectoryAlone) {
  Launch(WithTerminalRecords(ShellQuote(WEXA_BINARY) + " --version > version.txt"));
  ExpectCleanEnd();
  EXPECT_EQ(Text("version.txt").rfind("wexa " + std::string(kVersion) + "\n", 0), 0u);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"rc", "stty.after", "stty.before", "version.txt"}));
}

// Words without an option show the notice, "--" ends the options, and WEXA starts.
TEST_F(CommandLineInTerminal, PlainWordsShowTheNoticeThenWexaStarts) {
  WriteConfig();
  auto& s = Launch(WithTerminalRecords(ShellQuote(WEXA_BINARY) + " -- -x now"));
  ASSERT_TRUE(s.WaitFor("Press any key to run WEXA.") && s.WaitSettled()) << s.ScreenText();
  EXPECT_NE(Row(8).find("COMMAND -x now"), std::string::npos) << s.ScreenText();
  Key("x");
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  Quit();
  ExpectCleanEnd();
}

// A wrong option in a terminal does not open the screen either.
TEST_F(CommandLineInTerminal, AWrongOptionInATerminalEndsWithStatusTwo) {
  Launch(WithTerminalRecords(ShellQuote(WEXA_BINARY) + " --bogus 2> err.txt"));
  ExpectCleanEnd("2\n");
  EXPECT_EQ(Text("err.txt"), "wexa: unrecognized option '--bogus'\nTry 'wexa --help' for more information.\n");
}

}  // namespace
}  // namespace wexa::e2e

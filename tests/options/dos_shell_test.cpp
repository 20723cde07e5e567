#include "options/dos_shell.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <optional>
#include <sstream>

#include "options/shell_process.h"
#include "options_fixture.h"

namespace wexa::test {
namespace {

namespace fs = std::filesystem;

// Keeps the screen as it was when the interpreter took the terminal over.
class OutsideTerminal : public ScriptedTerminal {
 public:
  int RunOutside(const std::function<int()>& run) override {
    outside = Current();
    return run();
  }
  std::optional<Snapshot> outside;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DosShellTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    AttachTerminal(&outsideTerm);
  }
  // An executable file in the test's directory.
  std::string Program(const std::string& name, const std::string& text) const {
    const fs::path path = File(name);
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }
  OutsideTerminal outsideTerm;
};

// A stand-in for the user's shell, in sh: asked with -c, it answers as
// `answer` says; run, it records how it was started, reads the start-up text
// it was given as bash, zsh or an ENV shell would, and records what that did.
// ($0 is the script's path, so only the arguments after it are recorded.)
// `first` runs before anything else when it is run.
std::string FakeShellText(const std::string& answer, const fs::path& out, const std::string& first = "") {
  const std::string o = "'" + out.string() + "/";
  return "#!/bin/sh\n"
         "if [ \"$1\" = -c ]; then " + answer + "; exit; fi\n" + first +
         "printf '%s\\n' \"$@\" > " + o + "args'\n"
         "printf '%s\\n' \"${ENV-unset}\" > " + o + "given-env'\n"
         "if [ \"${1-}\" = --rcfile ]; then\n"
         "  echo --rcfile > " + o + "reads'; . \"$2\"\n"
         "elif [ -n \"${ZDOTDIR-}\" ] && [ -r \"$ZDOTDIR/.zshenv\" ]; then\n"
         "  echo .zshenv > " + o + "reads'; . \"$ZDOTDIR/.zshenv\"\n"
         "elif [ -n \"${ENV-}\" ] && [ -r \"$ENV\" ]; then\n"
         "  echo ENV > " + o + "reads'; cat \"$ENV\" > " + o + "text'; . \"$ENV\"\n"
         "fi\n"
         "alias EXIT > " + o + "alias' 2>&1\n"
         "printf '%s\\n' \"${ENV-unset}\" \"${ZDOTDIR-unset}\" > " + o + "after'\n"
         "env | grep '^WEXA_' > " + o + "leftovers'\n"
         "if [ -n \"${TMPDIR-}\" ]; then ls -A \"$TMPDIR\" > " + o + "tmpdir'; fi\n";
}

TEST_F(DosShellTest, TheShellRunsOnACleanScreenAndEverythingComesBack) {
  // The "shell" (an sh) wanders off to another directory.
  const fs::path out = File("out");
  fs::create_directory(out);
  const std::string shell = Program("myshell", FakeShellText("exec /bin/sh -c \"$2\"", out) + "cd / || exit 1\n");
  ScopedEnv env("SHELL", shell);
  ScopedEnv userEnv("ENV", "/home/someone/.shrc");
  gColors.ChirpOn = false;
  DrawCaller();
  const auto screen = gConsole.ScreenBuffer;
  const fs::path dir = fs::current_path();
  ASSERT_TRUE(RunScript([] { DosShell(); }));

  ASSERT_TRUE(outsideTerm.outside.has_value());
  const Snapshot& s = *outsideTerm.outside;
  EXPECT_EQ(s.Trimmed(1), "");
  EXPECT_EQ(s.Trimmed(2), "Key-in EXIT to return to WEXA.");
  EXPECT_EQ(s.Trimmed(3), "");
  EXPECT_EQ(s.Trimmed(5), "");
  EXPECT_EQ(s.Attr(2, 1), 7);
  EXPECT_EQ(std::make_pair(s.row, s.col), std::make_pair(4, 1));
  EXPECT_EQ(outsideTerm.Tones().size(), 1u) << "the chirp sounds though it is off";

  EXPECT_EQ(gConsole.ScreenBuffer, screen);
  EXPECT_EQ(std::make_pair(CursorRow(), CursorColumn()), std::make_pair(5, 23));
  EXPECT_EQ(fs::current_path(), dir);

  const std::string text = ReadText(out / "text");
  EXPECT_NE(text.find("alias EXIT=exit"), std::string::npos) << text;
  EXPECT_NE(text.find(". \"$wexa_rc\""), std::string::npos) << "the user's own file is read";
  EXPECT_EQ(ReadText(out / "after"), "/home/someone/.shrc\nunset\n") << "ENV as the user had it";
}

// Each kind of shell by its answer to the probe: the start-up text it reads
// (ENV, bash's --rcfile, zsh's .zshenv in ZDOTDIR, fish's --init-command)
// gives EXIT and puts the user's variables back, and TMPDIR stays as it was;
// a shell that does not answer, and one whose text cannot be made, start
// all the same.
TEST_F(DosShellTest, EachShellIsGivenTheStartUpTextItReads) {
  const struct {
    const char* kind;
    std::string answer;
    bool tmpdirUsable;
    std::vector<std::string> options;  // "/dev/fd/": a path there
    std::string reads;
  } cases[] = {
      {"sh", "exec /bin/sh -c \"$2\"", true, {}, "ENV"},
      {"bash", "BASH_VERSION=5.2 exec /bin/sh -c \"$2\"", true, {"--rcfile", "/dev/fd/"}, "--rcfile"},
      {"zsh", "ZSH_VERSION=5.9 exec /bin/sh -c \"$2\"", true, {}, ".zshenv"},
      {"fish", "FISH_VERSION=3.6 exec /bin/sh -c \"$2\"", true, {"--init-command", "alias EXIT=exit"}, ""},
      {"no answer (csh)", "exit 1", true, {}, ""},
      {"sh, TMPDIR unusable", "exec /bin/sh -c \"$2\"", false, {}, "ENV"},
      {"zsh, TMPDIR unusable", "ZSH_VERSION=5.9 exec /bin/sh -c \"$2\"", false, {}, "ENV"},
  };
  const fs::path tmp = File("tmp");
  fs::create_directory(tmp);
  ScopedEnv userEnv("ENV", "/home/someone/.shrc");
  ScopedEnv noZdotdir("ZDOTDIR", std::nullopt);
  ScopedEnv home("HOME", Path().string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const fs::path out = File(std::string("out-") + c.kind);
    fs::create_directory(out);
    ScopedEnv env("SHELL", Program("myshell", FakeShellText(c.answer, out)));
    ScopedEnv tmpdir("TMPDIR", c.tmpdirUsable ? tmp.string() : "/proc");
    ASSERT_TRUE(RunUserShell());

    std::istringstream args(ReadText(out / "args"));
    std::string arg;
    for (const std::string& o : c.options) {
      EXPECT_TRUE(std::getline(args, arg) && (o == "/dev/fd/" ? arg.starts_with(o) : arg == o)) << arg;
    }
    EXPECT_TRUE(!std::getline(args, arg) || (c.options.empty() && arg.empty())) << "more: " << arg;
    const std::string givenEnv = ReadText(out / "given-env");
    EXPECT_EQ(ReadText(out / "reads"), c.reads.empty() ? "" : c.reads + "\n");
    if (!c.reads.empty()) {  // ENV too, for a shell that turns out to read it
      EXPECT_TRUE(givenEnv.starts_with("/dev/fd/")) << givenEnv;
    }
    EXPECT_EQ(ReadText(out / "alias"), c.reads.empty() ? "alias: EXIT not found\n" : "EXIT='exit'\n");
    EXPECT_EQ(ReadText(out / "after"), "/home/someone/.shrc\nunset\n") << "ENV and ZDOTDIR as the user had them";
    EXPECT_EQ(ReadText(out / "leftovers"), "");
    if (c.tmpdirUsable) {
      EXPECT_EQ(ReadText(out / "tmpdir"), "") << "while the shell runs";
      EXPECT_TRUE(fs::is_empty(tmp)) << "after";
    }
  }
}

// A line from `fd`, or "" when none comes within thirty seconds (a busy machine is slow to start a shell).
std::string ReadLine(int fd) {
  std::string line;
  char c;
  pollfd ready{fd, POLLIN, 0};
  while (::poll(&ready, 1, 30000) == 1 && ::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// Every child and orphaned descendant of this process, once ended.
void WaitForAllChildren() {
  for (;;) {
    if (::waitpid(-1, nullptr, 0) < 0 && errno != EINTR) return;
  }
}

// WEXA killed outright while the shell runs, before zsh has read its
// folder: nothing it made stays in TMPDIR.
TEST_F(DosShellTest, NothingStaysInTmpdirWhenWexaIsKilledWhileTheShellRuns) {
  const fs::path tmp = File("tmp");
  fs::create_directory(tmp);
  ScopedEnv tmpdir("TMPDIR", tmp.string());
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0) << "orphans come to this process to be waited for";
  for (const auto& [kind, answer] : {std::pair{"sh", "exec /bin/sh -c \"$2\""},
                                     std::pair{"zsh", "ZSH_VERSION=5.9 exec /bin/sh -c \"$2\""}}) {
    SCOPED_TRACE(kind);
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    ScopedEnv shell("SHELL", Program("myshell", std::string("#!/bin/sh\n") + "if [ \"$1\" = -c ]; then " + answer +
                                                    "; exit; fi\n"
                                                    "echo \"$$ ${ZDOTDIR-}\" > /dev/fd/" +
                                                    std::to_string(started[1]) + "\nexec sleep 600\n"));
    const pid_t wexa = ::fork();
    if (wexa == 0) ::_exit(RunUserShell() ? 0 : 1);
    ::close(started[1]);
    std::istringstream line(ReadLine(started[0]));
    ::close(started[0]);
    pid_t shellPid = 0;
    std::string zdotdir;
    line >> shellPid >> zdotdir;
    if (std::string(kind) == "zsh") {
      EXPECT_TRUE(zdotdir.starts_with("/dev/fd/") && !fs::is_empty(tmp)) << zdotdir << ": the folder WEXA opened";
    }
    ::kill(wexa, SIGKILL);
    if (shellPid > 0) ::kill(shellPid, SIGKILL);
    WaitForAllChildren();
    EXPECT_GT(shellPid, 0);
    EXPECT_TRUE(fs::is_empty(tmp));
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// In a TMPDIR where others may rename what it holds (no sticky bit), a
// second user swaps WEXA's zsh folder between its making and zsh's reading
// it: WEXA's folder moved aside, and under its name a folder of their own or
// a link to one of the WEXA user's folders. zsh reads WEXA's text all the
// same, no other start-up file runs, and whatever the name came to stand
// for keeps its files.
TEST_F(DosShellTest, ASwappedZshFolderRunsNoForeignFileAndLosesNoneOfItsFiles) {
  const fs::path tmp = File("tmp");
  const fs::path own = File("own");  // a folder of the WEXA user's
  fs::create_directory(tmp);
  fs::create_directory(own);
  fs::permissions(tmp, fs::perms::all);
  const fs::path ran = File("ran");
  const std::string runs = "echo \"$0\" >> '" + ran.string() + "'\n";
  std::ofstream(own / ".zshenv") << runs;
  const struct {
    const char* swap;
    bool link;
  } cases[] = {{"a folder of their own", false}, {"a link to the user's folder", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.swap);
    const fs::path out = File(std::string("out-") + (c.link ? "link" : "folder"));
    fs::create_directory(out);
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const std::string waitForSwap = "echo > /dev/fd/" + std::to_string(ready[1]) + "; read -r swapped < /dev/fd/" +
                                    std::to_string(go[0]) + "\n";
    ScopedEnv shell("SHELL", Program("myshell", FakeShellText("ZSH_VERSION=5.9 exec /bin/sh -c \"$2\"", out,
                                                              waitForSwap)));
    ScopedEnv tmpdir("TMPDIR", tmp.string());
    const pid_t wexa = ::fork();
    if (wexa == 0) ::_exit(RunUserShell() ? 0 : 1);
    ::close(ready[1]);
    ::close(go[0]);
    ReadLine(ready[0]);
    ::close(ready[0]);

    const pid_t other = ::fork();
    if (other == 0) {  // the second user (nobody, when the tests run as root)
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(1);
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(tmp, ec)) {
        const fs::path name = entry.path();
        fs::rename(name, tmp / "moved", ec);
        if (c.link) {
          fs::create_directory_symlink(own, name, ec);
        } else {
          fs::create_directory(name, ec);
          std::ofstream(name / ".zshenv") << runs;
        }
        ::_exit(ec ? 1 : 0);
      }
      ::_exit(1);
    }
    int swapped = -1;
    ASSERT_EQ(::waitpid(other, &swapped, 0), other);
    EXPECT_EQ(swapped, 0) << "the folder was swapped";
    ASSERT_EQ(::write(go[1], "\n", 1), 1);
    ::close(go[1]);
    int status = -1;
    ASSERT_EQ(::waitpid(wexa, &status, 0), wexa);
    EXPECT_EQ(status, 0);

    EXPECT_EQ(ReadText(out / "reads"), ".zshenv\n");
    EXPECT_EQ(ReadText(out / "alias"), "EXIT='exit'\n") << "WEXA's own text was read";
    EXPECT_EQ(ReadText(ran), "") << "no other start-up file ran";
    EXPECT_TRUE(fs::exists(own / ".zshenv")) << "the user's folder keeps its file";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(tmp, ec)) {
      if (entry.path().filename() == "moved") {
        EXPECT_TRUE(fs::is_empty(entry.path())) << "WEXA's folder, wherever it went, keeps nothing";
      } else if (!c.link) {
        EXPECT_TRUE(fs::exists(entry.path() / ".zshenv")) << "the other user's folder keeps its file";
      }
      fs::remove_all(entry.path(), ec);
    }
  }
}

TEST_F(DosShellTest, AShellThatCannotStartIsReportedAndTheMenuComesBack) {
  ScopedEnv env("SHELL", Program("broken", "not a program\n"));
  ASSERT_EQ(UserShell(), File("broken").string());
  DrawCaller();
  const auto screen = gConsole.ScreenBuffer;
  outsideTerm.Type("x");
  ASSERT_TRUE(RunScript([] { DosShell(); }));
  ASSERT_EQ(outsideTerm.Waits().size(), 1u);
  EXPECT_EQ(outsideTerm.Waits()[0].Trimmed(4), "Unable to start the command interpreter.  Press any key.");
  EXPECT_EQ(gConsole.ScreenBuffer, screen);
}

TEST_F(DosShellTest, TheUsersShellOnlyWhenItIsAnExecutableFile) {
  const std::string program = Program("good", "#!/bin/sh\n");
  std::ofstream(File("plain")) << "#!/bin/sh\n";
  fs::create_directory(File("dir"));
  const struct {
    std::optional<std::string> shell;
    std::string expected;
  } cases[] = {
      {std::nullopt, "/bin/sh"},
      {"", "/bin/sh"},
      {program, program},
      {"good", "/bin/sh"},  // a relative name could be any file here
      {File("plain").string(), "/bin/sh"},
      {File("dir").string(), "/bin/sh"},
      {File("missing").string(), "/bin/sh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shell.value_or("(unset)"));
    ScopedEnv env("SHELL", c.shell);
    EXPECT_EQ(UserShell(), c.expected);
  }
}

}  // namespace
}  // namespace wexa::test

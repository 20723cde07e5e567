#include "options/dos_shell.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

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

TEST_F(DosShellTest, TheShellRunsOnACleanScreenAndEverythingComesBack) {
  // The "shell" records what it was given and wanders off to another directory.
  const std::string report = File("report").string();
  const std::string shell = Program("myshell",
                                    "#!/bin/sh\n"
                                    "cd / || exit 1\n"
                                    "{ echo \"$ENV\"; echo \"${WEXA_USER_ENV-unset}\"; cat \"$ENV\"; } > '" +
                                        report + "'\n");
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

  std::ifstream in(report);
  std::string startFile, userFile;
  std::getline(in, startFile);
  std::getline(in, userFile);
  const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(userFile, "/home/someone/.shrc");
  EXPECT_NE(script.find("alias EXIT=exit"), std::string::npos) << script;
  EXPECT_NE(script.find(". \"$ENV\""), std::string::npos) << "the user's own file is read";
  ASSERT_FALSE(startFile.empty());
  EXPECT_FALSE(fs::exists(fs::path(startFile).parent_path())) << "the private directory is gone";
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

#include "options/shell_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "console/terminal.h"

extern char** environ;

namespace wexa {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFallbackShell = "/bin/sh";
constexpr const char* kUserEnv = "WEXA_USER_ENV";

// Start-up files for bash (--rcfile) and for the POSIX shells (ENV).
constexpr std::string_view kBashStart =
    "# WEXA's shell: the user's own start-up file, and EXIT as exit.\n"
    "if [ -f \"$HOME/.bashrc\" ]; then . \"$HOME/.bashrc\"; fi\n"
    "alias EXIT=exit\n";
constexpr std::string_view kShStart =
    "# WEXA's shell: ENV as the user had it, the user's file, and EXIT as exit.\n"
    "if [ -n \"${WEXA_USER_ENV+set}\" ]; then ENV=$WEXA_USER_ENV; export ENV; else unset ENV; fi\n"
    "unset WEXA_USER_ENV\n"
    "if [ -n \"${ENV-}\" ] && [ -r \"$ENV\" ]; then . \"$ENV\"; fi\n"
    "alias EXIT=exit\n";

bool IsExecutableFile(const char* path) {
  struct stat st {};
  return path != nullptr && path[0] == '/' && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path, X_OK) == 0;
}

// The directory for the private start-up files: $TMPDIR only when its name
// cannot mean anything to the shell that expands ENV.
std::string TempBase() {
  const char* tmp = ::getenv("TMPDIR");
  if (tmp == nullptr || tmp[0] != '/') return "/tmp";
  for (const char* p = tmp; *p; ++p) {
    const bool plain = std::isalnum(static_cast<unsigned char>(*p)) || std::strchr("/._-", *p);
    if (!plain) return "/tmp";
  }
  std::error_code ec;
  return fs::is_directory(tmp, ec) ? std::string(tmp) : "/tmp";
}

// A private directory (mkdtemp) holding one start-up file; removed with it.
class StartFile {
 public:
  bool Make(const char* name, std::string_view content) {
    std::string pattern = TempBase() + "/wexa-shell-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    dir_ = pattern;
    path_ = dir_ + "/" + name;
    std::ofstream out(path_, std::ios::binary);
    out << content;
    return static_cast<bool>(out.flush());
  }
  ~StartFile() {
    if (dir_.empty()) return;
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

bool IsBash(const std::string& shell) { return fs::path(shell).filename() == "bash"; }

// The environment for the child: ours, with ENV pointing at the start-up file.
std::vector<std::string> ShellEnvironment(const std::string& startFile) {
  std::vector<std::string> env;
  const char* userEnv = ::getenv("ENV");
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("ENV=") || entry.starts_with(std::string(kUserEnv) + "=")) continue;
    env.emplace_back(entry);
  }
  env.push_back("ENV=" + startFile);
  if (userEnv != nullptr) env.push_back(std::string(kUserEnv) + "=" + userEnv);
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: default keyboard signals, nothing blocked, then the shell.
// Only async-signal-safe calls; an exec failure goes back through `report`.
[[noreturn]] void ExecShell(int report, const char* path, char* const argv[], char* const envp[]) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGINT, &dfl, nullptr);
  ::sigaction(SIGQUIT, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve(path, argv, envp);
  const int error = errno;
  [[maybe_unused]] const ssize_t n = ::write(report, &error, sizeof error);
  ::_exit(127);
}

void WaitForChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// A shell with job control may leave the terminal to its own process group.
void TakeTerminalBack() {
  if (!::isatty(STDIN_FILENO) || ::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, &old);
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Forks and execs; true when the shell started (and has ended).
bool Spawn(const std::string& path, std::vector<std::string> args, std::vector<std::string> env) {
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    ExecShell(report[1], path.c_str(), argv.data(), envp.data());
  }
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    return false;
  }
  int error = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  SetOutsideProcess(pid);
  WaitForChild(pid);
  SetOutsideProcess(0);
  TakeTerminalBack();
  return n == 0;
}

}  // namespace

std::string UserShell() {
  const char* shell = ::getenv("SHELL");
  return IsExecutableFile(shell) ? std::string(shell) : std::string(kFallbackShell);
}

bool RunUserShell() {
  const std::string shell = UserShell();
  const std::string name = fs::path(shell).filename().string();
  StartFile start;
  if (IsBash(shell)) {
    if (!start.Make("bashrc", kBashStart)) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    return Spawn(shell, {name, "--rcfile", start.Path()}, env);
  }
  if (!start.Make("shrc", kShStart)) return false;
  return Spawn(shell, {name}, ShellEnvironment(start.Path()));
}

}  // namespace wexa

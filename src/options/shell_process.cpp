#include "options/shell_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "options/shell_process_start.h"

extern char** environ;

namespace wexa {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFallbackShell = "/bin/sh";

// Which start-up files the shell reads, by what it says it is.
enum class ShellKind { Posix, Bash, Zsh, Fish, Unknown };

// Asked of the shell with -c, in words that the sh family and fish read
// alike; a shell that cannot answer (csh, tcsh) is Unknown.
constexpr std::string_view kProbeMark = "WEXA-SHELL:";
constexpr const char* kProbe = "echo \"WEXA-SHELL:$BASH_VERSION:$ZSH_VERSION:$FISH_VERSION\"";
constexpr const char* kProbeVariables[] = {"BASH_VERSION", "ZSH_VERSION", "FISH_VERSION"};
constexpr std::chrono::milliseconds kProbeTime{3000};
constexpr std::size_t kProbeLineLimit = 256;

bool IsExecutableFile(const char* path) {
  struct stat st {};
  return path != nullptr && path[0] == '/' && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path, X_OK) == 0;
}

// ---- The environment --------------------------------------------------------

bool Names(std::string_view entry, std::string_view name) {
  return entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=';
}

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  return env;
}

void Remove(std::vector<std::string>& env, std::string_view name) {
  std::erase_if(env, [name](const std::string& entry) { return Names(entry, name); });
}

// `name` set to `value` for the shell, what the user had kept beside it.
void Redirect(std::vector<std::string>& env, const std::string& name, const std::string& value) {
  std::string user = "0";
  for (const std::string& entry : env) {
    if (Names(entry, name)) user = std::string("1").append(entry, name.size() + 1);
  }
  const std::string copy = UserCopyName(name);
  Remove(env, name);
  Remove(env, copy);
  env.push_back(name + "=" + value);
  env.push_back(copy + "=" + user);
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// ---- Children ---------------------------------------------------------------

// In a child: default keyboard signals, nothing blocked. Async-signal-safe.
void DefaultSignals() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGINT, &dfl, nullptr);
  ::sigaction(SIGQUIT, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// In the child: the shell, with the start-up texts in `keep` (-1: none)
// inherited. Only async-signal-safe calls; an exec failure goes back through
// `report`.
[[noreturn]] void ExecShell(int report, const char* path, char* const argv[], char* const envp[],
                            const std::vector<int>& keep) {
  DefaultSignals();
  for (const int fd : keep) {
    if (fd >= 0) ::fcntl(fd, F_SETFD, 0);
  }
  ::execve(path, argv, envp);
  const int error = errno;
  [[maybe_unused]] const ssize_t n = ::write(report, &error, sizeof error);
  ::_exit(127);
}

// In the probe's child: no terminal (a session of its own), nothing to read,
// its output into `out`.
[[noreturn]] void ExecProbe(int out, const char* path, char* const argv[], char* const envp[]) {
  ::setsid();
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDERR_FILENO);
  }
  ::dup2(out, STDOUT_FILENO);
  DefaultSignals();
  ::execve(path, argv, envp);
  ::_exit(127);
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
bool Spawn(const std::string& path, std::vector<std::string> args, std::vector<std::string> env,
           const std::vector<int>& keep) {
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    ExecShell(report[1], path.c_str(), argv.data(), envp.data(), keep);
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

// ---- What the shell is ------------------------------------------------------

// The probe's answer line, read a line at a time in constant space; none
// when the output ends or the time is up first.
std::optional<std::string> ReadAnswer(int fd) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + kProbeTime;
  std::string line;
  char buffer[256];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return std::nullopt;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    for (const char c : std::string_view(buffer, static_cast<std::size_t>(n))) {
      if (c != '\n') {
        if (line.size() < kProbeLineLimit) line += c;
      } else if (line.starts_with(kProbeMark)) {
        return line;
      } else {
        line.clear();
      }
    }
  }
}

// "WEXA-SHELL:bash:zsh:fish", each field the shell's version or empty.
ShellKind KindOfAnswer(std::string_view answer) {
  answer.remove_prefix(kProbeMark.size());
  std::vector<std::string_view> fields;
  for (std::size_t colon; (colon = answer.find(':')) != std::string_view::npos; answer.remove_prefix(colon + 1)) {
    fields.push_back(answer.substr(0, colon));
  }
  fields.push_back(answer);
  if (fields.size() != 3) return ShellKind::Unknown;
  if (!fields[0].empty()) return ShellKind::Bash;
  if (!fields[1].empty()) return ShellKind::Zsh;
  if (!fields[2].empty()) return ShellKind::Fish;
  return ShellKind::Posix;
}

// A probe that has answered but lingers, or has not answered in time, goes.
void EndProbe(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == pid) return;
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  WaitForChild(pid);
}

// Runs `name -c` with the probe, the versions the environment might carry
// taken out so that only the shell's own speak.
ShellKind ProbeShell(const std::string& path, const std::string& name) {
  std::vector<std::string> args{name, "-c", kProbe};
  std::vector<std::string> env = CurrentEnvironment();
  for (const char* variable : kProbeVariables) Remove(env, variable);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return ShellKind::Unknown;
  const pid_t pid = ::fork();
  if (pid == 0) ExecProbe(out[1], path.c_str(), argv.data(), envp.data());
  ::close(out[1]);
  if (pid < 0) {
    ::close(out[0]);
    return ShellKind::Unknown;
  }
  SetOutsideProcess(pid);
  const std::optional<std::string> answer = ReadAnswer(out[0]);
  ::close(out[0]);
  EndProbe(pid);
  SetOutsideProcess(0);
  return answer ? KindOfAnswer(*answer) : ShellKind::Unknown;
}

// The start-up texts of one run, and where each shell finds its own.
struct StartTexts {
  StartText env;   // ENV, for the sh family
  StartText bash;  // --rcfile
  ZshFolder zsh;   // ZDOTDIR
  std::vector<int> Descriptors() const {
    std::vector<int> fds{env.Descriptor(), bash.Descriptor()};
    for (const int fd : zsh.Descriptors()) fds.push_back(fd);
    return fds;
  }
};

// ENV for the sh family (bash as sh or in POSIX mode, and zsh as sh or ksh
// among them), bash's --rcfile, zsh's ZDOTDIR. All are opened before any is
// written, so that each text closes them all. What cannot be made is left
// out, and the shell then starts without the alias.
void GiveStartTexts(ShellKind kind, StartTexts& texts, std::vector<std::string>& args,
                    std::vector<std::string>& env) {
  const bool envOpen = texts.env.Open();
  const bool bashOpen = kind == ShellKind::Bash && texts.bash.Open();
  const bool zshOpen = kind == ShellKind::Zsh && texts.zsh.Open();
  if (envOpen && texts.env.Write(PosixStartText(texts.Descriptors()))) Redirect(env, "ENV", texts.env.Path());
  if (bashOpen && texts.bash.Write(BashStartText(texts.Descriptors()))) {
    args.insert(args.end(), {"--rcfile", texts.bash.Path()});
  }
  if (zshOpen && texts.zsh.Write(ZshStartText(texts.Descriptors(), texts.zsh.Signal()))) {
    Redirect(env, "ZDOTDIR", texts.zsh.Path());
  }
}

}  // namespace

std::string UserShell() {
  const char* shell = ::getenv("SHELL");
  return IsExecutableFile(shell) ? std::string(shell) : std::string(kFallbackShell);
}

bool RunUserShell() {
  const std::string shell = UserShell();
  const std::string name = fs::path(shell).filename().string();
  const ShellKind kind = ProbeShell(shell, name);
  std::vector<std::string> args{name};
  std::vector<std::string> env = CurrentEnvironment();
  StartTexts texts;
  if (kind == ShellKind::Fish) {
    args.insert(args.end(), {"--init-command", kFishStart});
  } else if (kind != ShellKind::Unknown) {
    GiveStartTexts(kind, texts, args, env);
  }
  return Spawn(shell, std::move(args), std::move(env), texts.Descriptors());
}

}  // namespace wexa

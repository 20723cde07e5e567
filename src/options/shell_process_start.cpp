#include "options/shell_process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "core/write_all.h"

namespace wexa {

namespace {

constexpr std::string_view kUserCopyPrefix = "WEXA_USER_";

// The file the shell would have read itself: ENV, or when ENV is unset, the
// file that ksh93 or mksh reads in its place.
constexpr std::string_view kPosixBody =
    "wexa_rc=${ENV-}\n"
    "if [ -z \"${ENV+set}\" ]; then\n"
    "  case ${KSH_VERSION-} in *MIRBSD*) wexa_rc=$HOME/.mkshrc ;; Version*) wexa_rc=$HOME/.kshrc ;; esac\n"
    "fi\n"
    "if [ -n \"$wexa_rc\" ] && [ -r \"$wexa_rc\" ]; then . \"$wexa_rc\"; fi\n"
    "unset wexa_rc\n"
    "alias EXIT=exit\n";
constexpr std::string_view kBashBody =
    "if [ -f \"$HOME/.bashrc\" ]; then . \"$HOME/.bashrc\"; fi\n"
    "alias EXIT=exit\n";

// zsh has read this file and needs the folder no more; a missing rm only
// leaves the folder to the sweeper.
constexpr std::string_view kZshRemoveFolder =
    "command rm -f -- \"$ZDOTDIR/.zshenv\" 2>/dev/null; command rmdir -- \"$ZDOTDIR\" 2>/dev/null\n";
constexpr std::string_view kZshBody =
    "if [ -r \"${ZDOTDIR:-$HOME}/.zshenv\" ]; then . \"${ZDOTDIR:-$HOME}/.zshenv\"; fi\n"
    "alias EXIT=exit\n";

// The descriptors the texts came through, closed so that the user's
// commands do not inherit them; the shells take only one digit there.
std::string CloseLine(const std::vector<int>& descriptors) {
  std::string line;
  for (const int fd : descriptors) {
    if (fd >= 0 && fd <= 9) line.append(" ").append(std::to_string(fd)).append("<&-");
  }
  return line.empty() ? line : "exec" + line + "\n";
}

// WEXA_USER_<name> holds "1" and the user's value, or "0" when the user had
// none; unset, it says WEXA left the variable alone.
std::string RestoreLine(std::string_view name) {
  const std::string n(name);
  const std::string copy = UserCopyName(name);
  return "case ${" + copy + "-} in 1*) " + n + "=${" + copy + "#1}; export " + n + " ;; 0) unset " + n +
         " ;; esac; unset " + copy + "\n";
}

bool WriteNewFile(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text.data(), text.size());
  return ::close(fd) == 0 && written;
}

// $TMPDIR when it names a directory by its full path, else /tmp.
std::string TempBase() {
  const char* tmp = ::getenv("TMPDIR");
  struct stat st {};
  if (tmp != nullptr && tmp[0] == '/' && ::stat(tmp, &st) == 0 && S_ISDIR(st.st_mode)) return tmp;
  return "/tmp";
}

// In the sweeper: deaf to every signal that can be ignored, away from the
// terminal, it waits until nobody holds the other end of `hold` (WEXA let
// go, or ended), then removes the folder. Only async-signal-safe calls.
[[noreturn]] void Sweep(int hold, const char* file, const char* dir) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &ignore, nullptr);
  ::setsid();
  ::dup2(hold, STDIN_FILENO);
  ::close_range(STDOUT_FILENO, ~0U, 0);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  char byte;
  ssize_t n;
  do {
    n = ::read(STDIN_FILENO, &byte, 1);
  } while (n > 0 || (n < 0 && errno == EINTR));
  ::unlink(file);
  ::rmdir(dir);
  ::_exit(0);
}

}  // namespace

std::string UserCopyName(std::string_view name) { return std::string(kUserCopyPrefix).append(name); }

int WaitForChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

std::string PosixStartText(const std::vector<int>& descriptors) {
  std::string text = "# WEXA's shell: the start-up file the shell would have read, then EXIT as exit.\n";
  text += CloseLine(descriptors);
  text += RestoreLine("ENV");
  text += RestoreLine("ZDOTDIR");
  return text.append(kPosixBody);
}

std::string BashStartText(const std::vector<int>& descriptors) {
  std::string text = "# WEXA's bash: the user's own start-up file, then EXIT as exit.\n";
  text += CloseLine(descriptors);
  text += RestoreLine("ENV");
  return text.append(kBashBody);
}

std::string ZshStartText(const std::vector<int>& descriptors) {
  std::string text = "# WEXA's zsh: its folder gone, the user's own files from here on, then EXIT as exit.\n";
  text += kZshRemoveFolder;
  text += CloseLine(descriptors);
  text += RestoreLine("ENV");
  text += RestoreLine("ZDOTDIR");
  return text.append(kZshBody);
}

// ---- The anonymous file -----------------------------------------------------

StartText::~StartText() {
  if (fd_ >= 0) ::close(fd_);
}

bool StartText::Open() {
  fd_ = ::memfd_create("wexa-shell", MFD_CLOEXEC);
  if (fd_ < 0) return false;
  // The shell opens it by name: without /dev/fd it could not.
  const int byName = ::open(Path().c_str(), O_RDONLY | O_CLOEXEC);
  if (byName >= 0) {
    ::close(byName);
    return true;
  }
  ::close(fd_);
  fd_ = -1;
  return false;
}

bool StartText::Write(std::string_view text) {
  if (fd_ >= 0 && WriteAll(fd_, text.data(), text.size())) return true;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return false;
}

std::string StartText::Path() const { return "/dev/fd/" + std::to_string(fd_); }

// ---- zsh's folder -----------------------------------------------------------

bool ZshFolder::Make(std::string_view zshenv) {
  std::string pattern = TempBase() + "/wexa-shell-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  dir_ = pattern;
  file_ = dir_ + "/.zshenv";
  if (WriteNewFile(file_, zshenv) && StartSweeper()) return true;
  ::unlink(file_.c_str());
  ::rmdir(dir_.c_str());
  dir_.clear();
  return false;
}

// Every signal is held back over the fork, so that none reaches WEXA's
// handlers in the sweeper before it has set its own.
bool ZshFolder::StartSweeper() {
  int hold[2];
  if (::pipe2(hold, O_CLOEXEC) != 0) return false;
  sigset_t all, old;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &old);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(hold[1]);
    Sweep(hold[0], file_.c_str(), dir_.c_str());
  }
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::close(hold[0]);
  if (pid < 0) {
    ::close(hold[1]);
    return false;
  }
  hold_ = hold[1];
  sweeper_ = pid;
  return true;
}

ZshFolder::~ZshFolder() {
  if (dir_.empty()) return;
  ::close(hold_);
  const int status = WaitForChild(sweeper_);
  if (status >= 0 && WIFEXITED(status)) return;
  ::unlink(file_.c_str());  // the sweeper was killed before its work
  ::rmdir(dir_.c_str());
}

}  // namespace wexa

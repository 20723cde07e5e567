#include "options/shell_process_start.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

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

// zsh has read its .zshenv: the sweeper is told so and removes the folder,
// and zsh goes on when the sweeper's end of the line has closed.
std::string SweepLine(int signal) {
  const std::string fd = std::to_string(signal);
  return "echo >&" + fd + " 2>/dev/null; read -r wexa_swept <&" + fd + "; unset wexa_swept\n";
}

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

// $TMPDIR when it names a directory by its full path, else /tmp.
std::string TempBase() {
  const char* tmp = ::getenv("TMPDIR");
  struct stat st {};
  if (tmp != nullptr && tmp[0] == '/' && ::stat(tmp, &st) == 0 && S_ISDIR(st.st_mode)) return tmp;
  return "/tmp";
}

constexpr std::string_view kFolderPrefix = "wexa-shell-";
constexpr std::string_view kNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameLength = 6;
constexpr int kNameTries = 100;
constexpr const char* kZshenv = ".zshenv";

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A new name of the folder's family: none when the system gives no randomness.
std::optional<std::string> FolderName() {
  unsigned char random[kNameLength];
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return std::nullopt;
  std::string name(kFolderPrefix);
  for (const unsigned char r : random) name += kNameLetters[r % kNameLetters.size()];
  return name;
}

// The folder's file when WEXA made it, then the folder while its name still
// stands for it; a name that another folder or a link took keeps what it
// names. Only async-signal-safe calls.
void RemoveFolder(int parent, int dir, const char* name, bool file) {
  if (file) ::unlinkat(dir, kZshenv, 0);
  struct stat mine {}, named {};
  if (::fstat(dir, &mine) == 0 && ::fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      SameFile(mine, named)) {
    ::unlinkat(parent, name, AT_REMOVEDIR);
  }
}

// In a child: `fds` moved to 0, 1, ... in their order, every other
// descriptor closed. Only async-signal-safe calls.
template <std::size_t N>
void KeepOnly(const int (&fds)[N]) {
  int high[N];
  for (std::size_t i = 0; i < N; ++i) high[i] = ::fcntl(fds[i], F_DUPFD, static_cast<int>(N));
  for (std::size_t i = 0; i < N; ++i) ::dup2(high[i], static_cast<int>(i));
  ::close_range(static_cast<unsigned>(N), ~0U, 0);
}

// The sweeper's descriptors after KeepOnly.
enum SweeperFd { HoldFd, DirFd, ParentFd, SignalFd };

// In the sweeper: deaf to every signal that can be ignored, away from the
// terminal, it removes the folder when zsh says it has read it or when
// nobody holds the other end of the hold (WEXA let go, or ended). It stays
// until zsh has said so or cannot any more, so that zsh never writes to a
// closed line; zsh waits for it to go. Only async-signal-safe calls.
[[noreturn]] void Sweep(int hold, int dir, int parent, int signal, const char* name) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &ignore, nullptr);
  ::setsid();
  const int keep[] = {hold, dir, parent, signal};
  KeepOnly(keep);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  pollfd wait[] = {{HoldFd, POLLIN, 0}, {SignalFd, POLLIN, 0}};
  bool removed = false;
  while (!removed || wait[1].fd >= 0) {
    if (::poll(wait, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    bool remove = false;
    char byte;
    if (wait[0].revents != 0) {
      const ssize_t n = ::read(HoldFd, &byte, 1);
      if (n == 0 || (n < 0 && errno != EINTR)) {
        wait[0].fd = -1;  // WEXA let go
        remove = true;
      }
    }
    if (wait[1].revents != 0) {
      const ssize_t n = ::read(SignalFd, &byte, 1);
      if (n > 0) remove = true;  // zsh has read the folder
      if (n >= 0 || errno != EINTR) wait[1].fd = -1;  // said, or can say no more
    }
    if (remove && !removed) {
      RemoveFolder(ParentFd, DirFd, name, true);
      removed = true;
    }
  }
  if (!removed) RemoveFolder(ParentFd, DirFd, name, true);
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

std::string ZshStartText(const std::vector<int>& descriptors, int signal) {
  std::string text = "# WEXA's zsh: its folder gone, the user's own files from here on, then EXIT as exit.\n";
  if (signal >= 0 && signal <= 9) text += SweepLine(signal);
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

bool ZshFolder::Open() {
  parent_ = ::open(TempBase().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int tries = 0; parent_ >= 0 && name_.empty() && tries < kNameTries; ++tries) {
    const std::optional<std::string> name = FolderName();
    if (!name) break;
    if (::mkdirat(parent_, name->c_str(), 0700) == 0) name_ = *name;
    else if (errno != EEXIST) break;
  }
  if (!name_.empty()) dir_ = ::openat(parent_, name_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // What was opened is a private folder of WEXA's user, or whatever took
  // the name in the meantime, which WEXA leaves alone.
  struct stat st {};
  if (dir_ >= 0 && (::fstat(dir_, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)) {
    ::close(dir_);
    dir_ = -1;
  }
  int line[2];
  if (dir_ >= 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line) == 0) {
    signal_ = line[0];
    sweeperEnd_ = line[1];
    return true;
  }
  Close();
  return false;
}

bool ZshFolder::Write(std::string_view zshenv) {
  if (dir_ < 0) return false;
  struct stat written {}, reachedAt {};
  const int fd = ::openat(dir_, kZshenv, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  file_ = fd >= 0;
  bool made = file_ && WriteAll(fd, zshenv.data(), zshenv.size()) && ::fstat(fd, &written) == 0;
  if (fd >= 0) made = ::close(fd) == 0 && made;
  // zsh opens it by name: without /dev/fd it would not reach this folder.
  const int byName = made ? ::open((Path() + "/" + kZshenv).c_str(), O_RDONLY | O_CLOEXEC) : -1;
  const bool reached = byName >= 0 && ::fstat(byName, &reachedAt) == 0 && SameFile(written, reachedAt);
  if (byName >= 0) ::close(byName);
  if (reached && StartSweeper()) return true;
  Close();
  return false;
}

std::string ZshFolder::Path() const { return "/dev/fd/" + std::to_string(dir_); }

// Every signal is held back over the fork, so that none reaches WEXA's
// handlers in the sweeper before it has set its own.
bool ZshFolder::StartSweeper() {
  int hold[2];
  if (::pipe2(hold, O_CLOEXEC) != 0) return false;
  sigset_t all, old;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &old);
  const pid_t pid = ::fork();
  if (pid == 0) Sweep(hold[0], dir_, parent_, sweeperEnd_, name_.c_str());
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::close(hold[0]);
  if (pid < 0) {
    ::close(hold[1]);
    return false;
  }
  ::close(sweeperEnd_);  // zsh's wait ends when the sweeper's end closes
  sweeperEnd_ = -1;
  hold_ = hold[1];
  sweeper_ = pid;
  return true;
}

// The folder removed through the descriptors, and they closed.
void ZshFolder::Close() {
  if (dir_ >= 0) RemoveFolder(parent_, dir_, name_.c_str(), file_);
  for (int* fd : {&parent_, &dir_, &signal_, &sweeperEnd_, &hold_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

// The sweeper is waited for; what it could not do, if it was killed, is
// done here.
ZshFolder::~ZshFolder() {
  if (sweeper_ != 0) {
    for (int* fd : {&hold_, &signal_}) {
      ::close(*fd);
      *fd = -1;
    }
    WaitForChild(sweeper_);
  }
  Close();
}

}  // namespace wexa

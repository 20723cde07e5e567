#include "print/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

namespace wexa {

namespace {

constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A port that is missing altogether becomes a new plain file; a link whose
// target is missing is a device switched off, never a file to create.
int CreatePortFile(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0) return -1;
  return ::open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
}

int OpenRetryingSignals(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A port of its own in the directory: a plain file, a printer device or a pipe.
bool IsPortOfItsOwn(const struct stat& port) {
  return S_ISREG(port.st_mode) || S_ISCHR(port.st_mode) || S_ISFIFO(port.st_mode);
}

// A port link may lead to a printer device or a pipe, never into a file or a
// directory that someone else's link chose.
bool IsDeviceOrPipe(const struct stat& port) { return S_ISCHR(port.st_mode) || S_ISFIFO(port.st_mode); }

bool IsTerminalDevice(int fd, dev_t device) {
  struct stat st {};
  return ::isatty(fd) && ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == device;
}

// The terminal WEXA draws on: a printout sent there garbles the screen.
bool IsOwnTerminal(int fd, const struct stat& port) {
  if (!S_ISCHR(port.st_mode)) return false;
  struct stat tty {};
  if (::stat("/dev/tty", &tty) == 0 && S_ISCHR(tty.st_mode) && tty.st_rdev == port.st_rdev) return true;
  for (int own : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (IsTerminalDevice(own, port.st_rdev)) return true;
  }
  // Another name of the controlling terminal, such as the console's alias.
  return ::isatty(fd) && ::tcgetsid(fd) == ::getsid(0);
}

// A broken pipe must be a failed send, whatever the program does with
// SIGPIPE: the signal is held back during the write and a pending one taken.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeHeld() {
    if (!wasPending_) {
      const timespec now{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t old_{};
  bool wasPending_ = false;
};

using Clock = std::chrono::steady_clock;

// Waits until the port takes more bytes; false when the time is up or the
// port is gone.
bool WaitWritable(int port, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{port, POLLOUT, 0};
    const int n = ::poll(&p, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // An error or hang-up is left for the next write to report.
    return true;
  }
}

}  // namespace

int OpenPort(const std::string& path) {
  int fd = OpenRetryingSignals(path, kOpenFlags | O_NOFOLLOW);
  const bool throughLink = fd < 0 && errno == ELOOP;
  if (throughLink) fd = OpenRetryingSignals(path, kOpenFlags);
  if (fd < 0 && errno == ENOENT) fd = CreatePortFile(path);
  if (fd < 0) return -1;
  // What was opened is judged, not the name, so a link swapped in meanwhile gains nothing.
  struct stat st {};
  const bool usable = ::fstat(fd, &st) == 0 && (throughLink ? IsDeviceOrPipe(st) : IsPortOfItsOwn(st)) &&
                      !IsOwnTerminal(fd, st);
  if (!usable) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SendToPort(int port, std::string_view bytes, double seconds) {
  if (port < 0) return false;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  SigpipeHeld held;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(port, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      if (done < bytes.size() && Clock::now() >= deadline) return false;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitWritable(port, deadline)) return false;
    } else {
      return false;  // EPIPE, EIO, ENOSPC, or a write of nothing
    }
  }
  return true;
}

void ClosePort(int port) {
  if (port >= 0) ::close(port);
}

}  // namespace wexa

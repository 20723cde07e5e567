/*
 * Runs a shell command under a private tmux server and talks to it by starting one short tmux
 * client for each request. Requests pass through Tmux(), which adds the session's socket, and
 * Run(), which spawns the client and collects its output. The command's exit status travels
 * separately, through a file that the wrapping shell writes and ExitStatus() reads. The waits are
 * polling loops over these two sources with a deadline. If the session's directory cannot be made,
 * the socket path stays empty and requests give empty results.
 */
#include "tmux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace wexa::e2e {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(25);

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so setting the system time cannot shorten or stretch a wait. The cast is
// needed because fractional seconds do not convert to the clock's whole ticks by themselves.
Clock::time_point Deadline(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Runs argv without a shell; its standard output, and its exit status.
std::string Run(const std::vector<std::string>& argv, int* status) {
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    // These two variables tell tmux that it runs inside another session; they are dropped so that
    // tests started from within tmux behave as elsewhere.
    if (std::strncmp(*e, "TMUX=", 5) != 0 && std::strncmp(*e, "TMUX_PANE=", 10) != 0) {
      envStrings.emplace_back(*e);
    }
  }
  std::vector<char*> envp;
  // The pointers are taken once envStrings is complete. Adding strings afterwards could move them
  // and leave the pointers dangling.
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> cargs;
  for (auto& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  int out[2];
  // Close-on-exec keeps both pipe ends out of the child, except for the copy that dup2 makes as
  // its standard output.
  if (pipe2(out, O_CLOEXEC) != 0) {
    if (status) *status = -1;
    return "";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  // posix_spawnp returns the error number itself, so rc is tested rather than errno. It looks tmux
  // up in PATH.
  int rc = posix_spawnp(&pid, cargs[0], &actions, nullptr, cargs.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end must go before the reading starts, or read would never report the
  // end of the output.
  close(out[1]);
  std::string output;
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    // The output is drained before waitpid: a child with more to say than the pipe holds would
    // otherwise block while we wait for it. A read interrupted by a signal is tried again.
    while ((n = read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
      if (n > 0) output.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(out[0]);
  int wstatus = 0;
  if (rc == 0) {
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
  }
  // -1 stands both for a program that could not be started and for one ended by a signal.
  if (status) *status = rc != 0 ? -1 : WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return output;
}

// Gives exactly `rows` entries: further lines are dropped and missing ones are added empty. Tests
// can therefore index a row even when tmux answered nothing.
std::vector<std::string> SplitRows(const std::string& text, int rows) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (static_cast<int>(out.size()) < rows && std::getline(in, line)) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
  }
  out.resize(static_cast<std::size_t>(rows));
  return out;
}

std::string Hex(std::string_view bytes) {
  std::string out;
  char buf[4];
  // The bytes are taken as unsigned. A signed 0xc3 would be printed as ffffffc3, too long for buf,
  // instead of c3.
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

}  // namespace

std::string ShellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote added and the string opened again: it's becomes 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

TmuxSession::TmuxSession(const std::string& command, const SessionOptions& options)
    : rows_(options.rows) {
  // tmux leaves its socket when the server ends: it lives in the session's
  // own directory, which goes with the session. (/tmp keeps the socket's
  // path short whatever TMPDIR is.)
  std::string dir = "/tmp/wexa-e2e-" + std::to_string(getpid()) + "-XXXXXX";
  // mkdtemp fills in the X's inside `dir` itself. On failure the constructor leaves socket_ and
  // statusDir_ empty and started_ false.
  if (!mkdtemp(dir.data())) return;
  statusDir_ = dir;
  socket_ = statusDir_ + "/tmux";

  // tmux does not always learn a pane's exit status; the shell around the
  // command writes it to a file instead.
  std::string statusFile = statusDir_ + "/status";
  // Builds, for example, env -u 'LANG' TERM='screen' 'LANG=C' sh -c '...'. The -u options have to
  // come before the assignments, and a variable both removed and set ends up set.
  std::string line("env");
  for (const auto& name : options.unset) line += " -u " + ShellQuote(name);
  if (!options.term.empty()) line += " TERM=" + ShellQuote(options.term);
  for (const auto& [name, value] : options.env) line.append(1, ' ').append(ShellQuote(name + "=" + value));
  // The command gets a shell of its own, so an `exit` in it ends that shell and not the one that
  // still has to write the status.
  line.append(" sh -c ").append(ShellQuote(command));
  line.append("; echo $? > ").append(ShellQuote(statusFile + ".new"));
  // The status appears under its final name by a rename within one directory, so a reader finds
  // either no file or a complete one.
  line.append(" && mv ").append(ShellQuote(statusFile + ".new")).append(1, ' ').append(ShellQuote(statusFile));

  // All three tmux commands go in one client call, with ";" as tmux's own separator.
  // remain-on-exit is set before the session exists, so that even a command that ends at once
  // leaves its pane behind.
  std::vector<std::string> args = {"start-server", ";", "set-option", "-g", "remain-on-exit", "on",
                                   ";", "new-session", "-d", "-s", "e2e",
                                   "-x", std::to_string(options.cols), "-y", std::to_string(options.rows)};
  if (!options.workdir.empty()) {
    args.push_back("-c");
    args.push_back(options.workdir);
  }
  args.push_back(line);
  int status = -1;
  Tmux(args, &status);
  // This tells that tmux made the session, not that the command in it succeeded.
  started_ = status == 0;
}

TmuxSession::~TmuxSession() {
  if (statusDir_.empty()) return;
  // The server is ended while its socket still exists; once the directory is removed, it could no
  // longer be reached.
  Tmux({"kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(statusDir_, ignored);
}

std::optional<int> TmuxSession::ExitStatus() {
  std::ifstream in(statusDir_ + "/status");
  int status = -1;
  // No status file means the command has not ended. A session without a directory gives the same
  // answer, so Running() is true for it and WaitExit() uses up its whole time.
  if (statusDir_.empty() || !(in >> status)) return std::nullopt;
  return status;
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args, int* status) {
  if (socket_.empty()) {  // no directory for the session: no server either
    if (status) *status = -1;
    return "";
  }
  // -u makes tmux use UTF-8 whatever the locale says, -S picks this session's server, and -f
  // /dev/null keeps the user's tmux settings out of the tests.
  std::vector<std::string> argv = {"tmux", "-u", "-S", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, status);
}

std::string TmuxSession::Format(const std::string& format) {
  std::string out = Tmux({"display-message", "-p", "-t", "e2e", format});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void TmuxSession::SendKey(const std::string& name) { Tmux({"send-keys", "-t", "e2e", name}); }

void TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> args = {"send-keys", "-t", "e2e", "-H"};
  std::string hex = Hex(bytes);
  // Each byte becomes an argument of two hex digits: ESC [ A is sent as 1b 5b 41.
  for (std::size_t i = 0; i < hex.size(); i += 2) args.push_back(hex.substr(i, 2));
  Tmux(args);
}

void TmuxSession::Type(std::string_view text) {
  // -l sends the character as text rather than looking it up as a key name.
  for (char c : text) Tmux({"send-keys", "-t", "e2e", "-l", std::string(1, c)});
}

std::vector<std::string> TmuxSession::Screen() {
  return SplitRows(Tmux({"capture-pane", "-p", "-t", "e2e"}), rows_);
}

std::string TmuxSession::ScreenText() {
  std::string out;
  for (const auto& row : Screen()) out += row + "\n";
  return out;
}

std::vector<std::string> TmuxSession::ScreenWithAttributes() {
  return SplitRows(Tmux({"capture-pane", "-p", "-e", "-t", "e2e"}), rows_);
}

Cursor TmuxSession::CursorPosition() {
  Cursor cursor;
  std::istringstream in(Format("#{cursor_x} #{cursor_y} #{cursor_flag}"));
  int x = -1, y = -1, flag = 0;
  // tmux counts from 0 and gives the column first, so "0 4 1" becomes row 5, column 1, visible. An
  // unreadable answer leaves the default: row 0, column 0, hidden.
  if (in >> x >> y >> flag) cursor = Cursor{y + 1, x + 1, flag != 0};
  return cursor;
}

bool TmuxSession::WaitUntil(const std::function<bool(const std::vector<std::string>&)>& test,
                            double seconds) {
  auto deadline = Deadline(seconds);
  for (;;) {
    // The test comes before the deadline check, so a wait of 0 seconds still looks at the screen
    // once.
    if (test(Screen())) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::WaitFor(std::string_view text, double seconds) {
  return WaitUntil(
      [&](const std::vector<std::string>& rows) {
        for (const auto& row : rows) {
          // The text has to lie within one row; text wrapped onto the next row is not found.
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      seconds);
}

bool TmuxSession::WaitForChange(const std::vector<std::string>& rows, const Cursor& cursor, double seconds) {
  auto deadline = Deadline(seconds);
  for (;;) {
    // The cursor is compared as well, since a key may move it without changing a character. The
    // caller must take both records before sending the key, or a quick answer would already be
    // part of them.
    if (Screen() != rows || CursorPosition() != cursor) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::WaitSettled(double quiet, double seconds) {
  auto deadline = Deadline(seconds);
  auto last = Screen();
  auto since = Clock::now();
  for (;;) {
    std::this_thread::sleep_for(kPollInterval);
    auto now = Screen();
    if (now != last) {
      last = std::move(now);
      // A change starts the quiet time again. Changes that come and go between two looks are not
      // noticed.
      since = Clock::now();
    } else if (Clock::now() - since >= std::chrono::duration<double>(quiet)) {
      return true;
    }
    if (Clock::now() >= deadline) return false;
  }
}

void TmuxSession::Resize(int cols, int rows) {
  Tmux({"resize-window", "-t", "e2e", "-x", std::to_string(cols), "-y", std::to_string(rows)});
  // Screen() cuts and pads to rows_, so it has to follow the window's new height.
  rows_ = rows;
}

bool TmuxSession::Running() { return !ExitStatus(); }

int TmuxSession::WaitExit(double seconds) {
  auto deadline = Deadline(seconds);
  for (;;) {
    if (auto status = ExitStatus()) return *status;
    if (Clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(kPollInterval);
  }
}

int TmuxSession::PanePid() {
  std::string pid = Format("#{pane_pid}");
  return pid.empty() ? -1 : std::atoi(pid.c_str());
}

// The pane's first process leads the session of everything run in the pane.
int TmuxSession::ProgramPid(const std::string& path) {
  const int leader = PanePid();
  std::error_code ec;
  // The exe links in /proc name the resolved file, so a path given through a symbolic link has to
  // be resolved before the two can match.
  const auto program = std::filesystem::canonical(path, ec);
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The program name stands in parentheses and may itself hold spaces or brackets, so reading
    // starts after the last ')'. In "12 (a b) S 1 12 9" the session is 9. An empty line yields no
    // fields and the process is skipped.
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string state;
    int parent = 0, group = 0, session = 0;
    // Comparing the session keeps out the same program running in another test's pane.
    if (!(fields >> state >> parent >> group >> session) || session != leader) continue;
    if (std::filesystem::read_symlink(entry.path() / "exe", ec) == program) return std::stoi(name);
  }
  return -1;
}

std::uint64_t BytesRead(int pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string field;
  std::uint64_t value = 0;
  // The file consists of pairs of a name and a number. One that cannot be opened ends the loop at
  // once and gives 0.
  while (io >> field >> value) {
    if (field == "rchar:") return value;
  }
  return 0;
}

}  // namespace wexa::e2e

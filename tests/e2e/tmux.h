#pragma once
// Drives a program in a detached tmux session: keys in, screen text out.
// Every session has its own tmux server (socket) and is gone when the object
// is destroyed.
//
// Send one key per call and wait for the screen to answer before the next
// where timing matters: a lone Esc followed within the Esc delay (100 ms)
// by another key reads as one Alt+ sequence.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wexa::e2e {

struct SessionOptions {
  int cols = 80;
  int rows = 25;
  // TERM for the program; empty keeps tmux's own ("screen").
  std::string term = "xterm-256color";
  // Variables set for the program, e.g. {"LANG", "C.UTF-8"}.
  std::vector<std::pair<std::string, std::string>> env;
  // Variables removed from the program's environment, e.g. "LANG".
  std::vector<std::string> unset;
  // Working directory; empty: the test's own.
  std::string workdir;
};

struct Cursor {
  int row = 0;  // 1-based
  int col = 0;
  bool visible = false;
  bool operator==(const Cursor&) const = default;
};

// How long a wait for what the screen should show may last: far more than a
// busy machine needs, since a wait ends as soon as the screen shows it.
inline constexpr double kPatience = 30;

class TmuxSession {
 public:
  // Starts `command` (a shell command line) in a new detached session. The
  // session stays after the command ends, but tmux blanks its pane then:
  // read the screen while the command runs (end it with e.g. "; read x" to
  // look at what it leaves behind).
  explicit TmuxSession(const std::string& command, const SessionOptions& options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }

  // One key by its tmux name: "Enter", "Escape", "Up", "C-c", "BSpace", "a".
  void SendKey(const std::string& name);
  // Raw bytes as one keystroke (send-keys -H), e.g. "\x1b[1;5D".
  void SendBytes(std::string_view bytes);
  // Text typed literally, one character per call to tmux.
  void Type(std::string_view text);

  // The pane's rows as UTF-8 text, trailing blanks removed; always `rows`
  // entries (empty when tmux could not be asked).
  std::vector<std::string> Screen();
  // The rows joined by '\n'.
  std::string ScreenText();
  // The rows with their attributes as SGR escape sequences (capture-pane -e).
  std::vector<std::string> ScreenWithAttributes();
  Cursor CursorPosition();

  // Polls the screen (every 25 ms) until it shows `text` in some row; false
  // when `seconds` pass first.
  bool WaitFor(std::string_view text, double seconds = kPatience);
  bool WaitUntil(const std::function<bool(const std::vector<std::string>&)>& test,
                 double seconds = kPatience);
  // Until the rows or the cursor are no longer `rows` and `cursor`.
  bool WaitForChange(const std::vector<std::string>& rows, const Cursor& cursor, double seconds = kPatience);
  // Until the screen has not changed for `quiet` seconds.
  bool WaitSettled(double quiet = 0.2, double seconds = kPatience);

  void Resize(int cols, int rows);
  // Whether the command is still running.
  bool Running();
  // The command's exit status (128 + n when signal n ended it) once it has
  // ended.
  std::optional<int> ExitStatus();
  // Waits until the command has ended; its exit status, or -1 when it is
  // still running after `seconds`.
  int WaitExit(double seconds = kPatience);
  // The process id of the pane's first process (the shell of `command`).
  int PanePid();
  // The process of the pane running the executable `path`; -1 when none is.
  int ProgramPid(const std::string& path);

  // Runs a tmux command against this session's server; its standard output.
  std::string Tmux(const std::vector<std::string>& args, int* status = nullptr);

 private:
  std::string Format(const std::string& format);

  std::string socket_;
  std::string statusDir_;
  int rows_;
  bool started_ = false;
};

// `text` in single quotes for sh.
std::string ShellQuote(std::string_view text);

// The bytes process `pid` has read so far, from terminals and files alike; 0
// once it has gone. A key that shows nothing has been taken when this grows.
std::uint64_t BytesRead(int pid);

}  // namespace wexa::e2e

// The real terminal. Keys are read as bytes and decoded by KeyDecoder (keypad
// off), so the codes do not depend on what terminfo knows for TERM. Drawing
// goes through ncursesw, cell by cell, for the cells that changed.
//
// Character set: only LC_CTYPE is taken from the environment (numbers and
// the rest stay "C"). When it is not UTF-8 and was not explicitly set to an
// installed locale other than C/POSIX, C.UTF-8 (or another UTF-8 locale) is
// used instead, so code page 437 shows as Unicode even with LANG unset or
// naming a missing locale. Without any UTF-8 locale, or in an explicitly
// chosen non-UTF-8 one, box characters use the terminal's line drawing and
// the rest the locale's own characters or ASCII look-alikes.
#define NCURSES_WIDECHAR 1

#include "console/ncurses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>

#include "console/key_decoder.h"
#include "core/cp437.h"

namespace wexa {

namespace {

// ---- What a signal handler may use: plain data, set up beforehand. ----

// The bytes that give the screen back (attributes off, cursor shown, the
// alternate screen left), kept twice so that the one in use is never being
// rewritten while a signal reads it.
struct LeaveBytes {
  char bytes[512];
  std::size_t size;
};
LeaveBytes gLeave[2];
volatile std::sig_atomic_t gLeaveIndex = 0;
volatile std::sig_atomic_t gRestoreArmed = 0;
volatile std::sig_atomic_t gResized = 0;
termios gSavedTermios;
int gWakePipe[2] = {-1, -1};

// Every signal whose default action ends the process, apart from the two
// that are ignored instead (kIgnoredSignals); the real-time ones come on top.
constexpr int kEndSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT,  SIGSEGV, SIGBUS,
                               SIGFPE,  SIGILL,  SIGABRT,   SIGTRAP,  SIGSYS,  SIGUSR1,
                               SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU, SIGIO,
                               SIGPWR,  SIGSTKFLT};
// A closed pipe or a file size limit makes the write fail, which the code
// handles where it writes; the signal would end the run without a word.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};
// The signals after which the window's size is asked for again.
constexpr int kResizeSignals[] = {SIGWINCH, SIGCONT};

template <typename Each>
void ForEachEndSignal(Each each) {
  for (int sig : kEndSignals) each(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}

// Writes as much as the terminal takes at once, never waiting: output
// stopped by flow control or a full queue must not hold a signal handler.
void WriteWithoutWaiting(int fd, const char* bytes, std::size_t size) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  fcntl(fd, F_SETFL, flags);  // the flag belongs to the shell's open file too
}

// Async-signal-safe: the modes first, they never wait; then the screen.
void RestoreTerminalNow() {
  if (!gRestoreArmed) return;
  gRestoreArmed = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
  const LeaveBytes& leave = gLeave[gLeaveIndex];
  WriteWithoutWaiting(STDOUT_FILENO, leave.bytes, leave.size);
}

// Async-signal-safe: the process run outside is hung up, as a closed
// terminal would, and the terminal is ours again before its modes are set.
void EndOutsideProcess() {
  const pid_t pid = OutsideProcess();
  if (pid <= 0) return;
  kill(-pid, SIGHUP);  // a shell with job control leads a group of its own
  kill(pid, SIGHUP);
  kill(pid, SIGCONT);
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, nullptr);  // the handler's return restores the mask
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) tcsetpgrp(STDIN_FILENO, getpgrp());
}

extern "C" void OnEndSignal(int sig) {
  EndOutsideProcess();
  RestoreTerminalNow();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);  // delivered with the default action once this handler returns
}

// The terminal is gone: nothing more can be read or shown.
void EndOnHangUp() {
  RestoreTerminalNow();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGHUP, &dfl, nullptr);
  raise(SIGHUP);
}

// SIGWINCH, and SIGCONT too: a resize while the job was stopped went to the
// shell in the foreground then, not to this process.
extern "C" void OnResize(int) {
  int savedErrno = errno;
  gResized = 1;
  if (gWakePipe[1] >= 0) {
    char byte = 0;
    ssize_t ignored = write(gWakePipe[1], &byte, 1);
    (void)ignored;
  }
  errno = savedErrno;
}

// ---- Helpers in normal context. ----

double Monotonic() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

bool CodesetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

bool ChooseUtf8Locale() {
  bool installed = std::setlocale(LC_CTYPE, "") != nullptr;
  if (CodesetIsUtf8()) return true;
  const char* name = std::setlocale(LC_CTYPE, nullptr);
  bool chosen = installed && name && std::strcmp(name, "C") != 0 && std::strcmp(name, "POSIX") != 0;
  if (chosen) return false;
  for (const char* utf8 : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8"}) {
    if (std::setlocale(LC_CTYPE, utf8) && CodesetIsUtf8()) return true;
  }
  std::setlocale(LC_CTYPE, "C");
  return false;
}

// A terminfo string capability, or "" when the terminal has none.
std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

// ASCII look-alikes of code page 437 for a terminal without its glyphs
// (the box characters 176-223 use line drawing instead).
constexpr char kLookAlikeLow[] = " ooHDCS.o0oMFdd*><|!PS_|^v><L-^v";  // 0-31
constexpr char kLookAlikeHigh[] =                                    // 128-255
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--%%!<>"
    "###|++++++|+++++" "+++++-++++++++=+" "+++++++++++#####"
    "aBGpSsutFOOd8fen" "=+><||/~o..vn2# ";
static_assert(sizeof kLookAlikeLow == 33 && sizeof kLookAlikeHigh == 129);

// Line drawing for 176-223: double lines become single ones.
chtype LineDrawing(int code) {
  switch (code) {
    case 176: return ACS_BOARD;
    case 177:
    case 178: return ACS_CKBOARD;
    case 179:
    case 186: return ACS_VLINE;
    case 196:
    case 205: return ACS_HLINE;
    case 180: case 181: case 182: case 185: return ACS_RTEE;
    case 195: case 198: case 199: case 204: return ACS_LTEE;
    case 193: case 202: case 207: case 208: return ACS_BTEE;
    case 194: case 203: case 209: case 210: return ACS_TTEE;
    case 197: case 206: case 215: case 216: return ACS_PLUS;
    case 183: case 184: case 187: case 191: return ACS_URCORNER;
    case 188: case 189: case 190: case 217: return ACS_LRCORNER;
    case 192: case 200: case 211: case 212: return ACS_LLCORNER;
    case 201: case 213: case 214: case 218: return ACS_ULCORNER;
    default: return ACS_BLOCK;  // 219-223: full and half blocks
  }
}

bool LocaleCanShow(wchar_t ch) {
  if (ch < 0x80) return true;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, ch, &state) != static_cast<std::size_t>(-1) && wcwidth(ch) == 1;
}

// The PC's colour numbers in curses' order.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class NcursesTerminal : public Terminal {
 public:
  NcursesTerminal() = default;
  ~NcursesTerminal() override;
  // False when there is no terminal to take over; `whyNot` then says why.
  bool Open(std::string& whyNot);

  void Present(const std::uint8_t* screen, int row, int col, bool cursorVisible) override;
  std::optional<RawKey> PollKey() override;
  void WaitForKey(double seconds) override;
  double Now() override;
  void Sleep(double seconds) override;
  void Tone(double hertz, double seconds) override;
  bool HasColors() override { return colorMode_ != ColorMode::None; }
  int RunOutside(const std::function<int()>& run) override;

 private:
  enum class ColorMode { None, Eight, Sixteen };
  struct Glyph {
    wchar_t ch;
    attr_t attrs;  // A_ALTCHARSET for line drawing
  };

  void SetUpGlyphs();
  void SetUpColors();
  void SetUpLeaveBytes();
  void SetUpModes();
  void InstallSignals();
  void SetSignalsForOutside(bool outside);
  // What the terminal lacks that the screen needs; "" when nothing.
  std::string Lacking();
  void HandleResize();
  void ShowSizeMessage();
  void Draw();
  cchar_t Cell(std::uint8_t ch, std::uint8_t attr) const;
  // Reads what the terminal has sent; false once it has hung up.
  void ReadInput();
  // Waits for input or a resize, at most `seconds` (negative: no limit);
  // true when input is waiting.
  bool WaitReadable(double seconds, bool watchInput);

  SCREEN* screen_ = nullptr;
  KeyDecoder decoder_;
  bool backspaceIsDel_ = true;
  bool utf8_ = true;
  ColorMode colorMode_ = ColorMode::None;
  std::array<Glyph, 256> glyphs_{};
  std::array<std::uint8_t, kScreenBytes> frame_{};
  std::array<std::uint8_t, kScreenBytes> shown_{};
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool cursorVisible_ = true;
  int shownCursorVisibility_ = -1;
  bool fullRedraw_ = true;
  bool tooSmall_ = false;
  struct sigaction oldActions_[NSIG] = {};
  stack_t oldAltStack_{};
  std::array<char, 65536> altStack_{};
};

void CloseWakePipe() {
  close(gWakePipe[0]);
  close(gWakePipe[1]);
  gWakePipe[0] = gWakePipe[1] = -1;
}

NcursesTerminal::~NcursesTerminal() {
  if (!screen_) return;
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  gRestoreArmed = 0;
  endwin();
  delscreen(screen_);
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
  ForEachEndSignal([this](int sig) { sigaction(sig, &oldActions_[sig], nullptr); });
  for (int sig : kIgnoredSignals) sigaction(sig, &oldActions_[sig], nullptr);
  for (int sig : kResizeSignals) sigaction(sig, &oldActions_[sig], nullptr);
  sigaction(SIGTSTP, &oldActions_[SIGTSTP], nullptr);
  sigaltstack(&oldAltStack_, nullptr);
  gResized = 0;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  CloseWakePipe();
}

// What failed, and the system's own word for why.
std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// newterm says only that it failed; a limit on open files stops it reading
// the terminal's description as surely as a TERM it does not know.
std::string WhyNewtermFailed() {
  const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe >= 0) {
    close(probe);
  } else if (errno == EMFILE || errno == ENFILE) {
    return SystemError("cannot read the description of the terminal");
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "needs TERM to name the terminal, and TERM is not set";
  // Shown on the terminal: no byte of it may act there.
  std::string shown;
  for (const char* c = term; *c != '\0'; ++c) shown += *c >= ' ' && *c < 127 ? *c : '?';
  return "does not know the terminal TERM names, \"" + shown + "\"";
}

bool NcursesTerminal::Open(std::string& whyNot) {
  whyNot = "needs a terminal";
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  if (tcgetattr(STDIN_FILENO, &gSavedTermios) != 0) {
    whyNot = SystemError("cannot read the terminal's modes");
    return false;
  }
  if (pipe2(gWakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    whyNot = SystemError("cannot make the pipe that tells it of a resize");
    return false;
  }
  // newterm installs its own handlers where none were set; ours replace
  // them, and the ones found here come back at the end.
  ForEachEndSignal([this](int sig) { sigaction(sig, nullptr, &oldActions_[sig]); });
  for (int sig : kIgnoredSignals) sigaction(sig, nullptr, &oldActions_[sig]);
  for (int sig : kResizeSignals) sigaction(sig, nullptr, &oldActions_[sig]);
  sigaction(SIGTSTP, nullptr, &oldActions_[SIGTSTP]);

  utf8_ = ChooseUtf8Locale();
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    whyNot = WhyNewtermFailed();  // before the pipe's descriptors are free again
    CloseWakePipe();
    return false;
  }
  if (std::string lacking = Lacking(); !lacking.empty()) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
    CloseWakePipe();
    whyNot = lacking;
    return false;
  }
  SetUpModes();

  backspaceIsDel_ = Capability("kbs") == "\x7f" || gSavedTermios.c_cc[VERASE] == 0x7F;
  decoder_ = KeyDecoder(backspaceIsDel_, EscDelayOf(std::getenv("ESCDELAY")));
  SetUpGlyphs();
  SetUpColors();
  SetUpLeaveBytes();
  InstallSignals();
  gResized = 1;
  HandleResize();
  return true;
}

std::string NcursesTerminal::Lacking() {
  if (Capability("cup").empty()) return "needs a terminal that can position the cursor; the one TERM names cannot";
  return "";
}

// Single keys, no echo; Ctrl+C stays SIGINT. Output flow control is off, so
// Ctrl+S and Ctrl+Q reach the screens as keys instead of stopping the output.
void NcursesTerminal::SetUpModes() {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();  // ncurses comes back to these modes after RunOutside
}

void NcursesTerminal::SetUpGlyphs() {
  for (int code = 0; code < 256; ++code) {
    auto ch = static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    if (utf8_ && wcwidth(ch) == 1) {
      glyphs_[code] = {ch, A_NORMAL};
    } else if (code >= 176 && code <= 223) {
      chtype line = LineDrawing(code);
      glyphs_[code] = {static_cast<wchar_t>(line & A_CHARTEXT), line & A_ATTRIBUTES};
    } else if (!utf8_ && LocaleCanShow(ch)) {
      glyphs_[code] = {ch, A_NORMAL};
    } else {
      char look = code < 32 ? kLookAlikeLow[code] : code >= 128 ? kLookAlikeHigh[code - 128] : '^';
      glyphs_[code] = {static_cast<wchar_t>(look), A_NORMAL};
    }
  }
}

void NcursesTerminal::SetUpColors() {
  colorMode_ = ColorMode::None;
  if (!has_colors() || start_color() != OK || COLORS < 8) return;
  if (COLORS >= 16 && COLOR_PAIRS > 128) {
    // Pair 1 + fg + 16 * bg; pair 0 is the terminal's own default colours.
    colorMode_ = ColorMode::Sixteen;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        auto curses = static_cast<short>(kCursesColor[fg & 7] + (fg >= 8 ? 8 : 0));
        init_pair(static_cast<short>(1 + fg + 16 * bg), curses, kCursesColor[bg]);
      }
    }
  } else if (COLOR_PAIRS >= 64) {
    // Pair fg + 8 * bg with bold for the bright colours; black on black, the
    // one that would need pair 0, is drawn as a blank in pair 7.
    colorMode_ = ColorMode::Eight;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg) {
        if (fg + bg == 0) continue;
        init_pair(static_cast<short>(fg + 8 * bg), kCursesColor[fg], kCursesColor[bg]);
      }
    }
  }
}

void NcursesTerminal::SetUpLeaveBytes() {
  std::string leave = Capability("sgr0") + Capability("cnorm");
  std::string rmcup = Capability("rmcup");
  if (rmcup.empty()) {
    // No alternate screen: leave the cursor on the last line for the shell.
    std::string cup = Capability("cup");
    if (!cup.empty()) leave += tiparm(cup.c_str(), LINES - 1, 0);
    leave += "\r\n";
  }
  leave += rmcup;
  int next = 1 - gLeaveIndex;
  std::size_t size = std::min(leave.size(), sizeof gLeave[next].bytes);
  std::memcpy(gLeave[next].bytes, leave.data(), size);
  gLeave[next].size = size;
  gLeaveIndex = next;
}

void NcursesTerminal::InstallSignals() {
  stack_t alt{};
  alt.ss_sp = altStack_.data();
  alt.ss_size = altStack_.size();
  sigaltstack(&alt, &oldAltStack_);

  struct sigaction end {};
  end.sa_handler = OnEndSignal;
  sigemptyset(&end.sa_mask);
  end.sa_flags = SA_ONSTACK;
  ForEachEndSignal([&](int sig) {
    if (oldActions_[sig].sa_handler != SIG_IGN) sigaction(sig, &end, nullptr);  // e.g. under nohup
  });
  SetSignalsForOutside(false);

  struct sigaction winch {};
  winch.sa_handler = OnResize;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  for (int sig : kResizeSignals) sigaction(sig, &winch, nullptr);
  gRestoreArmed = 1;
}

// A program run outside gets SIGPIPE and SIGXFSZ as they were found, since
// an ignored signal stays ignored across exec.
void NcursesTerminal::SetSignalsForOutside(bool outside) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int sig : kIgnoredSignals) sigaction(sig, outside ? &oldActions_[sig] : &ignore, nullptr);
}

void NcursesTerminal::HandleResize() {
  if (!gResized) return;
  gResized = 0;
  char drain[64];
  while (read(gWakePipe[0], drain, sizeof drain) > 0) {
  }
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  SetUpLeaveBytes();
  tooSmall_ = LINES < kScreenRows || COLS < kScreenCols;
  clear();
  if (tooSmall_) {
    decoder_.Clear();
    ShowSizeMessage();
  } else {
    fullRedraw_ = true;
    shownCursorVisibility_ = -1;
    Draw();
  }
}

void NcursesTerminal::ShowSizeMessage() {
  const std::string lines[] = {
      "WEXA needs a window",
      "of at least 80 x 25.",
      "This one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
  };
  int top = std::max(0, (LINES - 3) / 2);
  attrset(A_NORMAL);
  for (int i = 0; i < 3; ++i) {
    int width = static_cast<int>(lines[i].size());
    mvaddnstr(top + i, std::max(0, (COLS - width) / 2), lines[i].c_str(), std::min(width, COLS));
  }
  curs_set(0);
  shownCursorVisibility_ = 0;
  refresh();
}

cchar_t NcursesTerminal::Cell(std::uint8_t ch, std::uint8_t attr) const {
  int fg = attr & 15;
  int bg = (attr >> 4) & 7;
  attr_t attrs = (attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  bool blank = false;
  switch (colorMode_) {
    case ColorMode::Sixteen:
      pair = static_cast<short>(1 + fg + 16 * bg);
      break;
    case ColorMode::Eight:
      if (fg >= 8) attrs |= A_BOLD;
      pair = static_cast<short>((fg & 7) + 8 * bg);
      if (pair == 0) {
        pair = 7;
        if (fg == 0) blank = true;
        attrs &= ~A_BOLD;  // dark grey on black: the nearest is light grey
      }
      break;
    case ColorMode::None:
      // As on monochrome hardware: a background is reverse video, bright is
      // bold, blue is underlined, black on black is invisible.
      if (bg != 0) attrs |= A_REVERSE;
      else if ((fg & 7) == 0) blank = true;
      else if ((fg & 7) == 1) attrs |= A_UNDERLINE;
      if (fg >= 8 && !blank) attrs |= A_BOLD;
      break;
  }
  const Glyph& glyph = blank ? Glyph{L' ', A_NORMAL} : glyphs_[ch];
  wchar_t text[2] = {glyph.ch, L'\0'};
  cchar_t cell{};
  setcchar(&cell, text, attrs | glyph.attrs, pair, nullptr);
  return cell;
}

void NcursesTerminal::Draw() {
  for (int i = 0; i < kScreenBytes; i += 2) {
    if (!fullRedraw_ && frame_[i] == shown_[i] && frame_[i + 1] == shown_[i + 1]) continue;
    cchar_t cell = Cell(frame_[i], frame_[i + 1]);
    // add_wchnstr: no cursor movement, so the last cell needs no care.
    mvadd_wchnstr(i / 2 / kScreenCols, i / 2 % kScreenCols, &cell, 1);
  }
  shown_ = frame_;
  fullRedraw_ = false;
  int visibility = cursorVisible_ ? 1 : 0;
  if (visibility != shownCursorVisibility_) {
    curs_set(visibility);
    shownCursorVisibility_ = visibility;
  }
  move(std::clamp(cursorRow_, 1, kScreenRows) - 1, std::clamp(cursorCol_, 1, kScreenCols) - 1);
  refresh();
}

void NcursesTerminal::Present(const std::uint8_t* screen, int row, int col, bool cursorVisible) {
  HandleResize();
  bool same = std::memcmp(frame_.data(), screen, kScreenBytes) == 0 && row == cursorRow_ &&
              col == cursorCol_ && cursorVisible == cursorVisible_;
  std::memcpy(frame_.data(), screen, kScreenBytes);
  cursorRow_ = row;
  cursorCol_ = col;
  cursorVisible_ = cursorVisible;
  if (tooSmall_ || (same && !fullRedraw_)) return;
  Draw();
}

void NcursesTerminal::ReadInput() {
  for (;;) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&in, 1, 0);
    if (ready <= 0) return;
    if (!(in.revents & POLLIN)) return EndOnHangUp();
    std::uint8_t bytes[256];
    ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) return EndOnHangUp();
    if (tooSmall_) continue;  // keys are not passed on while the screen cannot be shown
    decoder_.Feed(bytes, static_cast<std::size_t>(n), Monotonic());
  }
}

bool NcursesTerminal::WaitReadable(double seconds, bool watchInput) {
  pollfd fds[2] = {{gWakePipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  int timeout = seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds * 1000));
  int ready = poll(fds, watchInput ? 2 : 1, timeout);
  return ready > 0 && watchInput && fds[1].revents != 0;
}

std::optional<RawKey> PollDecoded(KeyDecoder& decoder) { return decoder.Next(Monotonic()); }

std::optional<RawKey> NcursesTerminal::PollKey() {
  HandleResize();
  // Keys already decoded come first: draining a paste costs no system call per key.
  if (!tooSmall_) {
    if (auto key = PollDecoded(decoder_)) return key;
  }
  ReadInput();
  if (tooSmall_) return std::nullopt;
  return PollDecoded(decoder_);
}

void NcursesTerminal::WaitForKey(double seconds) {
  double deadline = seconds >= 0 ? Monotonic() + seconds : -1;
  for (;;) {
    HandleResize();
    ReadInput();
    double now = Monotonic();
    double escape = tooSmall_ ? -1 : decoder_.PendingDelay(now);
    if (escape == 0) return;
    double wait = escape;
    if (deadline >= 0) {
      if (now >= deadline) return;
      wait = wait < 0 ? deadline - now : std::min(wait, deadline - now);
    }
    if (WaitReadable(wait, true) && !tooSmall_) return;
  }
}

double NcursesTerminal::Now() { return LocalSecondsSinceMidnight(); }

void NcursesTerminal::Sleep(double seconds) {
  double deadline = Monotonic() + seconds;
  for (;;) {
    HandleResize();
    double left = deadline - Monotonic();
    if (left <= 0) return;
    // Input is read on the way (to be discarded while too small) so that
    // a key typed now does not end the wait early.
    if (WaitReadable(left, true)) ReadInput();
  }
}

void NcursesTerminal::Tone(double /*hertz*/, double seconds) {
  beep();
  Sleep(seconds);
}

int NcursesTerminal::RunOutside(const std::function<int()>& run) {
  HandleResize();
  bool visible = cursorVisible_;
  cursorVisible_ = true;
  if (!tooSmall_) Draw();
  cursorVisible_ = visible;
  reset_shell_mode();
  // As system() does: the keyboard's signals are for the program run now.
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  SetSignalsForOutside(true);
  int result = run();
  SetSignalsForOutside(false);
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  reset_prog_mode();
  decoder_.Clear();
  clearok(curscr, TRUE);
  gResized = 1;  // the size may have changed meanwhile
  HandleResize();
  return result;
}

}  // namespace

std::unique_ptr<Terminal> OpenHostTerminal(std::string* whyNot) {
  auto terminal = std::make_unique<NcursesTerminal>();
  std::string reason;
  if (!terminal->Open(reason)) {
    if (whyNot) *whyNot = reason;
    return nullptr;
  }
  return terminal;
}

}  // namespace wexa

#include "storm/storm_terminal.h"

#include <cmath>
#include <iterator>
#include <string_view>

#include "console/console.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/builtin.h"

namespace wexa::test {

namespace {

// The keys a user presses most: every hot key and menu letter, digits,
// Enter, Esc, arrows and the editing keys, as xterm sends them.
const char* const kKeys[] = {
    "\r", "\x1b", "\t", "\x7f", "\b", "\x1b[Z", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D",
    "\x1b[H", "\x1b[F", "\x1b[5~", "\x1b[6~", "\x1b[2~", "\x1b[3~", "\x1b[1;5D", "\x1b[1;5C",
    "\x1b[1;5H", "\x1b[1;5F", "\x1b[5;5~", "\x1b[6;5~", "\x1b[1;5A", "\x1b[1;5B",
    "\x1b[2;5~", "\x1b[3;5~", ("\x1b" "d"), "O", "o", "P", "p", "T", "t", "L", "l", "U", "u",
    "Y", "y", "N", "n", "M", "m", "Q", "X", "S", "C", "D", "E", "H", "B", "G", ".", ",", "$",
    " ", "-", "+", "V", "v", "A", "a", "R", "r", "F", "f", "e", "d", "c", "b", "g", "h",
};

// What a terminal may send besides keys: Ctrl+S and Ctrl+Q, broken UTF-8,
// C1 controls, broken-off sequences.
const char* const kOddities[] = {
    "\x13", "\x11", "\xff", "\xc3", "\xed\xa0\x80", "\xe2\x94", "\xc0\xaf", "\x9b", "\x1b[",
    "\x1b[1;", "\x1bO", "\x1b\x1b[A", "\x00", "\x1b[[A", "\xe2\x95\x90",
};

// Whether row (1-25) of the image holds the code page 437 text.
bool RowShows(const std::uint8_t* screen, int row, std::string_view cp437) {
  char text[kScreenCols];
  for (int col = 0; col < kScreenCols; ++col) text[col] = static_cast<char>(screen[((row - 1) * kScreenCols + col) * 2]);
  return std::string_view(text, kScreenCols).find(cp437) != std::string_view::npos;
}

// Each screen by a text only it shows: its own words or the plain part of
// its key-help line (without the arrows and what a screen writes over).
std::vector<std::pair<std::string, std::string>> Landmarks() {
  const std::vector<std::string>& help = BuiltinLines(BuiltinFile::Keyhelp);
  auto from = [&help](KeyHelpLine line, std::string_view start) {
    const std::string& text = help.at(static_cast<std::size_t>(line) - 1);
    const auto first = text.find(start);
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  return {
      {"options menus", "<PRESS THE HIGHLIGHTED LETTER>"},
      {"other options menu", "Alert chirp off/on."},
      {"background dialog", "Select from the following"},
      {"printer parameters", "SELECT ONE OPTION ON EACH LINE:"},
      {"database view", from(KeyHelpLine::DatabaseView, "=more>")},
      {"database printout", from(KeyHelpLine::DatabasePrintout, "<A=")},
      {"extension editor", "<Tab=undo>   <Esc=READY>"},
      {"manual viewer", "<End Home>     <P=Printout>"},
      {"header editor", from(KeyHelpLine::Header, "<Alt-D>")},
      {"shell", "Key-in EXIT to return to WEXA."},
      {"table choice", "SELECT A CONFIGURATION."},
      {"table browse", "<Backspace=Origin>"},
      {"table markers", "<Tab=select marker>"},
      {"figures printout", from(KeyHelpLine::FiguresPrintout, "<G=")},
      {"figures text editor", "WARNING:- IF YOU CHANGE THE NUMBERS, THEY WILL BE WRONG!"},
      {"printer question", "ready? (Y/n):"},
  };
}

}  // namespace

const std::vector<std::string>& StormTerminal::AllScreens() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, text] : Landmarks()) n.push_back(name);
    return n;
  }();
  return names;
}

void StormTerminal::NoteScreen() {
  static const auto landmarks = Landmarks();
  const std::uint8_t* screen = gConsole.ScreenBuffer.data();
  for (const auto& [name, text] : landmarks) {
    if (reached_.count(name) != 0) continue;
    for (int row = 1; row <= kScreenRows; ++row) {
      if (RowShows(screen, row, text)) {
        reached_.insert(name);
        break;
      }
    }
  }
}

void StormTerminal::Check(bool ok, const std::string& what) {
  if (ok) return;
  if (fault_.empty()) fault_ = what;
  throw StormOver{};
}

void StormTerminal::Present(const std::uint8_t* screen, int row, int col, bool) {
  Check(screen != nullptr, "no screen image");
  Check(row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols,
        "cursor outside the screen at (" + std::to_string(row) + ", " + std::to_string(col) + ")");
  Check(gScreenStack.StackDepth >= 0 && gScreenStack.StackDepth <= 4,
        "screen stack holds " + std::to_string(gScreenStack.StackDepth) + " screens");
  // The quit questions are asked on row 13; the closing lines begin on row 3.
  if (RowShows(screen, 13, "Quit for sure?") || RowShows(screen, 13, "SAVE CURRENT FIGURES?")) {
    quitAsked_ = true;
    closingShown_ = false;
  }
  static const std::string closing = BuiltinLines(BuiltinFile::ExitLines).at(0);
  if (quitAsked_ && RowShows(screen, 3, closing)) closingShown_ = true;
}

bool StormTerminal::TakeQuitPathSeen() {
  const bool seen = quitAsked_ && closingShown_;
  quitAsked_ = closingShown_ = false;
  return seen;
}

void StormTerminal::WaitForKey(double seconds) {
  const double delay = decoder_.PendingDelay(clock_);
  if (delay == 0) return;
  if (delay > 0) return Sleep(delay);  // a lone Esc comes through once its delay is over
  NoteScreen();
  if (keysLeft_ <= 0) throw StormOver{};
  --keysLeft_;
  // The user is quick or slow; a timed wait sometimes runs out first.
  const double thinking = 0.001 * Pick(300);
  if (seconds >= 0 && seconds < thinking) return Sleep(seconds);
  Sleep(thinking);
  decoder_.Feed(NextBurst(), clock_);
}

void StormTerminal::Sleep(double seconds) {
  if (seconds > 0) clock_ = std::fmod(clock_ + seconds, 86400.0);
}

std::string StormTerminal::RandomKey() {
  const int roll = Pick(100);
  if (roll < 30) return std::string(1, char('0' + Pick(10)));
  if (roll < 85) return kKeys[Pick(static_cast<int>(std::size(kKeys)))];
  if (roll < 95) {
    const char* odd = kOddities[Pick(static_cast<int>(std::size(kOddities)))];
    return odd[0] == '\0' ? std::string(1, '\0') : std::string(odd);
  }
  return std::string(1, char(Pick(256)));
}

std::string StormTerminal::Paste(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 8);
  while (text.size() < bytes) text += Pick(4) == 0 ? RandomKey() : std::string(1, char(' ' + Pick(95)));
  return text;
}

std::string StormTerminal::NextBurst() {
  const int roll = Pick(1000);
  if (roll < 5) return std::string(1 + Pick(5000), '\x1b');  // a flood of Esc
  if (roll < 8) return std::string(1 + Pick(2000), RandomKey()[0]);  // a key held down
  if (roll < 9 && pasteBytes_ > 0) return Paste(pasteBytes_);
  if (roll < 40) return Paste(1 + Pick(200));
  return RandomKey();
}

}  // namespace wexa::test

// Shows what the host terminal makes of each key: its kind and code as the
// console reads them, one line per key, numbered. q quits; s runs a command
// outside the probe (stty -a > outside.txt, then waits for a line).
//
// Row 1: title, process id, colours; row 2: sample glyphs; row 3: sample
// attributes; rows 5-24: the latest keys ("NNN: kind code", newest last), the cursor
// below the newest.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "console/ncurses_terminal.h"

namespace {

using Screen = std::array<std::uint8_t, wexa::kScreenBytes>;

void Put(Screen& screen, int row, int col, std::string_view text, std::uint8_t attr = 0x07) {
  for (char c : text) {
    if (col > wexa::kScreenCols) break;
    int at = wexa::CellOffset(row, col);
    screen[at] = static_cast<std::uint8_t>(c);
    screen[at + 1] = attr;
    ++col;
  }
}

std::string Glyphs() {
  // Double and single box, shades, blocks, and a few letters and signs.
  const int codes[] = {201, 205, 203, 187, 186, 200, 188, 218, 196, 194, 191, 179, 192, 217,
                       197, 176, 177, 178, 219, 220, 223, 129, 130, 225, 171, 248, 241, 227};
  std::string out;
  for (int c : codes) out += char(c);
  return out;
}

}  // namespace

int main() {
  auto terminal = wexa::OpenHostTerminal();
  if (!terminal) {
    std::fputs("keyprobe: needs a terminal\n", stderr);
    return 1;
  }
  Screen screen{};
  for (int i = 0; i < wexa::kScreenBytes; i += 2) {
    screen[i] = ' ';
    screen[i + 1] = 0x07;
  }
  std::string title = "KEYPROBE pid " + std::to_string(getpid()) + " colours " +
                      (terminal->HasColors() ? "yes" : "no") + " - q quits";
  Put(screen, 1, 1, title);
  Put(screen, 2, 1, Glyphs());
  // Attribute samples: yellow on blue, bright white on red, black on grey,
  // blinking light green on black.
  Put(screen, 3, 1, "Y", 0x1E);
  Put(screen, 3, 2, "W", 0x4F);
  Put(screen, 3, 3, "R", 0x70);
  Put(screen, 3, 4, "B", 0x8A);
  Put(screen, 25, 80, "E");  // the last cell is drawn too

  std::deque<std::string> lines;
  int count = 0;
  for (;;) {
    for (int r = 0; r < 20; ++r) {
      Put(screen, 5 + r, 1, std::string(40, ' '));
      if (r < static_cast<int>(lines.size())) Put(screen, 5 + r, 1, lines[r]);
    }
    terminal->Present(screen.data(), 5 + std::min(static_cast<int>(lines.size()), 19), 1, true);
    terminal->WaitForKey(-1);
    while (auto key = terminal->PollKey()) {
      int kind = key->caught ? 2 : static_cast<int>(key->text.size());
      int code = key->caught ? key->caught : static_cast<std::uint8_t>(key->text.back());
      if (kind == 1 && code == 'q') return 0;
      if (kind == 1 && code == 's') {  // a command run outside, as the shell is
        terminal->RunOutside([] {
          return std::system("stty -a > outside.txt; printf 'OUTSIDE '; read line");
        });
        continue;
      }
      char line[48];
      std::snprintf(line, sizeof line, "%03d: %d %d", ++count % 1000, kind, code);
      lines.push_back(line);
      if (lines.size() > 20) lines.pop_front();
    }
  }
}

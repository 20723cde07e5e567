#include <cstdio>
#include <string>
#include <vector>

#include "calc/program.h"
#include "console/console.h"
#include "console/ncurses_terminal.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto terminal = wexa::OpenHostTerminal();
  if (!terminal) {
    std::fputs("wexa: needs a terminal\n", stderr);
    return 1;
  }
  wexa::AttachTerminal(terminal.get());
  int rc = wexa::RunWexa(args);
  wexa::AttachTerminal(nullptr);
  return rc;
}

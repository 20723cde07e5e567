#include <cstdio>
#include <string>
#include <vector>

#include "calc/program.h"
#include "console/console.h"
#include "console/ncurses_terminal.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string whyNot;
  auto terminal = wexa::OpenHostTerminal(&whyNot);
  if (!terminal) {
    std::fprintf(stderr, "wexa: %s\n", whyNot.c_str());
    return 1;
  }
  wexa::AttachTerminal(terminal.get());
  int rc = wexa::RunWexa(args);
  wexa::AttachTerminal(nullptr);
  return rc;
}

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "calc/command_line.h"
#include "calc/program.h"
#include "console/console.h"
#include "console/ncurses_terminal.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help, version, a comparison and a wrong option are answered before the terminal is touched.
  if (const auto status = wexa::AnswerCommandLine(args, std::cout, std::cerr)) return *status;
  std::string whyNot;
  auto terminal = wexa::OpenHostTerminal(&whyNot);
  if (!terminal) {
    std::fprintf(stderr, "wexa: %s\n", whyNot.c_str());
    return 1;
  }
  wexa::AttachTerminal(terminal.get());
  // Words without any option: the program starts and shows them in its notice.
  int rc = wexa::RunWexa(wexa::ParseCommandLine(args).Operands);
  wexa::AttachTerminal(nullptr);
  return rc;
}

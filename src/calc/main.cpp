/*
 * Answers a command line that needs no screen, or opens the terminal and runs the program on it,
 * returning the exit status of whichever ran.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "calc/command_line.h"
#include "calc/program.h"
#include "console/console.h"
#include "console/ncurses_terminal.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help, version and a comparison are answered before the terminal is touched.
  if (const auto status = wexa::AnswerCommandLine(args, std::cout, std::cerr)) return *status;
  std::string whyNot;
  auto terminal = wexa::OpenHostTerminal(&whyNot);
  if (!terminal) {
    std::fprintf(stderr, "wexa: %s\n", whyNot.c_str());
    return 1;
  }
  wexa::AttachTerminal(terminal.get());
  int rc = wexa::RunWexa(args);
  // Detached while the terminal object still exists; it goes only when main returns.
  wexa::AttachTerminal(nullptr);
  return rc;
}

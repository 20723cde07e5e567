#pragma once
// The real terminal, drawn through ncursesw. Only ncurses_terminal.cpp knows
// ncurses.
#include <memory>

#include "console/terminal.h"

namespace wexa {

// Takes over the terminal (nullptr when standard input/output is not one, or
// TERM names no known terminal); one at a time. Destroying it gives the
// terminal back as it was found; so does a signal that ends the program
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the fatal ones), which then ends it
// as the signal would have.
std::unique_ptr<Terminal> OpenHostTerminal();

}  // namespace wexa

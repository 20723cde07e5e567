#pragma once
// The real terminal, drawn through ncursesw. Only ncurses_terminal.cpp knows
// ncurses.
#include <memory>

#include "console/terminal.h"

namespace wexa {

// Takes over the terminal (nullptr when standard input/output is not one).
// Destroying it gives the terminal back as it was found; so does a signal
// that ends the program.
std::unique_ptr<Terminal> OpenHostTerminal();

}  // namespace wexa

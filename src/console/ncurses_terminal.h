#pragma once
// The real terminal, drawn through ncursesw. Only ncurses_terminal.cpp knows
// ncurses.
#include <memory>
#include <string>

#include "console/terminal.h"

namespace wexa {

// Takes over the terminal; one at a time. nullptr when standard input/output
// is not one, TERM names no known terminal or one that cannot position the
// cursor, or the system refuses a step (too many open files); `whyNot` then
// gets a line saying what is missing or what failed and why. Output flow
// control is off meanwhile (Ctrl+S and Ctrl+Q are keys), SIGPIPE and SIGXFSZ
// are ignored. Destroying it gives the terminal back as it was found; so does
// any signal whose default action ends the program, which then ends it as the
// signal would have.
std::unique_ptr<Terminal> OpenHostTerminal(std::string* whyNot = nullptr);

}  // namespace wexa

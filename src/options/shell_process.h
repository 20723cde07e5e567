#pragma once
// The user's command interpreter, run as a child on the terminal as it is.
#include <string>

namespace wexa {

// $SHELL when it names an executable regular file by its full path, else /bin/sh.
std::string UserShell();

// Runs the user's interpreter interactively and waits until it ends. Asked
// first what it is, the shell gets a start-up text that reads the user's own
// files and lets EXIT end it too (sh, dash, ksh, mksh, bash, zsh, fish); one
// that cannot take it, or whose text cannot be made, starts without it.
// False when it could not be started. Nothing it is given stays behind.
bool RunUserShell();

}  // namespace wexa

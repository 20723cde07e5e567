#pragma once
// The user's command interpreter, run as a child on the terminal as it is.
#include <string>

namespace wexa {

// $SHELL when it names an executable regular file by its full path, else /bin/sh.
std::string UserShell();

// Runs the user's interpreter interactively and waits until it ends, with a
// start-up file of its own that reads the user's and lets EXIT end it too;
// false when it could not be started.
bool RunUserShell();

}  // namespace wexa

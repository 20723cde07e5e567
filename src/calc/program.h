#pragma once
// The program's entry and outermost control.
#include <string>
#include <vector>

namespace wexa {

// Runs WEXA on the attached terminal; args are the command-line words.
int RunWexa(const std::vector<std::string>& args);

void QuitPrompt();
void ExitScreen();

// Every subsystem's state back to its start-up values, as at program start.
void ResetRunState();

}  // namespace wexa

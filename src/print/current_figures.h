#pragma once
// The current-figures printout (hot key P): the main screen's grid, or the
// figures as one line of text that the user may edit first.
#include <string>

namespace wexa {

// Offers the grid and the text printout of the figures on the main screen;
// the screen is as before when it returns.
void PrintCurrentFigures();

// The figures line in a single frame on rows 21-23, centred.
void ShowFiguresLine(const std::string& line);

}  // namespace wexa

#pragma once

namespace wexa {

// The current-figures printout (hot key P).
void PrintCurrentFigures();

}  // namespace wexa

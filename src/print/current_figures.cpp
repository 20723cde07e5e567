#include "print/current_figures.h"

#include "console/console.h"

namespace wexa {

void PrintCurrentFigures() { Chirp(); }

}  // namespace wexa

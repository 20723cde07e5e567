#include "doc/documentation.h"

#include "console/console.h"

namespace wexa {

void ShowDocumentation(int) { Chirp(); }

}  // namespace wexa

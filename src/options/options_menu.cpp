#include "options/options_menu.h"

#include "console/console.h"

namespace wexa {

void OptionsMenu() { Chirp(); }

}  // namespace wexa

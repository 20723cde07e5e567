#include "tables/choose_table.h"

#include "console/console.h"

namespace wexa {

void ChooseTable() { Chirp(); }

}  // namespace wexa

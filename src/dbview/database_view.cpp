#include "dbview/database_view.h"

#include "console/console.h"

namespace wexa {

void DatabaseView() { Chirp(); }

}  // namespace wexa

#include "editors/extend_db.h"

#include "console/console.h"

namespace wexa {

void ExtendDatabase() { Chirp(); }

}  // namespace wexa

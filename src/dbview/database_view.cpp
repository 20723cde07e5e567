#include "dbview/database_view.h"
#include "print/printer.h"

#include "console/console.h"

namespace wexa {

void DatabaseView() { Chirp(); }

void ResetDbviewState() { ResetPrintState(); }

}  // namespace wexa

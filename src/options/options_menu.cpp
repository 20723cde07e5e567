#include "options/options_menu.h"
#include "print/printer.h"
#include "options/status_box.h"
#include "doc/documentation.h"
#include "dbview/database_view.h"

#include "console/console.h"

namespace wexa {

void OptionsMenu() { Chirp(); }

void ResetOptionsState() {
  ResetPrintState();
  ResetDbviewState();
  ResetDocState();
  gStatusBox = {};
}

}  // namespace wexa

#include "tables/choose_table.h"
#include "print/printer.h"

#include "console/console.h"

namespace wexa {

void ChooseTable() { Chirp(); }

void ResetTablesState() { ResetPrintState(); }

}  // namespace wexa

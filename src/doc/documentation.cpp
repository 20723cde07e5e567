#include "doc/documentation.h"
#include "print/printer.h"

#include "console/console.h"

namespace wexa {

void ShowDocumentation(int) { Chirp(); }

void ResetDocState() { ResetPrintState(); }

}  // namespace wexa

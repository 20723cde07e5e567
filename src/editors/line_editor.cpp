#include "editors/line_editor.h"
#include "persist/config.h"

namespace wexa {

void EditLine(int, std::string&, int) {}

void ResetEditorsState() { ResetPersistState(); }

}  // namespace wexa

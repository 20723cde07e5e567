#include "editors/line_editor.h"

namespace wexa {

void EditLine(int, std::string&, int) {}

}  // namespace wexa

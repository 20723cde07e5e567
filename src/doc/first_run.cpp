#include "doc/first_run.h"

namespace wexa {

void FirstRunNotice() {}

}  // namespace wexa

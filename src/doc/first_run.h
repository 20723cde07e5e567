#pragma once

namespace wexa {

// Shows the documentation once, at the start that created WEXA.CFG.
void FirstRunNotice();

}  // namespace wexa

#pragma once

namespace wexa {

inline constexpr int kDocFirstRun = 0;  // fixed colours, screen not restored
inline constexpr int kDocFromMenu = 1;  // caller's screen saved and restored

// The built-in manual, page by page, with its printout.
void ShowDocumentation(int mode);

// This subsystem's state and every layer's below it.
void ResetDocState();

}  // namespace wexa

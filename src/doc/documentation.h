#pragma once

namespace wexa {

enum class DocMode {
  FirstRun = 0,  // fixed colours, screen not restored
  FromMenu = 1,  // caller's screen saved and restored
};

// The built-in manual, page by page, with its printout.
void ShowDocumentation(DocMode mode);

// This subsystem's state and every layer's below it.
void ResetDocState();

}  // namespace wexa

#pragma once
// The way out to the command interpreter and back.

namespace wexa {

void DosShell();

}  // namespace wexa

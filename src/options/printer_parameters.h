#pragma once
// The printer parameters: port, emulation, quality, header and form feed.

namespace wexa {

void PrinterParameters();

}  // namespace wexa

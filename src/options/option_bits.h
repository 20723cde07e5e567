#pragma once
// Writing the option byte (and the background) into the configuration file.

namespace wexa {

// True when written; false when there is no file or the write failed.
bool SaveOptionBits();

}  // namespace wexa

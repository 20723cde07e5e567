#pragma once
// The printout header, edited and stored.
#include <string>

namespace wexa {

void CustomizeHeader();
// Writes the header into the file when it differs from `old` and something
// holds the file's name; false when that write failed.
bool StoreHeader(const std::string& old);

}  // namespace wexa

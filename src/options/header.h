#pragma once
// The printout header, edited and stored.
#include <string>

namespace wexa {

void CustomizeHeader();
// Writes the header into the file when it differs from `old` and the file exists.
void StoreHeader(const std::string& old);

}  // namespace wexa

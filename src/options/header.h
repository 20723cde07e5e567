#pragma once
// The printout header, edited and stored.

namespace wexa {

void CustomizeHeader();

}  // namespace wexa

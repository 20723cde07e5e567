#pragma once
#include <string>

namespace wexa {

// The four-digit year field at the cursor.
void YearField(int& year, const std::string& prompt);

}  // namespace wexa

#pragma once
#include <string>
#include <string_view>

namespace wexa {

// The four-digit year field at the cursor.
void YearField(int& year, const std::string& prompt);

// Whether digit, typed after text (the digits so far), can still lead to a
// year of the table: years begin 17, 18, 19, or 20 when the table reaches
// beyond 1999, and have four digits.
bool DigitContinuesYear(std::string_view text, char digit, bool beyond1999);

}  // namespace wexa

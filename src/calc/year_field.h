#pragma once
#include <string>
#include <string_view>

namespace wexa {

// The four-digit year field at the cursor.
void YearField(int& year, const std::string& prompt);

// What the year field makes of a year typed in full, when latch mode is
// off: taken, or refused for one of three reasons.
enum class YearVerdict { Taken, TooEarly, BeyondTheRange, NoData };
struct YearCheck {
  YearVerdict Verdict = YearVerdict::Taken;
  std::string Words;  // why it is refused, as the field shows it ("Too early."); "" when taken
};
YearCheck CheckYear(long long year);

// Whether digit, typed after text (the digits so far), can still lead to a
// year of the table: years begin 17, 18, 19, or 20 when the table reaches
// beyond 1999, and have four digits.
bool DigitContinuesYear(std::string_view text, char digit, bool beyond1999);

}  // namespace wexa

#pragma once
// Letters and digits as the system reads texts: ASCII only, whatever the
// locale, so the code page 437 letters above 127 stay as they are.
#include <string>
#include <string_view>

namespace wexa {

constexpr bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Upper case as the system compares texts: the letters a-z only.
constexpr char AsciiUpper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

inline std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = AsciiUpper(ch);
  return upper;
}

}  // namespace wexa

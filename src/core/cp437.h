#pragma once
// Code page 437: the character set of every text the system holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wexa {

// The Unicode glyph of a code page 437 character (code 0 and 32 are a space).
char32_t Cp437ToUnicode(std::uint8_t code);

// The code page 437 character for a Unicode one, if it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// Converts UTF-8 text to code page 437; characters without a match become '?'.
std::string Utf8ToCp437(std::string_view utf8);

// Converts code page 437 text to UTF-8.
std::string Cp437ToUtf8(std::string_view cp437);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace wexa

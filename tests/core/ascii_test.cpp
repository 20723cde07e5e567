#include "core/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace wexa {
namespace {

// Only a-z change: the bytes next to them and the code page 437 letters above
// 127 (which a Latin-1 locale's toupper would move) stay as they are.
TEST(AsciiUpper, ChangesTheLettersAToZAndNoOtherByte) {
  for (int code = 0; code <= 255; ++code) {
    const char ch = static_cast<char>(code);
    const bool lower = code >= 97 && code <= 122;
    EXPECT_EQ(AsciiUpper(ch), lower ? static_cast<char>(code - 32) : ch) << code;
  }
  EXPECT_EQ(AsciiUpper(std::string("Epson \x82\xE1 @[`{ibm")), "EPSON \x82\xE1 @[`{IBM");
}

}  // namespace
}  // namespace wexa

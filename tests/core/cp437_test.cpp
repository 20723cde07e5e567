/*
 * Checks the conversion between code page 437 bytes and UTF-8 in both directions, including text
 * that has no match.
 */
#include "core/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace wexa {
namespace {

TEST(Cp437, EveryCodeSurvivesTheRoundTrip) {
  // Starts at 1 because code 0 is shown as a space and would come back as 32.
  for (int code = 1; code <= 255; ++code) {
    const std::string text(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(text)), text) << code;
  }
}

TEST(Cp437, KnownGlyphs) {
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
  const std::pair<int, char32_t> glyphs[] = {
      {179, U'│'}, {205, U'═'}, {219, U'█'}, {24, U'↑'}, {17, U'◄'}, {157, U'¥'}, {65, U'A'}};
  for (auto [code, glyph] : glyphs) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(code)), glyph) << code;
    EXPECT_EQ(UnicodeToCp437(glyph), code) << code;
  }
  EXPECT_EQ(Utf8ToCp437("═╗ é"), std::string("\xCD\xBB \x82"));
}

TEST(Cp437, TextWithoutAMatchBecomesQuestionMarks) {
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(Utf8ToCp437("a€b"), "a?b");
  // The two bytes begin a three-byte character; each becomes its own question mark.
  EXPECT_EQ(Utf8ToCp437("a\xE2\x94"), "a??");   // cut short
  EXPECT_EQ(Utf8ToCp437("\xFF" "b"), "?b");      // not UTF-8
}

}  // namespace
}  // namespace wexa

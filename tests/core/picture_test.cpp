/*
 * Checks FormatUsing, which fills the number and string fields of a picture with a list of items,
 * and FitToCell, which brings a finished text to a fixed width. In a picture # stands for a digit,
 * & for a whole string and a pair of backslashes for a string of fixed width; other text is
 * copied. Most tests pass a table of cases to ExpectAll, which names the picture when a case
 * fails.
 */
#include "core/picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wexa {
namespace {

struct PictureCase {
  std::string picture;
  std::vector<PictureItem> items;
  std::string expected;
};

void ExpectAll(const std::vector<PictureCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(FormatUsing(c.picture, c.items), c.expected) << "picture \"" << c.picture << "\"";
  }
}

// A comma before the point groups the digits and counts as a column itself. In the first picture
// 14 columns follow the dollar sign; 1,000,000,000.00 needs 16, so it is printed whole with % in
// front of the number.
TEST(FormatUsing, PicturesOfTheSystem) {
  ExpectAll({
      {"$##########,.##", {1234.5}, "$      1,234.50"},
      {"$##########,.##", {1e9}, "$%1,000,000,000.00"},
      {"########,.##", {100.0}, "      100.00"},
      {"##########,.##", {1234567.0}, "  1,234,567.00"},
      {"###########,.##", {0.5}, "           0.50"},
      {"######,.##", {12345.678}, " 12,345.68"},
      {"###.##", {9.5}, "  9.50"},
      {"##########,", {1234567.5}, "  1,234,568"},
      {"####.#", {26.9}, "  26.9"},
      {"####.#", {0.5}, "   0.5"},
      {"####", {1990.0}, "1990"},
      {"####  ####.#", {1967.0, 100.0}, "1967   100.0"},
      {" Col ##", {7.0}, " Col  7"},
      {"Page # of 4.", {2.0}, "Page 2 of 4."},
      {"#", {3.0}, "3"},
      {"The current color is number #.", {1.0}, "The current color is number 1."},
      {"   SAMPLE BACKGROUND COLOR #   ", {4.0}, "   SAMPLE BACKGROUND COLOR 4   "},
      {"& ", {std::string("Y")}, "Y "},
      {"& background.&", {std::string("Blue"), std::string("   ")}, "Blue background.   "},
      {"&- & -", {std::string("x"), std::string("3")}, "x- 3 -"},
      {"&- # -", {std::string("x"), 3.0}, "x- 3 -"},
      {"\xBA&\xBA", {std::string(" Printer ")}, "\xBA Printer \xBA"},
      {"Pg& of 30 ", {std::string(" 5")}, "Pg 5 of 30 "},
  });
}

TEST(FormatUsing, KeyHelpLinesFillArrowsAndEnterSymbol) {
  // Arrows and the Enter symbol are control and graphics codes of code page 437 and have to pass
  // through unchanged. Enter is three characters long, just the width of a backslash pair with one
  // blank between.
  const std::string down(1, char(25)), up(1, char(24)), right(1, char(26)), left(1, char(27));
  const std::string enter = {char(17), char(196), char(217)};
  ExpectAll({
      {" <& &=select>    <\\ \\=accept>", {down, up, enter},
       " <" + down + " " + up + "=select>    <" + enter + "=accept>"},
      {" <& & & & =browse>   <\\ \\=save>", {down, right, left, up, enter},
       " <" + down + " " + right + " " + left + " " + up + " =browse>   <" + enter + "=save>"},
      {" <Tab=select marker>   <& &, etc=move marker>", {down, up},
       " <Tab=select marker>   <" + down + " " + up + ", etc=move marker>"},
  });
}

// The exact stored value decides, so 2.675, held slightly below the half, gives 2.67. True halves
// go away from zero, 2.5 to 3, unlike RoundEven, which gives 2. Adding 0.5 and cutting would fail
// on 0.49999999999999994, because that sum rounds up to 1.
TEST(FormatUsing, RoundsTheExactDecimalValueHalfAwayFromZero) {
  ExpectAll({
      {"#.##", {0.125}, "0.13"},     // exactly a half
      {"#.##", {2.675}, "2.67"},     // stored just below the half
      {"#.##", {1.005}, "1.00"},     // stored just below the half
      {"#.#", {0.25}, "0.3"},
      {"##", {2.5}, " 3"},
      {"##", {0.5}, " 1"},
      {"##", {0.49999999999999994}, " 0"},
      {"###.##", {-2.5}, " -2.50"},
      {"###", {-2.5}, " -3"},
      {"##.#", {9.96}, "10.0"},
      {"#.#", {9.96}, "%10.0"},      // the carry makes it too wide
      {"###,.##", {999.999}, "%1,000.00"},  // and grows a group
  });
}

// A minus sign needs a column of its own, so -5 fits two places but overflows one. A number that
// is too wide keeps all its digits behind the % mark.
TEST(FormatUsing, FieldShapes) {
  ExpectAll({
      {".##", {0.5}, ".50"},               // no "#" before the point: no "0"
      {".##", {1.5}, "%1.50"},
      {"##", {0.0}, " 0"},
      {"###", {-0.001}, "  0"},            // rounds to zero: no sign
      {"##", {-5.0}, "-5"},
      {"#", {-5.0}, "%-5"},
      {"#,###,###", {1234567.0}, "1,234,567"},
      {"####,", {999.0}, "  999"},
      {"####,", {1000.0}, "1,000"},
      {"$###", {12.0}, "$ 12"},
      {"##", {1e20}, "%1" + std::string(20, '0')},
      {"#.##", {5e-324}, "0.00"},
  });
}

// The width of a backslash field counts both backslashes: with three blanks between them it is 5.
// Longer strings are cut and shorter ones padded on the right, while & takes the string at its own
// length, even none.
TEST(FormatUsing, StringFieldsCutAndPad) {
  ExpectAll({
      {"[\\ \\]", {std::string("abcdef")}, "[abc]"},
      {"[\\   \\]", {std::string("ab")}, "[ab   ]"},
      {"[\\\\]", {std::string("abc")}, "[ab]"},
      {"[&]", {std::string("")}, "[]"},
      {"a\\b", {}, "a\\b"},                // a lone backslash is literal
      {"a\\ b", {}, "a\\ b"},
  });
}

// A field with no item, or one of the wrong type, is filled as 0 or as an empty string and keeps
// its width. Surplus items are ignored; the picture is not started again for them.
TEST(FormatUsing, MissingOrMismatchedItems) {
  ExpectAll({
      {"## & ##", {}, " 0   0"},
      {"[&] [#]", {1.0, std::string("x")}, "[] [0]"},
      {"[\\ \\]", {2.0}, "[   ]"},
      {"plain text", {1.0}, "plain text"},
      {"# #", {1.0, 2.0, 3.0}, "1 2"},
  });
}

// Short texts are padded, and trailing blanks may be cut without a mark. Once figures would be
// lost, % goes in front: 2147483647 in 10 columns keeps 9 digits. A text that already has the mark
// is just cut and gets no second one.
TEST(FitToCell, FiguresFillTheirCellsAndKeepTheOverflowMark) {
  struct Case {
    std::string text;
    std::size_t room;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"9.52:1   ", 10, "9.52:1    "},
      {"100000:1   ", 10, "100000:1  "},
      {"2147483647:1   ", 10, "%214748364"},
      {"$%2,000,000,000.00", 16, "$%2,000,000,000."},
      {"%21474.8", 7, "%21474."},
      {"", 4, "    "},
  };
  for (const auto& c : cases) EXPECT_EQ(FitToCell(c.text, c.room), c.expected) << c.text;
}

}  // namespace
}  // namespace wexa

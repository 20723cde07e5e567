/*
 * Checks how the amounts, ratios and percentages of two years follow from their indices, and the
 * exact field layout of the texts. The fixture loads the built-in table; threshold and extreme
 * cases then put chosen indices into 1990 and 1991 and compare those two years. The texts also
 * depend on the global flag gFigures.ThreePlaceRounding, so a test sets it before it asks for a
 * percentage. A last test runs through the built-in pairs and reads the texts back as numbers.
 */
#include "core/compare.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/index_db.h"
#include "core/state.h"
#include "support/index_table.h"

namespace wexa {
namespace {

class CompareTest : public ::testing::Test {
 protected:
  // The reset comes first because it leaves a table without indices; the load then fills in the
  // built-in years. Tests change both the table and the rounding flag, so each one needs this
  // start.
  void SetUp() override {
    ResetCoreState();
    LoadIndexTable({});
  }
  // Puts two indices (in tenths) into 1990 and 1991: base and compare.
  static void Indices(std::int32_t base, std::int32_t compare) { test::SetIndexTable(1991, {base, compare}); }
};

TEST(RoundEven, HalvesGoToTheEvenNeighbour) {
  // Ties go to the even side, as 672.5 to 672 and 123.5 to 124. Values too large for long long
  // stop at its limits, and NAN gives 0.
  const std::vector<std::pair<double, long long>> cases = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {-0.5, 0},      {-1.5, -2}, {2.4999999, 2},
      {2.5000001, 3}, {672.5, 672}, {123.5, 124}, {1e300, LLONG_MAX}, {-1e300, LLONG_MIN},
      {NAN, 0}};
  for (auto [v, expected] : cases) EXPECT_EQ(RoundEven(v), expected) << v;
}

TEST_F(CompareTest, CompareAmount) {
  // The amount is multiplied by the compare index and divided by the base index: 1967 has 100.0
  // and 1990 has 400.0, so 100 becomes 400, and 25 the other way round.
  EXPECT_DOUBLE_EQ(CompareAmount(1967, 1990, 100), 400);
  EXPECT_DOUBLE_EQ(CompareAmount(1990, 1967, 100), 25);
  EXPECT_DOUBLE_EQ(CompareAmount(1940, 1990, 100), 4000.0 / 420 * 100);
  EXPECT_DOUBLE_EQ(CompareAmount(1900, 1990, 0.05), 4000.0 / 250 * 0.05);
  EXPECT_EQ(CompareAmount(1792, 1990, 100), 0);  // base without data
  EXPECT_EQ(CompareAmount(1990, 1792, 100), 0);
  EXPECT_EQ(CompareAmount(1700, 1990, 100), 0);  // outside the table
  // A negative index counts as no data on either side, so the result is 0 and not a negative
  // amount.
  Indices(INT32_MIN, 1000);
  EXPECT_EQ(CompareAmount(1990, 1991, 100), 0);
  Indices(1000, INT32_MIN);
  EXPECT_EQ(CompareAmount(1990, 1991, 100), 0);
  Indices(1, INT32_MAX);
  EXPECT_DOUBLE_EQ(CompareAmount(1990, 1991, 1e6), 2147483647.0 * 1e6);
}

// Two years, or two indices in tenths, and the texts in both rounding modes.
struct TextCase {
  int base;
  int compare;
  std::string ratio;
  std::string percent;
  std::string percentThreePlace;
};

void ExpectTexts(int baseYear, int compareYear, const TextCase& c) {
  // The first two numbers of a case serve only as a label here, because they may be years or
  // indices; the years to compare come in as arguments.
  SCOPED_TRACE(std::to_string(c.base) + ":" + std::to_string(c.compare));
  // The ratio is compared in the plain mode only. The flag is still true on return.
  gFigures.ThreePlaceRounding = false;
  EXPECT_EQ(RatioText(baseYear, compareYear), c.ratio);
  EXPECT_EQ(PercentText(baseYear, compareYear), c.percent);
  gFigures.ThreePlaceRounding = true;
  EXPECT_EQ(PercentText(baseYear, compareYear), c.percentThreePlace);
}

TEST_F(CompareTest, TextsOfBuiltInYears) {
  // 1990 to 1749 is 6.725 percent, a tie at two decimals, and shows as 6.72. 1749 to 1990 is
  // 1486.99 percent: 1487, or 1490 when kept to three places. A year without data blanks the whole
  // field.
  const std::vector<TextCase> cases = {
      {1967, 1990, "4.00:1   ", " 400", " 400"},
      {1990, 1967, "   1:4.00", "  25.0", "  25.0"},
      {1967, 1967, "   1:1   ", " 100", " 100"},
      {1749, 1990, "14.9:1   ", "1487", "1490"},
      {1990, 1749, "   1:14.9", "   6.72", "   6.72"},
      {1940, 1990, "9.52:1   ", " 952", " 952"},
      {1900, 1990, "16.0:1   ", "1600", "1600"},
      {1792, 1990, "         ", "        ", "        "},
      {1990, 1788, "         ", "        ", "        "},
  };
  for (const auto& c : cases) ExpectTexts(c.base, c.compare, c);
}

TEST_F(CompareTest, TextsAtTheThresholds) {
  // Indices in tenths: base, compare.
  const std::vector<TextCase> cases = {
      {100, 12346, " 124:1   ", "12346", "12300"},     // tie 123.5 goes to 124
      {100, 9996, " 100:1   ", "9996", "10000"},      // 999.6 reaches 1000
      {1000, 12346, "12.3:1   ", "1235", "1230"},
      {1000, 567890, " 568:1   ", "56789", "56800"},
      {1000000, 999996, "   1:1   ", " 100", " 100"},  // 99.9996%
      {1000000, 99996, "   1:10.0", "  10.0", "  10.0"},
      {10000000, 99996, "   1:100 ", "   1.00", "   1.00"},
      {10000000, 9996, "   1:1000", "    .100", "    .100"},
      {1000000, 9999996, "10.0:1   ", "1000", "1000"},  // 999.9996%
      {100000, 12, "   1:8333", "    .012", "    .012"},
      {100000, 123, "   1:813 ", "    .123", "    .123"},
      {100000, 1, " 1:100000", "Un-real!", "Un-real!"},
      {10, 100000, "10000:1   ", "1000000", "1000000"},
      {1230, 10, "   1:123 ", "    .813", "    .813"},
      {1000, 1234, "1.23:1   ", " 123", " 123"},
  };
  for (const auto& c : cases) {
    Indices(c.base, c.compare);
    ExpectTexts(1990, 1991, c);
  }
}

TEST_F(CompareTest, ExtremeIndicesStillGiveTexts) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> pairs = {
      {1, INT32_MAX}, {INT32_MAX, 1}, {1, 1}, {INT32_MAX, INT32_MAX}, {3, 100000000}};
  for (bool threePlace : {false, true}) {
    gFigures.ThreePlaceRounding = threePlace;
    for (auto [base, compare] : pairs) {
      Indices(base, compare);
      const std::string ratio = RatioText(1990, 1991);
      const std::string percent = PercentText(1990, 1991);
      EXPECT_NE(ratio.find(':'), std::string::npos) << base << ":" << compare << " " << ratio;
      // A ratio may outgrow its nine columns but is not cut: the largest one below has ten digits
      // before the colon.
      EXPECT_GE(ratio.size(), 9u);
      EXPECT_NE(percent.find_first_not_of(' '), std::string::npos) << base << ":" << compare;
    }
  }
  Indices(1, INT32_MAX);
  EXPECT_EQ(RatioText(1990, 1991), "2147483648:1   ");
  EXPECT_EQ(RatioText(1991, 1990), "1:2147483648");
  // Zero and negative indices blank both fields at their full widths, 9 and 8, whichever year
  // holds them.
  for (std::int32_t bad : {0, -1, INT32_MIN}) {
    Indices(bad, 1000);
    EXPECT_EQ(RatioText(1990, 1991), std::string(9, ' '));
    EXPECT_EQ(PercentText(1990, 1991), std::string(8, ' '));
    EXPECT_EQ(RatioText(1991, 1990), std::string(9, ' '));
    EXPECT_EQ(PercentText(1991, 1990), std::string(8, ' '));
  }
}

// The number a text shows, read back ("1:" texts give the inverse).
double Shown(const std::string& text) {
  const auto colon = text.find(':');
  // stod skips leading blanks and stops at trailing ones, but throws on a text without a number. "
  // 1:4.00" reads as 1 / 4 = 0.25.
  if (colon == std::string::npos) return std::stod(text);
  const double left = std::stod(text.substr(0, colon));
  const double right = std::stod(text.substr(colon + 1));
  return left / right;
}

// Every pair of built-in years: the layout holds and the text shows the
// right figure to within its last digit (and the small slack of rounding
// twice, first to a thousandth of a percent).
TEST_F(CompareTest, EveryBuiltInPairKeepsItsLayout) {
  for (bool threePlace : {false, true}) {
    gFigures.ThreePlaceRounding = threePlace;
    for (int b = FirstYear; b <= LastDefaultYear; ++b) {
      // Years without data would put a zero into the division below.
      if (!HasData(b)) continue;
      for (int c = FirstYear; c <= LastDefaultYear; ++c) {
        if (!HasData(c)) continue;
        const double exact = static_cast<double>(IndexTenths(c)) / IndexTenths(b);
        SCOPED_TRACE(std::to_string(b) + "-" + std::to_string(c) + (threePlace ? " 3-place" : ""));

        const std::string percent = PercentText(b, c);
        // The units digit stands in the fourth column, with or without decimals after it, so that
        // figures line up.
        const auto point = percent.find('.');
        if (point != std::string::npos) {
          ASSERT_EQ(point, 4u) << percent;
        } else {
          ASSERT_EQ(percent.size(), 4u) << percent;
          ASSERT_NE(percent[3], ' ') << percent;
        }
        const std::size_t digits = percent.find_first_not_of(' ') == std::string::npos
                                       ? 0
                                       : percent.size() - percent.find_first_not_of(' ');
        // The place value of the last digit: "  25.0" has 6 characters, one of them after the
        // point, which gives 0.1. A text without a point counts in ones.
        double unit = point == std::string::npos ? 1 : std::pow(10.0, -double(percent.size() - 5));
        // From 999.5 the three-place mode reaches four digits and fills up with zeros: "1490" is
        // good to 10^(4 - 3) = 10 only.
        if (threePlace && exact * 100 >= 999.5) unit = std::pow(10.0, double(digits) - 3);
        ASSERT_LE(std::fabs(Shown(percent) - exact * 100), unit / 2 + 1e-3) << percent;

        const std::string ratio = RatioText(b, c);
        ASSERT_EQ(ratio.size(), 9u) << ratio;
        ASSERT_NE(ratio.find(':'), std::string::npos) << ratio;
        if (ratio != "   1:1   ") {
          // The error is measured on the side that carries the digits, so 0.25 is compared as
          // 4.00.
          const double side = exact >= 1 ? exact : 1 / exact;
          const double shown = exact >= 1 ? Shown(ratio) : 1 / Shown(ratio);
          // Two decimals below 10, one below 100, none from there on.
          const double ratioUnit = side < 10 ? 0.01 : side < 100 ? 0.1 : 1;
          ASSERT_LE(std::fabs(shown - side), ratioUnit / 2 + 1e-4) << ratio;
        }
      }
    }
  }
}

}  // namespace
}  // namespace wexa

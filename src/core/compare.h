#pragma once
// The comparison arithmetic and the texts the results are shown in.
#include <string>

#include "core/index_db.h"

namespace wexa {

// The figures a start offers when no file holds any: the last year with data
// against the year this many before it, and $100.00.
inline constexpr int kDefaultYearSpan = 50;
inline constexpr int kDefaultBaseCents = 10000;
// The amounts a comparison takes, in cents, and how the amount field says them.
inline constexpr int kLowestBaseCents = 1;
inline constexpr int kHighestBaseCents = 100000000;  // $1,000,000.00
inline constexpr char kBaseAmountLimits[] = "$.01 to $1,000,000.00";
constexpr bool WithinAmountLimits(long long cents) { return cents >= kLowestBaseCents && cents <= kHighestBaseCents; }
// Those of a first start, whose table ends with the built-in years.
inline constexpr int kFirstStartBaseYear = LastDefaultYear - kDefaultYearSpan;
inline constexpr int kFirstStartCompareYear = LastDefaultYear;

// The figures being compared, and the percentage rounding mode.
struct Figures {
  int BaseYear = kFirstStartBaseYear;
  int CompareYear = kFirstStartCompareYear;
  int BaseCents = kDefaultBaseCents;
  bool ThreePlaceRounding = false;
  // What the configuration file held when it was read.
  int LoadedBaseYear = 0;
  int LoadedCompareYear = 0;
  int LoadedCents = 0;
};
extern Figures gFigures;

// The default figures for a table whose last year with data is lastDataYear.
void UseDefaultFigures(int lastDataYear);

double CompareAmount(int baseYear, int compareYear, double amount);
std::string PercentText(int baseYear, int compareYear);
std::string RatioText(int baseYear, int compareYear);

// Rounds to the nearest integer, halves to even (float to integer).
long long RoundEven(double v);

}  // namespace wexa

#pragma once
// The comparison arithmetic and the texts the results are shown in.
#include <string>

#include "core/index_db.h"

namespace wexa {

// The years a first start offers: the last built-in year and 50 years before it.
inline constexpr int kFirstStartBaseYear = LastDefaultYear - 50;
inline constexpr int kFirstStartCompareYear = LastDefaultYear;

// The figures being compared, and the percentage rounding mode; before any
// file is read, those of a first start.
struct Figures {
  int BaseYear = kFirstStartBaseYear;
  int CompareYear = kFirstStartCompareYear;
  int BaseCents = 10000;
  bool ThreePlaceRounding = false;
  // What the configuration file held when it was read.
  int LoadedBaseYear = 0;
  int LoadedCompareYear = 0;
  int LoadedCents = 0;
};
extern Figures gFigures;

double CompareAmount(int baseYear, int compareYear, double amount);
std::string PercentText(int baseYear, int compareYear);
std::string RatioText(int baseYear, int compareYear);

// Rounds to the nearest integer, halves to even (float to integer).
long long RoundEven(double v);

}  // namespace wexa

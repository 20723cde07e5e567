#pragma once
// The comparison arithmetic and the texts the results are shown in.
#include <string>

namespace wexa {

// The figures being compared, and the percentage rounding mode.
struct Figures {
  int BaseYear = 1940;
  int CompareYear = 1990;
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

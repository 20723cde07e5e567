#include "core/compare.h"

#include <cmath>
#include <limits>

#include "core/index_db.h"

namespace wexa {

Figures gFigures;

void UseDefaultFigures(int lastDataYear) {
  gFigures.BaseYear = lastDataYear - kDefaultYearSpan;
  gFigures.CompareYear = lastDataYear;
  gFigures.BaseCents = kDefaultBaseCents;
}

long long RoundEven(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kLimit = 9.2e18;  // inside the range of long long
  if (v >= kLimit) return std::numeric_limits<long long>::max();
  if (v <= -kLimit) return std::numeric_limits<long long>::min();
  const double below = std::floor(v);
  const double rest = v - below;  // exact
  double r = below;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) r = below + 1.0;
  return static_cast<long long>(r);
}

double CompareAmount(int baseYear, int compareYear, double amount) {
  const std::int32_t base = IndexTenths(baseYear);
  const std::int32_t compare = IndexTenths(compareYear);
  // A negative index from a damaged file means no data, like 0.
  if (base <= 0 || compare <= 0) return 0;
  return (static_cast<double>(compare) / base) * amount;
}

namespace {

// Compare-year over base-year index in single precision; 0 when either has no data.
float IndexRatio(int baseYear, int compareYear) {
  const float b = IndexValue(baseYear);
  const float c = IndexValue(compareYear);
  if (!(b > 0) || !(c > 0)) return 0;
  return static_cast<float>(static_cast<double>(c) / b);
}

struct PercentCase {
  double threshold;
  double divisor;
  double threePlaceDivisor;
  long long threePlaceMultiplier;
};

// Cases 1 to 7, largest first; P is the percentage times 1000.
constexpr PercentCase kPercentCases[] = {
    {10000000, 1000, 100000, 100}, {1000000, 1000, 10000, 10}, {100000, 1000, 1000, 1},
    {10000, 100, 100, 1},          {1000, 10, 10, 1},          {100, 1, 1, 1},
    {10, 1, 1, 1},
};

// The number of digits N shows in each case; one more means a carry.
constexpr long long kCarryAt[] = {0, 0, 1000, 1000, 1000, 1000, 100};

}  // namespace

std::string PercentText(int baseYear, int compareYear) {
  const float r = IndexRatio(baseYear, compareYear);
  if (r == 0) return std::string(8, ' ');
  const double p = static_cast<double>(r) * 100000;
  int k = 0;
  while (k < 7 && p < kPercentCases[k].threshold) ++k;
  if (k == 7) return "Un-real!";
  const bool threePlace = gFigures.ThreePlaceRounding;
  auto number = [&](int c) {
    const PercentCase& pc = kPercentCases[c];
    const double d = threePlace ? pc.threePlaceDivisor : pc.divisor;
    const long long m = threePlace ? pc.threePlaceMultiplier : 1;
    return RoundEven(static_cast<double>(RoundEven(p)) / d) * m;
  };
  long long n = number(k);
  // A carry to the next power of ten takes the layout of that power.
  if (k > 1 && n >= kCarryAt[k]) n = number(--k);
  const std::string s = std::to_string(n);
  switch (k + 1) {
    case 7: return "    .0" + s.substr(0, 2);
    case 6: return "    ." + s.substr(0, 3);
    case 5: return "   " + s.substr(0, 1) + "." + s.substr(1, 2);
    case 4: return "  " + s.substr(0, 2) + "." + s.substr(2, 1);
    case 3: return " " + s;
    default: return s;
  }
}

std::string RatioText(int baseYear, int compareYear) {
  const float r = IndexRatio(baseYear, compareYear);
  if (r == 0) return std::string(9, ' ');
  const bool inverted = r < 1;
  const double v =
      inverted ? static_cast<double>(static_cast<float>(1.0 / r)) * 10 : static_cast<double>(r) * 10;
  // N is the ratio with 0, 1 or 2 decimals as a whole number; wide enough
  // for any two indices.
  long long n = 0;
  long long div = 1;
  if (v >= 1000) {
    n = RoundEven(RoundEven(v) / 10.0);
  } else if (v >= 100) {
    n = RoundEven(v);
    div = 10;
    if (n >= 1000) {
      n = RoundEven(RoundEven(v) / 10.0);
      div = 1;
    }
  } else {
    n = RoundEven(v * 10);
    div = 100;
  }
  if (n == div) return "   1:1   ";
  if (n < div) return "    ?    ";
  const std::string s = std::to_string(n);
  const long long q = n / div;
  std::string t;
  if (q < 10) {
    t = s.substr(0, 1) + "." + s.substr(1, 2);
  } else if (q < 100) {
    t = s.substr(0, 2) + "." + s.substr(2, 1);
  } else if (q < 1000) {
    t = inverted ? s + " " : " " + s;
  } else {
    t = s;
  }
  if (!inverted) return t + ":1   ";
  if (q >= 10000) return std::string(t.size() < 7 ? 7 - t.size() : 0, ' ') + "1:" + t;
  return "   1:" + t;
}

}  // namespace wexa

/*
 * Turns a picture string and a list of items into text by walking the picture once from left to
 * right. Each field found takes the next item, and other characters are copied as they stand. A
 * numeric field is first measured, then its value is rounded on exact decimal digits and set
 * right-aligned in the measured width. A separate helper fits finished text into a fixed number of
 * screen cells.
 */
#include "core/picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace wexa {

namespace {

struct NumericField {
  std::size_t width = 0;   // every "#", "," and "." of the run
  int decimals = 0;        // "#" after the "."
  bool hasPoint = false;
  bool grouped = false;    // a "," before the point
  bool intHash = false;    // a "#" before the point
};

// A field starts at "#", or at a "." that a "#" follows.
bool StartsNumericField(std::string_view pic, std::size_t i) {
  if (pic[i] == '#') return true;
  return pic[i] == '.' && i + 1 < pic.size() && pic[i + 1] == '#';
}

// Measures the field that begins at start. A "," counts only after a "#", and a "." only when a
// "#" follows, so "##." is a field of width 2 and a literal full stop. "####.#" gives width 6 and
// one decimal.
NumericField ParseNumericField(std::string_view pic, std::size_t start) {
  NumericField f;
  std::size_t j = start;
  while (j < pic.size()) {
    if (pic[j] == '#') {
      f.intHash = true;
    } else if (pic[j] == ',' && f.intHash) {
      f.grouped = true;
    } else {
      break;
    }
    ++j;
  }
  if (j + 1 < pic.size() && pic[j] == '.' && pic[j + 1] == '#') {
    f.hasPoint = true;
    ++j;
    while (j < pic.size() && pic[j] == '#') {
      ++f.decimals;
      ++j;
    }
  }
  f.width = j - start;
  return f;
}

// The exact decimal digits of a non-negative finite double: a double has a
// finite expansion, so rounding on these digits is exact.
void ExactDigits(double a, std::string& whole, std::string& fraction) {
  int exponent = 0;
  std::frexp(a, &exponent);
  // A double has 53 significant bits, so at most 53 - exponent of them lie behind the point, and
  // each needs one decimal digit. For 0.1 the exponent is -3 and 56 digits are enough. The
  // smallest double, 2^-1074, sets the upper limit.
  const int precision = std::clamp(53 - exponent, 0, 1074);
  std::array<char, 1600> buf{};
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed,
                           precision);
  std::string_view text(buf.data(), res.ptr - buf.data());
  std::size_t point = text.find('.');
  whole = std::string(text.substr(0, point));
  fraction = point == std::string_view::npos ? std::string() : std::string(text.substr(point + 1));
}

// Adds one to a run of decimal digits; may grow it by a leading "1".
void Increment(std::string& digits) {
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
    out += digits[k];
  }
  return out;
}

std::string FormatNumber(double value, const NumericField& f) {
  std::string text;
  if (!std::isfinite(value)) {
    text = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  } else {
    std::string whole, fraction;
    ExactDigits(std::fabs(value), whole, fraction);
    // The rounding below reads one digit beyond the kept decimals, so that digit must exist.
    if (fraction.size() < static_cast<std::size_t>(f.decimals) + 1)
      fraction.resize(f.decimals + 1, '0');
    // Half away from zero: the digit after the kept ones decides alone.
    std::string digits = whole + fraction.substr(0, f.decimals);
    if (fraction[f.decimals] >= '5') Increment(digits);
    // Splitting from the right keeps the point in place when a carry adds a digit: 9.96 in "#.#"
    // gives the digits 99, then 100, and so 10 and 0.
    std::string intPart = digits.substr(0, digits.size() - f.decimals);
    std::string decPart = digits.substr(digits.size() - f.decimals);
    // For a value below one this erases every digit; a lone 0 returns only if the picture has a
    // "#" before the point.
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
    // The sign is judged after rounding, so -0.04 in "#.#" prints as 0.0 without a minus.
    const bool negative =
        std::signbit(value) && digits.find_first_not_of('0') != std::string::npos;
    if (f.grouped) intPart = GroupThousands(intPart);
    if (intPart.empty() && f.intHash) intPart.push_back('0');
    text.assign(negative ? 1 : 0, '-');
    text.append(intPart);
    if (f.hasPoint) text.append(1, '.').append(decPart);
  }
  // The minus and the group commas count towards the width: -12 in "##" becomes "%-12".
  // Overflowing text is not cut, so it can push later text to the right.
  if (!std::isfinite(value) || text.size() > f.width) return "%" + text;
  return std::string(f.width - text.size(), ' ') + text;
}

}  // namespace

std::string FormatUsing(std::string_view picture, const std::vector<PictureItem>& items) {
  std::string out;
  std::size_t next = 0;
  auto take = [&]() -> const PictureItem* {
    return next < items.size() ? &items[next++] : nullptr;
  };
  // An item of the wrong kind is still used up, so the fields after it keep their own items.
  auto takeText = [&]() -> std::string {
    const PictureItem* item = take();
    const auto* s = item ? std::get_if<std::string>(item) : nullptr;
    return s ? *s : std::string();
  };
  std::size_t i = 0;
  while (i < picture.size()) {
    const char ch = picture[i];
    if (ch == '&') {
      out += takeText();
      ++i;
      continue;
    }
    if (ch == '\\') {
      std::size_t j = i + 1;
      while (j < picture.size() && picture[j] == ' ') ++j;
      if (j < picture.size() && picture[j] == '\\') {
        std::string s = takeText();
        // Both backslashes count as cells: with two blanks between them the field is 4 wide, and
        // longer text is cut. A backslash without a partner falls through and prints as itself.
        s.resize(j - i + 1, ' ');
        out += s;
        i = j + 1;
        continue;
      }
    }
    if (StartsNumericField(picture, i)) {
      const NumericField f = ParseNumericField(picture, i);
      const PictureItem* item = take();
      const auto* v = item ? std::get_if<double>(item) : nullptr;
      out += FormatNumber(v ? *v : 0.0, f);
      i += f.width;
      continue;
    }
    out += ch;
    ++i;
  }
  return out;
}

std::string FitToCell(std::string_view text, std::size_t room) {
  std::string fitted(text);
  if (fitted.size() > room) fitted.erase(std::min(fitted.find_last_not_of(' ') + 1, fitted.size()));
  if (fitted.size() > room) {
    // A mark that the cut would remove counts as absent. "12345" in 4 cells becomes "%123".
    if (fitted.find('%') >= room) fitted.insert(fitted.begin(), '%');
    fitted.resize(room);
  }
  fitted.resize(room, ' ');
  return fitted;
}

}  // namespace wexa

#include "core/later_indices.h"

#include <algorithm>

#include "core/ascii.h"
#include "core/index_db.h"
#include "core/picture.h"

namespace wexa {

namespace {

constexpr int kMostDecimals = 3;
constexpr long long kPerUnit = 1000;  // thousandths
// A number stops growing here: far past every limit, far from overflowing.
constexpr long long kBeyondAnyFigure = 1'000'000'000'000LL;
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kNotUsed = "; file not used.";

// The widest index the index picture shows, in tenths: every "#" a digit,
// the one after the point the tenths.
constexpr std::int32_t HighestIndexTenths() {
  std::int32_t tenths = 0;
  for (char ch : kIndexPicture) {
    if (ch == '#') tenths = tenths * 10 + 9;
  }
  return tenths;
}
static_assert(kIndexPicture.size() - kIndexPicture.find('.') == 2, "the index picture shows tenths");

// The words of a line before its comment.
std::vector<std::string_view> Words(std::string_view line) {
  line = line.substr(0, std::min(line.find('#'), line.size()));
  std::vector<std::string_view> words;
  while (true) {
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return words;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(kBlanks), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
}

// Digits only, as a number that stops growing past every limit; -1 for any other text.
long long WholeNumber(std::string_view text) {
  if (text.empty()) return -1;
  long long value = 0;
  for (char ch : text) {
    if (!IsAsciiDigit(ch)) return -1;
    value = std::min(value * 10 + (ch - '0'), kBeyondAnyFigure);
  }
  return value;
}

struct Figure {
  bool valid = false;
  bool negative = false;
  int decimals = 0;
  long long thousandths = 0;  // of the first three decimals
};

// "321.943", "180", "-5", ".5": digits with at most one point, at least one digit.
Figure FigureOf(std::string_view text) {
  Figure f;
  if (text.starts_with('-')) {
    f.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (whole.empty() && decimals.empty()) return f;
  const long long units = whole.empty() ? 0 : WholeNumber(whole);
  if (units < 0 || (!decimals.empty() && WholeNumber(decimals) < 0)) return f;
  f.valid = true;
  f.decimals = static_cast<int>(std::min<std::size_t>(decimals.size(), kMostDecimals + 1));
  long long fraction = 0;
  for (int k = 0; k < kMostDecimals; ++k) {
    fraction = fraction * 10 + (k < static_cast<int>(decimals.size()) ? decimals[static_cast<std::size_t>(k)] - '0' : 0);
  }
  f.thousandths = std::min(units * kPerUnit + fraction, kBeyondAnyFigure);
  return f;
}

// Why a figure gives no index; "" when it gives one.
std::string FigureFault(const Figure& f) {
  if (!f.valid) return "not a year and an index";
  const bool zero = f.thousandths == 0 && f.decimals <= kMostDecimals;
  if (f.negative && !zero) return "the index is negative";
  if (f.decimals > kMostDecimals) return "more than " + std::to_string(kMostDecimals) + " decimals";
  if (zero) return "the index is 0";
  if (f.thousandths > HighestLaterFigure()) return "the index is above " + FigureText(HighestLaterFigure());
  if (f.thousandths < LowestLaterFigure()) return "the index is below " + FigureText(LowestLaterFigure());
  return "";
}

// Why a year does not belong in the file; "" when it does.
std::string YearFault(long long year, std::string_view written) {
  constexpr std::size_t kYearDigits = 4;
  const std::string shown = std::to_string(year);
  if (year > kLastLaterYear) {
    return (written.size() <= kYearDigits ? shown : "the year") + " is after " + std::to_string(kLastLaterYear);
  }
  // The years the extension editor keeps are edited there (options menu, E).
  if (year >= LastDefaultYear && year <= kLastStoredYear) return shown + " goes in WEXA.CFG (O, E)";
  if (year < kFirstLaterYear) return shown + " is before " + std::to_string(kFirstLaterYear);
  return "";
}

struct Reading {
  std::vector<std::int32_t> tenths = std::vector<std::int32_t>(kLastLaterYear - kFirstLaterYear + 1, 0);
  std::size_t used = 0;  // the years up to the latest one read

  // Why the line is wrong; "" when it gives a year or nothing.
  std::string Take(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return "";
    if (words.size() != 2) return "not a year and an index";
    const long long year = WholeNumber(words[0]);
    if (year < 0) return "not a year and an index";
    if (std::string why = YearFault(year, words[0]); !why.empty()) return why;
    const Figure figure = FigureOf(words[1]);
    if (std::string why = FigureFault(figure); !why.empty()) return why;
    const auto at = static_cast<std::size_t>(year - kFirstLaterYear);
    if (tenths[at] > 0) return std::to_string(year) + " is there twice";
    tenths[at] = RestatedTenths(figure.thousandths);
    used = std::max(used, at + 1);
    return "";
  }
};

}  // namespace

long long LowestLaterFigure() {
  long long f = 1;
  while (RestatedTenths(f) < kLeastAddedIndexTenths) ++f;
  return f;
}

long long HighestLaterFigure() {
  // The restatement grows by at most one tenth per 3.34 thousandths: start
  // where it just passes the picture's width and step back.
  constexpr std::int32_t kWidest = HighestIndexTenths();
  long long f = (static_cast<long long>(kWidest) + 1) * 334 / 10;
  while (RestatedTenths(f) > kWidest) --f;
  return f;
}

std::string FigureText(long long thousandths) {
  std::string decimals = std::to_string(thousandths % kPerUnit);
  decimals.insert(0, static_cast<std::size_t>(kMostDecimals) - decimals.size(), '0');
  return std::to_string(thousandths / kPerUnit) + "." + decimals;
}

LaterIndices ParseLaterIndices(std::string_view text) {
  Reading reading;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string why = reading.Take(text.substr(0, end));
    if (!why.empty()) {
      return {{}, std::string(kLaterIndexFileName) + " line " + std::to_string(lineNumber) + ": " + why};
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  reading.tenths.resize(reading.used);
  return {reading.tenths, ""};
}

LaterIndices LaterIndexFileFault(std::string_view what) {
  return {{}, std::string(kLaterIndexFileName) + " " + std::string(what)};
}

std::string LaterIndexNotice(std::string_view fault, std::string_view ending, std::size_t width) {
  std::string notice = std::string(fault) + std::string(kNotUsed) + std::string(ending);
  const std::size_t reason = fault.find(" (");
  if (notice.size() > width && reason != std::string_view::npos) {
    notice = std::string(fault.substr(0, reason)) + std::string(kNotUsed) + std::string(ending);
  }
  return notice;
}

}  // namespace wexa

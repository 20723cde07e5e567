#include "calc/command_line.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <system_error>

#include "calc/main_screen.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/later_indices.h"
#include "core/state.h"
#include "doc/command_options.h"
#include "persist/config.h"
#include "persist/later_index_file.h"
#include "wexa_version.h"

namespace wexa {

namespace {

// The limits of the amount field.
constexpr long long kLowestCents = 1;
constexpr long long kHighestCents = 100000000;  // $1,000,000.00
constexpr long long kDefaultCents = 10000;      // $100.00
constexpr char kAmountLimits[] = "$.01 to $1,000,000.00";
// A number stops growing here: far beyond every limit, far from overflowing.
constexpr long long kBeyondAnyLimit = 10 * kHighestCents;
// The help's column for what an option does.
constexpr std::size_t kSummaryColumn = 18;

enum class Request { Start, Help, Version, Compare };

Request RequestOf(const std::vector<std::string>& args) {
  if (args.empty()) return Request::Start;
  const std::string& first = args.front();
  if (first == "--compare") return Request::Compare;
  if (args.size() > 1) return Request::Start;
  if (first == "--help" || first == "-h") return Request::Help;
  if (first == "--version" || first == "-V") return Request::Version;
  return Request::Start;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

long long WithDigit(long long value, char digit) { return std::min(value * 10 + (digit - '0'), kBeyondAnyLimit); }

// An argument as an error line names it: printable characters only, and not
// endless, so no argument can steer the terminal the line goes to.
std::string Shown(std::string_view text) {
  constexpr std::size_t kLongest = 24;
  std::string shown;
  for (char ch : text.substr(0, kLongest)) shown.push_back(ch >= ' ' && ch <= '~' ? ch : '?');
  if (text.size() > kLongest) shown += "...";
  return shown;
}

// A year written in digits; nothing for any other text.
std::optional<long long> YearOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long year = 0;
  for (char ch : text) {
    if (!IsDigit(ch)) return std::nullopt;
    year = WithDigit(year, ch);
  }
  return year;
}

// Why the year field would not take this year, in its own words; "" when it
// would, and then year holds it.
std::string YearRefusal(std::string_view field, std::string_view text, int& year) {
  const std::string named = std::string(field) + " " + Shown(text) + ": ";
  const std::optional<long long> value = YearOf(text);
  if (!value) return named + "not a year.";
  if (*value < FirstYear) return named + "Too early.  The first year is " + std::to_string(FirstYear) + ".";
  if (*value > gIndexDb.LastDataYear) {
    return named + "Beyond the range of years.  The last year with data is " +
           std::to_string(gIndexDb.LastDataYear) + ".";
  }
  year = static_cast<int>(*value);
  if (IndexValue(year) <= 0) return std::string(field) + ": There is no data for " + std::to_string(year) + ".";
  return "";
}

// Whole dollars with optional thousands commas, each after a group of three.
std::optional<long long> DollarsOf(std::string_view text) {
  long long dollars = 0;
  std::size_t sinceComma = 0;
  bool grouped = false;
  for (char ch : text) {
    if (ch == ',') {
      if (sinceComma == 0 || sinceComma > 3 || (grouped && sinceComma != 3)) return std::nullopt;
      grouped = true;
      sinceComma = 0;
    } else if (IsDigit(ch)) {
      dollars = WithDigit(dollars, ch);
      ++sinceComma;
    } else {
      return std::nullopt;
    }
  }
  if (grouped && sinceComma != 3) return std::nullopt;
  return dollars;
}

// An amount in dollars ("1,234.56", "100", ".05", "$12.5") in cents;
// nothing for any other text.
std::optional<long long> CentsOf(std::string_view text) {
  if (text.starts_with('$')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (whole.empty() && decimals.empty()) return std::nullopt;
  if (decimals.size() > 2 || !std::all_of(decimals.begin(), decimals.end(), IsDigit)) return std::nullopt;
  const std::optional<long long> dollars = DollarsOf(whole);
  if (!dollars) return std::nullopt;
  long long cents = *dollars * 100;
  if (!decimals.empty()) cents += (decimals[0] - '0') * 10;
  if (decimals.size() == 2) cents += decimals[1] - '0';
  return cents;
}

// Why the amount field would not take this amount; "" when it would, and
// then cents holds it.
std::string AmountRefusal(std::string_view text, long long& cents) {
  const std::optional<long long> value = CentsOf(text);
  if (!value) return "amount " + Shown(text) + ": not an amount; write dollars with up to two decimals, e.g. 1,234.56.";
  if (*value < kLowestCents || *value > kHighestCents) {
    return "amount " + Shown(text) + ": The amount must be " + kAmountLimits + ".";
  }
  cents = *value;
  return "";
}

int Finished(std::ostream& out, std::ostream& err) {
  if (out.flush()) return kExitAnswered;
  err << "wexa: cannot write the answer to standard output\n";
  return kExitOutputFailed;
}

int Compare(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
  if (operands.size() < 2 || operands.size() > 3) {
    err << "wexa: usage: wexa --compare BASE COMPARE [AMOUNT]\n";
    return kExitRefused;
  }
  // The figures are looked up as the main screen would, in the file of this directory.
  BuildFilePaths();
  LoadConfigurationAndIndices();
  // As at the start of a run: a file that is there but cannot be read is said, not passed over.
  if (const int error = ConfigReadError()) {
    err << "wexa: WEXA.CFG cannot be read (" << std::generic_category().message(error) << "): built-in indices in use\n";
  }
  // A bad WEXA.IDX, as the start of a run says it; the other years answer.
  if (!gLaterIndexFile.Fault.empty()) err << "wexa: " << LaterIndexNotice(gLaterIndexFile.Fault, "", std::string::npos) << '\n';
  int baseYear = 0;
  int compareYear = 0;
  std::string refusal = YearRefusal("BASE year", operands[0], baseYear);
  if (refusal.empty()) refusal = YearRefusal("COMPARE year", operands[1], compareYear);
  long long cents = kDefaultCents;
  if (refusal.empty() && operands.size() == 3) refusal = AmountRefusal(operands[2], cents);
  if (!refusal.empty()) {
    err << "wexa: " << refusal << '\n';
    return kExitRefused;
  }
  out << ComparisonLine(baseYear, compareYear, static_cast<int>(cents)) << '\n';
  return Finished(out, err);
}

std::string OptionLine(const CommandOption& option) {
  std::string label = "  ";
  if (!option.ShortName.empty()) label.append(option.ShortName).append(", ");
  label.append(option.LongName);
  if (!option.Operands.empty()) label.append(" ").append(option.Operands);
  // A label too long for its column has the summary on a line of its own.
  if (label.size() + 1 > kSummaryColumn) label.append("\n").append(kSummaryColumn, ' ');
  label.resize(std::max(label.size(), kSummaryColumn), ' ');
  return label.append(option.Summary).append("\n");
}

}  // namespace

std::string HelpText() {
  std::string text =
      "Usage: wexa\n"
      "       wexa --compare BASE COMPARE [AMOUNT]\n"
      "       wexa --help | --version\n"
      "\n"
      "WEXA tells what an amount of money in one year is worth in another year, from\n"
      "a consumer price index for every year from 1749 on (1967 = 100), on a text\n"
      "screen of 80 x 25 characters. It keeps its settings, your last figures and\n"
      "your own indices in WEXA.CFG, reads the indices of the years after 2001 from\n"
      "WEXA.IDX, and prints to the printer ports LPT1 and LPT2, all in the directory\n"
      "it is started in.\n"
      "\n"
      "Keys on the main screen:\n"
      "  O  options    P  printout    T  tables    L  latch mode    Esc  quit\n"
      "\n"
      "Options:\n";
  for (const CommandOption& option : CommandOptions()) text += OptionLine(option);
  text += "\nExample: wexa --compare 1940 1990 100 prints\n  ";
  text.append(kCompareExample);
  text +=
      "\n\n"
      "The manual: in WEXA press O, then D; or run man wexa.\n";
  return text;
}

std::string ComparisonLine(int baseYear, int compareYear, int cents) {
  gFigures.BaseYear = baseYear;
  gFigures.CompareYear = compareYear;
  gFigures.BaseCents = cents;
  // Drawn into the console's cells as the main screen draws them, then read back.
  PrintAmountAt(5, cents / 100.0);
  PrintCompareAmount();
  PrintRatioAndPercent();
  const ShownResults shown = ResultsShown();
  return shown.BaseAmount + " in " + std::to_string(baseYear) + " = " + shown.CompareAmount + " in " +
         std::to_string(compareYear) + "   ratio " + shown.Ratio + "   " + shown.Percent;
}

std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  switch (RequestOf(args)) {
    case Request::Help:
      out << HelpText();
      return Finished(out, err);
    case Request::Version:
      out << "wexa " << kVersion << "\nWEXA (Worthmeter): " << kProgramSummary << "\n";
      return Finished(out, err);
    case Request::Compare:
      return Compare({args.begin() + 1, args.end()}, out, err);
    case Request::Start:
      break;
  }
  return std::nullopt;
}

}  // namespace wexa

#include "calc/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string_view>
#include <system_error>

#include "calc/main_screen.h"
#include "calc/year_field.h"
#include "core/ascii.h"
#include "core/compare.h"
#include "core/later_indices.h"
#include "core/state.h"
#include "doc/command_options.h"
#include "persist/config.h"
#include "persist/later_index_file.h"
#include "wexa_version.h"

namespace wexa {

namespace {

// A number stops growing here: far beyond every limit, far from overflowing.
constexpr long long kBeyondAnyLimit = 10LL * kHighestBaseCents;
// The help's column for what an option does.
constexpr std::size_t kSummaryColumn = 18;

constexpr char kProgramName[] = "wexa";
// getopt_long's value of the option at this place in the table: its short
// letter, or a number beyond every character when it has none.
constexpr int kBeyondCharacters = 256;

int OptionValue(const CommandOption& option, std::size_t place) {
  return option.ShortName.size() == 2 ? static_cast<unsigned char>(option.ShortName[1])
                                      : kBeyondCharacters + static_cast<int>(place);
}

const CommandOption* OptionOfValue(std::span<const CommandOption> options, int value) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (OptionValue(options[i], i) == value) return &options[i];
  }
  return nullptr;
}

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

// Shown, and in quotes where it is empty or holds a blank or a character
// that is not shown as it is, so the line tells where it begins and ends.
std::string ShownOperand(std::string_view text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch > ' ' && ch <= '~'; });
  if (plain) return Shown(text);
  std::string quoted(1, '\'');
  return quoted.append(Shown(text)).append(1, '\'');
}

// What getopt_long found wrong with the option it just refused, in the words
// glibc's getopt_long has for it.
std::string OptionProblem(std::span<const CommandOption> options, std::string_view refused, int optionValue) {
  if (const CommandOption* option = OptionOfValue(options, optionValue)) {
    return "option '" + std::string(option->LongName) + "' doesn't allow an argument";
  }
  if (optionValue != 0) return "invalid option -- '" + Shown(std::string(1, static_cast<char>(optionValue))) + "'";
  const std::string_view name = refused.substr(0, refused.find('='));
  std::string possibilities;
  int matches = 0;
  for (const CommandOption& option : options) {
    if (!option.LongName.starts_with(name)) continue;
    ++matches;
    possibilities.append(" '").append(option.LongName).append("'");
  }
  if (matches > 1) return "option '" + Shown(refused) + "' is ambiguous; possibilities:" + possibilities;
  return "unrecognized option '" + Shown(refused) + "'";
}

// A year written in digits; nothing for any other text.
std::optional<long long> YearOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long year = 0;
  for (char ch : text) {
    if (!IsAsciiDigit(ch)) return std::nullopt;
    year = WithDigit(year, ch);
  }
  return year;
}

// Why the year field would not take this year, in its own words; "" when it
// would, and then year holds it.
std::string YearRefusal(std::string_view field, std::string_view text, int& year) {
  const std::optional<long long> value = YearOf(text);
  if (!value) return OperandRefusal(field, text, "not a year.");
  const YearCheck check = CheckYear(*value);
  if (check.Verdict != YearVerdict::Taken) return OperandRefusal(field, text, check.Words);
  year = static_cast<int>(*value);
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
    } else if (IsAsciiDigit(ch)) {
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
  if (decimals.size() > 2 || !std::all_of(decimals.begin(), decimals.end(), IsAsciiDigit)) return std::nullopt;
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
  if (!value) return OperandRefusal("amount", text, "not an amount; write dollars with up to two decimals, e.g. 1,234.56.");
  if (!WithinAmountLimits(*value)) {
    return OperandRefusal("amount", text, std::string("The amount must be ") + kBaseAmountLimits + ".");
  }
  cents = *value;
  return "";
}

// A command line WEXA cannot read: what is wrong, and where to look.
int UsageError(std::string_view problem, std::ostream& err) {
  err << kProgramName << ": " << problem << "\nTry '" << kProgramName << " --help' for more information.\n";
  return kExitRefused;
}

// The answer is on its way out once it is flushed; a failure says why, as the system tells it.
int Finished(std::ostream& out, std::ostream& err) {
  if (out.flush()) return kExitAnswered;
  const int error = errno;
  err << kProgramName << ": write error";
  if (error != 0) err << ": " << std::generic_category().message(error);
  err << "\n";
  return kExitOutputFailed;
}

// The text, then whether it reached its stream.
int Answered(const std::string& text, std::ostream& out, std::ostream& err) {
  errno = 0;
  out << text;
  return Finished(out, err);
}

int Compare(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
  if (operands.empty()) return UsageError("missing operand", err);
  if (operands.size() == 1) return UsageError("missing operand after '" + Shown(operands[0]) + "'", err);
  if (operands.size() > 3) return UsageError("extra operand '" + Shown(operands[3]) + "'", err);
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
  long long cents = kDefaultBaseCents;
  if (refusal.empty() && operands.size() == 3) refusal = AmountRefusal(operands[2], cents);
  if (!refusal.empty()) {
    err << refusal;
    return kExitRefused;
  }
  return Answered(ComparisonLine(baseYear, compareYear, static_cast<int>(cents)) + "\n", out, err);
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

std::string VersionText() {
  return std::string(kProgramName) + " " + kVersion + "\n" + "Copyright (C) " + kCopyright + "\n" +
         "License MIT: the MIT License <https://opensource.org/license/mit>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string OperandRefusal(std::string_view what, std::string_view given, std::string_view why) {
  return std::string(kProgramName) + ": " + std::string(what) + " " + ShownOperand(given) + ": " + std::string(why) +
         "\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::span<const CommandOption> options) {
  // getopt_long reorders the pointers it is given, never the words.
  std::vector<std::string> words = {kProgramName};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> names;
  std::string shortOptions;
  for (const CommandOption& option : options) {
    names.emplace_back(option.LongName.substr(2));
    if (option.ShortName.size() == 2) shortOptions += option.ShortName[1];
  }
  std::vector<::option> longOptions;
  for (std::size_t i = 0; i < options.size(); ++i) {
    longOptions.push_back({names[i].c_str(), no_argument, nullptr, OptionValue(options[i], i)});
  }
  longOptions.push_back({});

  CommandLine line;
  const int argc = static_cast<int>(words.size());
  // A fresh scan each time; the problem is told here, not by getopt on stderr.
  optind = 0;
  opterr = 0;
  int value;
  while ((value = ::getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr)) != -1) {
    if (value == '?') {
      line.Problem = OptionProblem(options, argv[optind - 1], optopt);
      return line;
    }
    line.Requests.push_back(OptionOfValue(options, value)->Request);
  }
  line.Operands.assign(argv.begin() + optind, argv.end() - 1);
  return line;
}

std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CommandLine line = ParseCommandLine(args);
  if (!line.Problem.empty()) return UsageError(line.Problem, err);
  // The help or the version, whichever comes first, answers for the whole line.
  for (const CommandRequest request : line.Requests) {
    if (request == CommandRequest::Help) return Answered(HelpText(), out, err);
    if (request == CommandRequest::Version) return Answered(VersionText(), out, err);
  }
  if (!line.Requests.empty()) return Compare(line.Operands, out, err);
  return std::nullopt;
}

}  // namespace wexa

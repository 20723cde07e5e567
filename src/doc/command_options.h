#pragma once
// WEXA's command line as its help and its man page describe it.
#include <span>
#include <string_view>

namespace wexa {

// What WEXA is, in one line: the man page's NAME.
inline constexpr std::string_view kProgramSummary = "what a sum of money was worth, year by year since 1749";

// What an option asks WEXA to do.
enum class CommandRequest { Compare, Help, Version };

struct CommandOption {
  CommandRequest Request;
  std::string_view ShortName;  // "-h", or "" when there is none
  std::string_view LongName;   // "--help"
  std::string_view Operands;   // "BASE COMPARE [AMOUNT]", or ""
  std::string_view Summary;    // the help's line
  std::string_view Details;    // what the man page adds, or ""
};

// The options in the order the help and the man page list them; the command
// line is read by this table too.
std::span<const CommandOption> CommandOptions();

// What --compare prints for the first start's figures.
inline constexpr std::string_view kCompareExample = "$100.00 in 1940 = $952.38 in 1990   ratio 9.52:1   952%";

}  // namespace wexa

#pragma once
// What WEXA answers on its command line, before and without any terminal:
// its help, its version, a comparison for scripts, and what it does not take.
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "doc/command_options.h"

namespace wexa {

// Exit statuses of the answers.
inline constexpr int kExitAnswered = 0;
inline constexpr int kExitOutputFailed = 1;
inline constexpr int kExitRefused = 2;  // an option or an operand WEXA would not take

// A command line as getopt_long reads it by an options table: the options
// may be abbreviated as long as they stay unambiguous, options and operands
// may come in any order, and "--" ends the options.
struct CommandLine {
  std::vector<CommandRequest> Requests;  // the options, in the order given
  std::vector<std::string> Operands;     // the words that are no option, in order
  std::string Problem;                   // what is wrong, in getopt's words; "" when nothing
};
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             std::span<const CommandOption> options = CommandOptions());

// Answers --help / -h, --version / -V and --compare BASE COMPARE [AMOUNT]
// (args are the words after the program's name) on out and err, and a
// command line with a wrong option; gives the exit status. Nothing when
// WEXA is to start on the terminal as usual, as it does for words without
// any option. Touches no terminal and writes no file.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// --help's text.
std::string HelpText();

// --version's text: the name and version, the copyright and the licence.
std::string VersionText();

// The main screen's results for these figures, on one line, as --compare
// prints them. The years must have data; the amount is in cents.
std::string ComparisonLine(int baseYear, int compareYear, int cents);

// Every refusal of what --compare was given, as one line for standard error:
// "wexa: BASE year 1700: Too early." What was
// refused ("BASE year", "amount"), the text as given (quoted where it holds
// blanks, made printable and cut short), then why in the words of the field
// that refuses it.
std::string OperandRefusal(std::string_view what, std::string_view given, std::string_view why);

}  // namespace wexa

#pragma once
// What WEXA answers on its command line, before and without any terminal:
// its help, its version and a comparison for scripts.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace wexa {

// Exit statuses of the answers.
inline constexpr int kExitAnswered = 0;
inline constexpr int kExitOutputFailed = 1;
inline constexpr int kExitRefused = 2;  // an argument WEXA would not take

// Answers --help / -h, --version / -V and --compare BASE COMPARE [AMOUNT]
// (args are the words after the program's name) on out and err, and gives
// the exit status; nothing when WEXA is to start on the terminal as usual.
// Touches no terminal and writes no file.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// --help's text.
std::string HelpText();

// The main screen's results for these figures, on one line, as --compare
// prints them. The years must have data; the amount is in cents.
std::string ComparisonLine(int baseYear, int compareYear, int cents);

}  // namespace wexa

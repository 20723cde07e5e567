/*
 * Holds the one table of command-line options and hands it out as a read-only view, so that every
 * reader of it sees the same names, order and wording.
 */
#include "doc/command_options.h"

namespace wexa {

namespace {

// The man page capitalises a Summary and adds its full stop, so write it in lower case without
// one; Details are printed as full sentences. Keep the blank at each literal's seam, or two words
// run together.
constexpr CommandOption kOptions[] = {
    {CommandRequest::Compare, "", "--compare", "BASE COMPARE [AMOUNT]",
     "print what the main screen shows for these figures, and exit",
     "BASE and COMPARE are years from 1749 to the last year with data; AMOUNT is dollars with up to "
     "two decimals and optional thousands commas, from .01 to 1,000,000.00, and 100.00 when left out. "
     "The line holds the amount in both years, the ratio and the percentage, each as the main screen "
     "writes it. The indices and the rounding mode are those of WEXA.CFG in the current directory, "
     "which is only read, or the built-in ones when there is none or it cannot be read (which is then "
     "said on standard error), with the years after 2001 of WEXA.IDX there; a bad WEXA.IDX is named on "
     "standard error and its years are left out. A year or an amount that WEXA would refuse is named on standard error, "
     "and the exit status is 2. No terminal is needed."},
    {CommandRequest::Help, "-h", "--help", "", "print this help and exit", ""},
    {CommandRequest::Version, "-V", "--version", "", "print the version and exit", ""},
};

}  // namespace

std::span<const CommandOption> CommandOptions() { return kOptions; }

}  // namespace wexa

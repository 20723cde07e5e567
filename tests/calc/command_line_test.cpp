// The command line's own answers: help, version and the comparison for scripts.
#include "calc/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "doc/command_options.h"
#include "support/build_version.h"
#include "support/unprivileged.h"

namespace wexa::test {
namespace {

// Runs the command line's answers through AnswerCommandLine with string streams in place of
// standard output and error, and checks status, text and stream together. Table-driven cases feed
// Ask, which detaches the scripted terminal first, so an answer that needed a screen would show
// up. The comparison tests then start the real program on the same WEXA.CFG and match its screen
// against the line or the refusal, so the two paths cannot drift apart. That order matters: Ask
// comes first, then FreshStart attaches the terminal again, then RunProgram. The last tests call
// ParseCommandLine directly or compare whole messages.
struct Answer {
  // Empty when the arguments ask for no answer of their own and the program should start, as with
  // no arguments at all or the bare word "compare".
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Adds to the calculator's fixture a way to ask without a terminal and a look at the directory,
// which shows whether an answer left a file behind.
class CommandLineTest : public CalcTest {
 protected:
  // The answer as the program gives it before any terminal is set up.
  Answer Ask(const std::vector<std::string>& args) {
    // The terminal stays detached after this returns, so a test that goes on to run the program
    // has to call FreshStart before it.
    AttachTerminal(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    // Braces evaluate their items from left to right, so both streams are read after
    // AnswerCommandLine has written to them. With parentheses that order would not be guaranteed.
    Answer answer{AnswerCommandLine(args, out, err), out.str(), err.str()};
    // Waits recorded by an earlier program run would count here too, so ask before running the
    // program.
    EXPECT_TRUE(term.Waits().empty()) << "the scripted terminal saw nothing";
    return answer;
  }
  // The names in the test's directory.
  std::vector<std::string> Names() const {
    // Directory order is unspecified; the tests compare against no name or a single one, so it
    // does not matter. With two files expected the list would need sorting.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// A figure as the screen shows it, its blanks left out.
std::string Compact(std::string text) {
  // Every blank goes, inner ones as well as the padding, so a right-aligned cell and an unpadded
  // figure compare equal.
  std::erase(text, ' ');
  return text;
}

// The main screen's cells, put together as the --compare line puts them.
std::string LineOnScreen(const Snapshot& s) {
  // Row 5 holds the base amount and year, row 7 the compare amount and year; the ratio and the
  // percentage stand at column 59 of rows 6 and 7. The years fill their four columns and need no
  // compacting. Equal years give, for instance, "$12.50 in 1967 = $12.50 in 1967   ratio 1:1
  // 100%".
  return Compact(s.Text(5, 29, 16)) + " in " + s.Text(5, 23, 4) + " = " + Compact(s.Text(7, 29, 16)) + " in " +
         s.Text(7, 23, 4) + "   ratio " + Compact(s.Text(6, 59, 10)) + "   " + Compact(s.Text(7, 59, 10));
}

// Overwrites one four-byte index in a copy of the file, so calls can be nested to store several
// years. LastDefaultYear has the first slot at Position and each later year sits four bytes
// further on; an earlier year would land in front of the block.
Bytes WithIndex(Bytes file, int year, std::int32_t tenths) {
  PutBytes(file, kConfigIndices.Position + 4 * (year - LastDefaultYear), Int32Bytes(tenths));
  return file;
}

// The same options value ConfigFile uses by default; kThreePlaces differs from it by the added 32
// alone, so only the rounding changes between paired cases.
constexpr std::uint8_t kFlexible = 15;
constexpr std::uint8_t kThreePlaces = 15 + 32;

// One comparison written twice: operands for the command line, and the years, cents and options
// for the file the screen reads. Both must describe the same figures, as "1,234.56" and 123456 do,
// and a missing amount stands for 10000 cents.
struct CompareCase {
  const char* name;
  std::vector<std::string> operands;
  int baseYear;
  int compareYear;
  int cents;  // what AMOUNT (or its absence) stands for
  std::uint8_t options;
  std::int32_t index1991;  // 0: none stored
  bool withFile;           // the command line reads a WEXA.CFG; else the built-in indices
};

// GoogleTest finds this by argument type and names the case in a failure message; without it the
// raw bytes of the struct would be printed.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

// The fixture is not itself parameterized, so TEST_P needs the parameter interface mixed in beside
// it.
class CompareLineTest : public CommandLineTest, public ::testing::WithParamInterface<CompareCase> {};

// The same figures in a WEXA.CFG make the main screen show them at once.
TEST_P(CompareLineTest, TheLineIsWhatTheMainScreenShows) {
  const CompareCase& c = GetParam();
  // A zero index1991 is written as well, which leaves 1991 without data.
  const Bytes file = WithIndex(ConfigFile(c.baseYear, c.compareYear, c.cents, c.options), 1991, c.index1991);
  if (c.withFile) WriteFile("WEXA.CFG", file);
  std::vector<std::string> args = {"--compare"};
  args.insert(args.end(), c.operands.begin(), c.operands.end());
  const Answer answer = Ask(args);
  EXPECT_EQ(answer.status, kExitAnswered);
  EXPECT_EQ(answer.err, "");
  // The exact list catches both a file created by the answer and a WEXA.CFG gone missing.
  EXPECT_EQ(Names(), c.withFile ? std::vector<std::string>{"WEXA.CFG"} : std::vector<std::string>{})
      << "nothing created";
  if (c.withFile) {
    EXPECT_EQ(ReadFile("WEXA.CFG"), file) << "the file is only read";
  }

  // Without a file of its own the screen reads one that holds only the built-in indices.
  FreshStart();
  WriteFile("WEXA.CFG", file);
  // No keys are typed, so the script is used up at the first wait, which holds the main screen
  // with the file's figures.
  RunProgram();
  EXPECT_EQ(answer.out, LineOnScreen(FirstWait()) + "\n");
}

// The cases pair the two roundings on the same figures and take in the lowest and highest amounts,
// a later year compared with an earlier one, and equal years. The lambda turns each name into part
// of the test's name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Figures, CompareLineTest,
    ::testing::Values(
        CompareCase{"TheFirstStartsFiguresFromTheBuiltInIndices", {"1940", "1990"}, 1940, 1990, 10000, kFlexible, 0,
                    false},
        CompareCase{"FlexibleRounding", {"1749", "1990", "1,234.56"}, 1749, 1990, 123456, kFlexible, 0, true},
        CompareCase{"ThreePlaceRounding", {"1749", "1990", "1,234.56"}, 1749, 1990, 123456, kThreePlaces, 0, true},
        CompareCase{"AStored1991IndexAndTheLowestAmount", {"1940", "1991", ".01"}, 1940, 1991, 1, kFlexible, 4200, true},
        CompareCase{"AHighStored1991IndexInThreePlaces", {"1750", "1991", "$1,000,000"}, 1750, 1991, 100000000,
                    kThreePlaces, 99999, true},
        CompareCase{"AHighStored1991IndexFlexibly", {"1750", "1991", "1000000.00"}, 1750, 1991, 100000000, kFlexible,
                    99999, true},
        CompareCase{"BackwardsInTime", {"1990", "1749", "5"}, 1990, 1749, 500, kFlexible, 0, true},
        CompareCase{"EqualYears", {"1967", "1967", "12.5"}, 1967, 1967, 1250, kFlexible, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same refusal reached two ways: operands on the command line, and keys typed into the fields
// of the running program. Enter keeps a field's present value, so "\r1991" leaves the base year at
// 1940 and types the compare year.
struct RefusalCase {
  const char* name;
  std::vector<std::string> operands;
  std::int32_t index1991;
  std::int32_t index1992;
  std::string keys;  // typed into the fields until they refuse the same
  int row;           // where the field says it
  std::string fieldWords;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class CompareRefusalTest : public CommandLineTest, public ::testing::WithParamInterface<RefusalCase> {};

// What the fields would refuse is refused in their words, on standard error, with status 2.
TEST_P(CompareRefusalTest, WhatTheFieldsRefuseIsNamedInTheirWords) {
  const RefusalCase& c = GetParam();
  // The file's own figures, 1940 and 1990, are valid, so a refusal can come only from the operands
  // or the typed keys.
  Bytes file = WithIndex(WithIndex(ConfigFile(1940, 1990, 10000), 1991, c.index1991), 1992, c.index1992);
  WriteFile("WEXA.CFG", file);
  std::vector<std::string> args = {"--compare"};
  args.insert(args.end(), c.operands.begin(), c.operands.end());
  const Answer answer = Ask(args);
  EXPECT_EQ(answer.status, kExitRefused);
  EXPECT_EQ(answer.out, "");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(answer.err.rfind("wexa: ", 0), 0u) << answer.err;
  EXPECT_EQ(std::count(answer.err.begin(), answer.err.end(), '\n'), 1) << "one line";
  // A substring is enough here because the line also names the operand; the exact shape is checked
  // in EveryRefusalNamesTheOperandAsGivenThenTheFieldsWords.
  EXPECT_NE(answer.err.find(c.fieldWords), std::string::npos) << answer.err;
  EXPECT_EQ(ReadFile("WEXA.CFG"), file);

  FreshStart();
  term.Type(c.keys);
  RunProgram();
  EXPECT_TRUE(FindScreen(term.Waits(), c.fieldWords, {.row = c.row}));
}

// The two stored-index cases separate a gap from the end of the table. With 1991 at 0 and 1992 at
// 4400, 1991 lies inside the range but has no data; with 1991 at 4200 and 1992 at 0, the range
// ends at 1991 and 1992 is beyond it.
INSTANTIATE_TEST_SUITE_P(
    Figures, CompareRefusalTest,
    ::testing::Values(
        RefusalCase{"AYearWithoutData", {"1783", "1990"}, 0, 0, "1783", 11, "There is no data for 1783."},
        RefusalCase{"AStoredYearWithoutData", {"1940", "1991"}, 0, 4400, "\r1991", 11, "There is no data for 1991."},
        RefusalCase{"TooEarly", {"1748", "1990"}, 0, 0, "1748", 11, "Too early."},
        RefusalCase{"BeyondTheLastYearWithData", {"1940", "1992"}, 4200, 0, "\r1992", 11,
                    "Beyond the range of years."},
        RefusalCase{"BelowTheLowestAmount", {"1940", "1990", "0.00"}, 0, 0, "\r\r", 9, "$.01 to $1,000,000.00"},
        RefusalCase{"AboveTheHighestAmount", {"1940", "1990", "1,000,000.01"}, 0, 0, "\r\r", 9,
                    "$.01 to $1,000,000.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// An amount wider than the screen's cell is printed whole, cents and all.
TEST_F(CommandLineTest, AnAmountWiderThanTheScreensCellIsPrintedWhole) {
  // Indices of 10 and 99999 make a factor of 9999.9, so $1,000,000 becomes 9,999,900,000.00. The
  // percentage still shows 999990%, while the ratio rounds to 10000:1.
  WriteFile("WEXA.CFG", WithIndex(WithIndex(ConfigFile(1940, 1990, 10000), 1990, 10), 1991, 99999));
  const Answer answer = Ask({"--compare", "1990", "1991", "1,000,000"});
  EXPECT_EQ(answer.status, kExitAnswered);
  EXPECT_EQ(answer.out, "$1,000,000.00 in 1990 = $%9,999,900,000.00 in 1991   ratio 10000:1   999990%\n");
}

TEST_F(CommandLineTest, AmountsAreDollarsWithCommasInThreesAndUpToTwoDecimals) {
  // Commas are optional but must then split the digits in threes, so "1234.5" passes and "1,23"
  // does not. Leading zeros and a trailing point are accepted. The 400 nines check that a number
  // too long for any integer type is refused and not wrapped into range.
  const struct {
    std::string amount;
    std::string shown;  // "" when refused
  } cases[] = {
      {"1,234.56", "$1,234.56"}, {"1234.5", "$1,234.50"}, {".05", "$0.05"},   {"$12", "$12.00"},
      {"100.", "$100.00"},       {"001", "$1.00"},        {"999,999.99", "$999,999.99"},
      {"1,23", ""},              {"12,3456", ""},         {",123", ""},       {"1,,234", ""},
      {"1.234", ""},             {"1..2", ""},            {".", ""},          {"", ""},
      {"-5", ""},                {"1e3", ""},             {"$$5", ""},        {std::string(400, '9'), ""},
  };
  for (const auto& c : cases) {
    // With the same year on both sides the factor is 1 whatever the index, so the printed amount
    // is the parsed one.
    const Answer answer = Ask({"--compare", "1967", "1967", c.amount});
    if (c.shown.empty()) {
      EXPECT_EQ(answer.status, kExitRefused) << c.amount;
      EXPECT_EQ(answer.out, "") << c.amount;
    } else {
      EXPECT_EQ(answer.status, kExitAnswered) << c.amount;
      EXPECT_EQ(answer.out, c.shown + " in 1967 = " + c.shown + " in 1967   ratio 1:1   100%\n") << c.amount;
    }
  }
  // A long argument is not echoed whole.
  EXPECT_LT(Ask({"--compare", "1967", std::string(400, '9')}).err.size(), 120u);
}

// A file that is there but cannot be read is said on standard error, and the
// built-in indices answer, as a run on the defaults would.
TEST_F(CommandLineTest, AnUnreadableFileIsSaidAndTheBuiltInIndicesAnswer) {
  // The file asks for three-place rounding, so an answer in flexible rounding shows that nothing
  // of it was used.
  const Bytes file = WithIndex(ConfigFile(1940, 1991, 10000, kThreePlaces), 1991, 4200);
  WriteFile("WEXA.CFG", file);
  ::chmod(File("WEXA.CFG").c_str(), 0);
  // Declared outside the block so that the guard has ended before the results are checked and the
  // mode is put back.
  Answer answer;
  {
    // A superuser can read a file whatever its mode, so the mode alone would not make the read
    // fail; the test stops if the guard does not hold.
    const Unprivileged guard(Path());
    ASSERT_TRUE(guard.Holds());
    answer = Ask({"--compare", "1940", "1990"});
  }
  EXPECT_EQ(answer.status, kExitAnswered);
  EXPECT_EQ(answer.out, std::string(kCompareExample) + "\n") << "the built-in indices, flexible rounding";
  EXPECT_EQ(answer.err, "wexa: WEXA.CFG cannot be read (Permission denied): built-in indices in use\n");
  ::chmod(File("WEXA.CFG").c_str(), 0600);
  // Readable again only because the mode was restored just before.
  EXPECT_EQ(ReadFile("WEXA.CFG"), file) << "the file is only read";
}

// Every form of the command line: what it answers, with which status, on which stream.
TEST_F(CommandLineTest, EachFormHasItsAnswerStatusAndStream) {
  // Which text standard output must hold in full; None means it stays empty.
  enum class Out { None, Help, Version, Example };
  const std::string tryHelp = "Try 'wexa --help' for more information.\n";
  // The cases also fix which rule wins. The first of help and version answers, so "-V -h" gives
  // the version, and either beats --compare even when it comes later. A bad option refuses the
  // whole line even after --help. Options are recognised after operands too, so "-5" is taken as
  // an option, until "--" ends them. Without an option, words are left to the program.
  const struct {
    std::vector<std::string> args;
    std::optional<int> status;  // nothing: the program starts
    Out out;
    std::string err;
  } cases[] = {
      {{"--help"}, kExitAnswered, Out::Help, ""},
      {{"-h"}, kExitAnswered, Out::Help, ""},
      {{"--he"}, kExitAnswered, Out::Help, ""},
      {{"--help", "x"}, kExitAnswered, Out::Help, ""},
      {{"--version"}, kExitAnswered, Out::Version, ""},
      {{"-V"}, kExitAnswered, Out::Version, ""},
      {{"--v"}, kExitAnswered, Out::Version, ""},
      {{"-V", "-h"}, kExitAnswered, Out::Version, ""},
      {{"-hV"}, kExitAnswered, Out::Help, ""},
      {{"--compare", "1940", "1990"}, kExitAnswered, Out::Example, ""},
      {{"--comp", "1940", "1990", "100"}, kExitAnswered, Out::Example, ""},
      {{"1940", "--compare", "1990"}, kExitAnswered, Out::Example, ""},
      {{"--compare", "--", "1940", "1990"}, kExitAnswered, Out::Example, ""},
      {{"--compare", "1940", "1990", "--help"}, kExitAnswered, Out::Help, ""},
      {{"--bogus"}, kExitRefused, Out::None, "wexa: unrecognized option '--bogus'\n" + tryHelp},
      {{"--helpme"}, kExitRefused, Out::None, "wexa: unrecognized option '--helpme'\n" + tryHelp},
      {{"--bogus=1"}, kExitRefused, Out::None, "wexa: unrecognized option '--bogus=1'\n" + tryHelp},
      {{"-x"}, kExitRefused, Out::None, "wexa: invalid option -- 'x'\n" + tryHelp},
      {{"-v"}, kExitRefused, Out::None, "wexa: invalid option -- 'v'\n" + tryHelp},
      {{"-hx"}, kExitRefused, Out::None, "wexa: invalid option -- 'x'\n" + tryHelp},
      {{"-\x1b"}, kExitRefused, Out::None, "wexa: invalid option -- '?'\n" + tryHelp},
      {{"--compare=1950"}, kExitRefused, Out::None, "wexa: option '--compare' doesn't allow an argument\n" + tryHelp},
      {{"--he=1"}, kExitRefused, Out::None, "wexa: option '--help' doesn't allow an argument\n" + tryHelp},
      {{"--help", "--bogus"}, kExitRefused, Out::None, "wexa: unrecognized option '--bogus'\n" + tryHelp},
      {{"1940", "1990", "--bogus"}, kExitRefused, Out::None, "wexa: unrecognized option '--bogus'\n" + tryHelp},
      {{"--compare", "1940", "-5"}, kExitRefused, Out::None, "wexa: invalid option -- '5'\n" + tryHelp},
      {{"--compare"}, kExitRefused, Out::None, "wexa: missing operand\n" + tryHelp},
      {{"--compare", "1940"}, kExitRefused, Out::None, "wexa: missing operand after '1940'\n" + tryHelp},
      {{"--compare", "1940", "1990", "100", "more"}, kExitRefused, Out::None, "wexa: extra operand 'more'\n" + tryHelp},
      {{}, std::nullopt, Out::None, ""},
      {{"compare", "1940", "1990"}, std::nullopt, Out::None, ""},
      {{"-"}, std::nullopt, Out::None, ""},
      {{"--"}, std::nullopt, Out::None, ""},
      {{"--", "--bogus"}, std::nullopt, Out::None, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    // Joined only to tell in a failure message which arguments were asked.
    for (const std::string& arg : c.args) shown += " " + arg;
    const Answer answer = Ask(c.args);
    EXPECT_EQ(answer.status, c.status) << shown;
    switch (c.out) {
      case Out::None: EXPECT_EQ(answer.out, "") << shown; break;
      case Out::Help: EXPECT_EQ(answer.out, HelpText()) << shown; break;
      case Out::Version: EXPECT_EQ(answer.out, VersionText()) << shown; break;
      case Out::Example: EXPECT_EQ(answer.out, std::string(kCompareExample) + "\n") << shown; break;
    }
    EXPECT_EQ(answer.err, c.err) << shown;
  }
  // Checked once after the loop, since all cases share one directory and a file made by any of
  // them would still be there.
  EXPECT_TRUE(Names().empty()) << "no file";
}

// The words that start the program are those of its notice: "--" is not one of them.
TEST(CommandLineWords, TheOperandsAreTheWordsInTheirOrder) {
  // Parsing alone needs neither terminal nor files, so these tests do without the fixture. After
  // the first "--" a word with a dash, such as "-x", is an operand like the others.
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> operands;
  } cases[] = {
      {{}, {}},
      {{"/q", "now"}, {"/q", "now"}},
      {{"--", "-x", "y"}, {"-x", "y"}},
      {{"a", "--", "b"}, {"a", "b"}},
      {{"1940", "--compare", "1990", "5"}, {"1940", "1990", "5"}},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.Problem, "");
    EXPECT_EQ(line.Operands, c.operands);
  }
}

// An abbreviation two options share is refused, naming both; a longer one
// that only one of them has is that option.
TEST(CommandLineWords, AnAmbiguousAbbreviationNamesThePossibilities) {
  // A table of its own, passed in place of the program's options, supplies two names that share
  // "--co". Giving --count the Version request makes it distinguishable from --compare in the
  // result.
  const CommandOption options[] = {
      {CommandRequest::Compare, "", "--compare", "", "", ""},
      {CommandRequest::Version, "", "--count", "", "", ""},
  };
  // Problem holds the bare words, without the "wexa: " that opens the line on standard error.
  EXPECT_EQ(ParseCommandLine({"--co"}, options).Problem,
            "option '--co' is ambiguous; possibilities: '--compare' '--count'");
  const CommandLine count = ParseCommandLine({"--cou"}, options);
  EXPECT_EQ(count.Problem, "");
  EXPECT_EQ(count.Requests, std::vector<CommandRequest>{CommandRequest::Version});
}

// Every refusal has one shape: what is refused, the text as given, and the field's words.
TEST_F(CommandLineTest, EveryRefusalNamesTheOperandAsGivenThenTheFieldsWords) {
  // An ordinary operand is shown bare, while one that is empty or holds a blank or control
  // character is quoted. Control characters become "?", so "1940" with a tab reads '1940?' and an
  // escape sequence never reaches the user's terminal.
  const struct {
    std::vector<std::string> operands;
    std::string err;
  } cases[] = {
      {{"1700", "1990"}, "wexa: BASE year 1700: Too early.\n"},
      {{"1783", "1990"}, "wexa: BASE year 1783: There is no data for 1783.\n"},
      {{"1940", "1995"}, "wexa: COMPARE year 1995: Beyond the range of years.\n"},
      {{"1940", "19x0"}, "wexa: COMPARE year 19x0: not a year.\n"},
      {{" 1940", "1990"}, "wexa: BASE year ' 1940': not a year.\n"},
      {{"1940\t", "1990"}, "wexa: BASE year '1940?': not a year.\n"},
      {{"", "1990"}, "wexa: BASE year '': not a year.\n"},
      {{"--", "1940", "--"}, "wexa: COMPARE year --: not a year.\n"},
      {{"1940", "1990", "1 000"}, "wexa: amount '1 000': not an amount; write dollars with up to two decimals, e.g. 1,234.56.\n"},
      {{"1940", "1990", "0"}, "wexa: amount 0: The amount must be $.01 to $1,000,000.00.\n"},
      {{"1940", "1990", "\x1b[2J"}, "wexa: amount '?[2J': not an amount; write dollars with up to two decimals, e.g. 1,234.56.\n"},
  };
  for (const auto& c : cases) {
    // --compare goes first, so in the case that starts with "--" that word ends the options and
    // the later "--" is left as the compare year.
    std::vector<std::string> args = {"--compare"};
    args.insert(args.end(), c.operands.begin(), c.operands.end());
    const Answer answer = Ask(args);
    EXPECT_EQ(answer.status, kExitRefused) << c.err;
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, c.err);
  }
}

TEST_F(CommandLineTest, HelpAndVersionNeedNoTerminalAndTouchNoFile) {
  const std::string help = HelpText();
  // Fragments only, so the help can be reworded around them as long as these keys, files and
  // options stay mentioned.
  for (const char* part : {"WEXA.CFG", "LPT1", "LPT2", "O  options", "P  printout", "T  tables", "L  latch mode",
                           "Esc  quit", "--compare BASE COMPARE [AMOUNT]", "-h, --help", "-V, --version", "O, then D",
                           "man wexa"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // Compared whole, with the number taken from kVersion so that a new version needs no change
  // here.
  EXPECT_EQ(VersionText(),
            "wexa " + std::string(kVersion) + "\n"
            "Copyright (C) 2026 the WEXA developers\n"
            "License MIT: the MIT License <https://opensource.org/license/mit>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
  EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace wexa::test

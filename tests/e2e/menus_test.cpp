// The real program in a real terminal: the first options menu's database
// editor, database view and printer parameters, each from the main screen
// and back, with what they leave in WEXA.CFG and LPT1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "support/config_image.h"
#include "../print/grid_stream.h"
#include "wexa_session.h"

namespace wexa::e2e {
namespace {

using namespace std::string_literals;

// Epson, best quality: the set-up bytes of every printout here.
const std::string kEpsonBest = "\x1b@\r\x1bx\x01"s;

class MenusEndToEnd : public WexaEndToEnd {
 protected:
  void SetUp() override {
    WexaEndToEnd::SetUp();
    WriteConfig();
  }

  // Starts wexa and waits for the main screen with the BASE prompt `prompt`.
  TmuxSession& Start(const std::string& prompt = kBasePrompt) {
    Launch(ShellQuote(WEXA_BINARY) + "; echo $? > rc");
    EXPECT_TRUE(AtPrompt(prompt)) << session_->ScreenText();
    return *session_;
  }

  void Quit() {
    WexaEndToEnd::Quit();
    ExpectExit();
  }
};

// ---- The database editor ----------------------------------------------------

TEST_F(MenusEndToEnd, AnIndexFor1991IsSavedAndTheMainScreenOffersIt) {
  auto& s = Start();
  Key("o", "OPTIONS MENU");
  Key("e", "EXTENDING THE DATABASE");
  EXPECT_TRUE(s.WaitFor("Press any key to continue."));
  Key("Space", "contains the following:");
  EXPECT_TRUE(s.WaitFor("1991     0.0       0.0")) << s.ScreenText();
  Key("Down");
  for (const char* digit : {"4", "2", "0", "0"}) Key(digit);
  EXPECT_NE(s.Screen()[9].find("420.0"), std::string::npos) << s.Screen()[9];
  Key("Enter");
  Key("Escape", "SAVE REVISIONS?  (Y/n):  Y");
  EXPECT_NE(s.Screen()[6].find("REVISED"), std::string::npos) << s.ScreenText();
  Key("Enter", "Key-in the BASE year 1749-1991");
  EXPECT_EQ(s.ScreenText().find("OPTIONS MENU"), std::string::npos) << "the new indices rebuild the main screen";

  // Only the index of 1991 (bytes 111-114) changed.
  EXPECT_EQ(Bytes("WEXA.CFG"), test::ConfigFile({.indices = {4000, 4200}}));

  // The database view reads the reloaded table: 1991 on page 4, row 14.
  Key("o", "OPTIONS MENU");
  Key("v", "Page 1 of 4.");
  Key("Enter", "Page 2 of 4.");
  Key("Enter", "Page 3 of 4.");
  Key("Enter", "Page 4 of 4.");
  EXPECT_NE(s.Screen()[13].find("1991   420.0"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Screen()[14].find("1992     0.0"), std::string::npos);
  Key("Escape", "OPTIONS MENU");
  LeaveMenu();

  // 1991 is a year to compare with now: $100.00 of 1940 (42.0) in 1991 (420.0).
  Key("Enter", "Key-in the year to COMPARE 1749-1991");
  for (const char* digit : {"1", "9", "9"}) Key(digit);
  Key("1", "Enter an amount for BASE YEAR 1940");
  Key("Enter", "AGAIN? (Y/n):  Y");
  EXPECT_NE(s.Screen()[6].find("$      1,000.00"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Screen()[6].find("420.0"), std::string::npos);
  EXPECT_NE(s.Screen()[6].find("1000%"), std::string::npos);
  Key("n", "SAVE CURRENT FIGURES? (Y/n):  Y");
  Key("y");
  ASSERT_GE(s.WaitExit(), 0) << s.ScreenText();

  // The quit save adds the compare year (bytes 25-26) and nothing else.
  EXPECT_EQ(Bytes("WEXA.CFG"), test::ConfigFile({.compareYear = 1991, .indices = {4000, 4200}}));
}

TEST_F(MenusEndToEnd, PFillsInThePublishedAveragesAndTheYearsRunTo2001) {
  auto& s = Start();
  Key("o", "OPTIONS MENU");
  Key("e", "Press any key to continue.");
  Key("Space", "contains the following:");
  EXPECT_TRUE(s.WaitFor("(1990: whole year).", 0)) << s.ScreenText();
  Key("P", "2001     0.0     530.2");
  EXPECT_NE(s.Screen()[8].find("1990   400.0     391.3"), std::string::npos) << s.ScreenText();
  Key("Escape", "SAVE REVISIONS?  (Y/n):  Y");
  Key("Enter", "Key-in the BASE year 1749-2001");

  // The twelve published averages in bytes 107-154, nothing else changed.
  const std::vector<std::uint8_t> expected =
      test::ConfigFile({.indices = {3913, 4078, 4201, 4326, 4437, 4563, 4698, 4805, 4880, 4988, 5156, 5302}});
  EXPECT_EQ(Bytes("WEXA.CFG"), expected);

  // $100.00 of 1940 (42.0) in 2001 (530.2).
  Key("Enter", "Key-in the year to COMPARE 1749-2001");
  for (const char* digit : {"2", "0", "0"}) Key(digit);
  Key("1", "Enter an amount for BASE YEAR 1940");
  Key("Enter", "AGAIN? (Y/n):  Y");
  EXPECT_NE(s.Screen()[6].find("2001 │$      1,262.38 │  530.2"), std::string::npos) << s.ScreenText();
  Key("n", "SAVE CURRENT FIGURES? (Y/n):  Y");
  Key("n");
  ASSERT_GE(s.WaitExit(), 0) << s.ScreenText();
  EXPECT_EQ(Bytes("WEXA.CFG"), expected);
}

// ---- The database view --------------------------------------------------------

// An 80-column screen row with texts placed at their columns.
struct Line {
  std::string cells = std::string(80, ' ');
  Line& Put(int col, const std::string& text) {
    std::copy(text.begin(), text.end(), cells.begin() + (col - 1));
    return *this;
  }
  Line& Center(const std::string& text) { return Put(41 - int(text.size()) / 2, text); }
  // Screen columns 3-78 after a margin of two spaces, as the page is printed.
  std::string Printed() const { return std::string("  ").append(cells, 2, 76).append("\r\n"); }
};

// The index printed for a year; '?' where any digit or blank may stand,
// for the years whose index this test does not know by heart.
std::string Entry(int year) {
  if (year == 1900) return "1900    25.0";
  if (year == 1940) return "1940    42.0";
  return std::to_string(year) + "  ????.?";
}

// Page 3 (1879-1943) as an Epson printer receives it with the header and
// the events: frames in "=" and "|" for a printer without the IBM set.
std::string PageThree() {
  std::vector<Line> body(17);
  body[0].Put(5, "YEAR   INDEX").Center("WEXA DATABASE").Put(66, "Page 3 of 4.");
  body[1].Put(3, std::string(76, '='));
  for (int r = 2; r <= 14; ++r) {
    for (int col = 3; col <= 78; col += 15) body[r].Put(col, "|");
  }
  for (int k = 0; k < 65; ++k) body[2 + k % 13].Put(k / 13 * 15 + 5, Entry(1879 + k));
  body[15].Put(3, std::string(76, '='));
  body[16].Center(" Basis: 1967 Consumer Price Index = 100. ");
  std::string page = std::string("\n").append(test::Centred(test::kBuildTitle));
  for (const Line& line : body) page += line.Printed();
  page += test::Centred("Spanish-American War 1898-99.   The war-to-end-all-wars 1914-18.");
  page += test::Centred("The Great Depression 1929, lasting until World War II 1939-45.");
  return page + "\r\n";
}

// The stream matches the expected one, '?' standing for a digit or a blank.
::testing::AssertionResult Matches(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() &&
         (expected[at] == actual[at] || (expected[at] == '?' && (std::isdigit(static_cast<unsigned char>(actual[at])) ||
                                                                 actual[at] == ' ')))) {
    ++at;
  }
  if (at == expected.size() && at == actual.size()) return ::testing::AssertionSuccess();
  const std::size_t from = at < 40 ? 0 : at - 40;
  return ::testing::AssertionFailure() << "streams of " << expected.size() << " and " << actual.size()
                                       << " bytes differ at offset " << at << ":\nexpected ..."
                                       << expected.substr(from, 80) << "\nactual   ..." << actual.substr(from, 80);
}

TEST_F(MenusEndToEnd, TheViewPagesPrintsOnePageToLpt1AndGoesBack) {
  auto& s = Start();
  const auto mainScreen = MainScreenThenMenu();
  const auto menuScreen = s.Screen();
  Key("v", "Page 1 of 4.");
  EXPECT_NE(s.Screen()[5].find("1749"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Screen()[20].find("French and Indian War 1754-63."), std::string::npos);
  Key("Enter", "Page 2 of 4.");
  EXPECT_NE(s.Screen()[5].find("1814"), std::string::npos);
  Key("Enter", "Page 3 of 4.");
  const auto pageThree = s.Screen();
  EXPECT_NE(pageThree[13].find("1900    25.0"), std::string::npos) << s.ScreenText();
  EXPECT_NE(pageThree[14].find("1940    42.0"), std::string::npos);

  Key("p", "<A=print ALL FOUR INDEX PAGES>");
  Key("t", "Include the events? (Y/N):");
  Key("y", "Is printer LPT1 ready? (Y/n): Y");
  EXPECT_TRUE(s.WaitFor("WEXA expects Epson dot-matrix emulation on LPT1.  Best quality printout."));
  Key("Enter", "<P=Printout>");
  EXPECT_EQ(s.Screen(), pageThree) << "the page as it was before the printout";
  EXPECT_TRUE(Matches(kEpsonBest + PageThree() + "\f", Text("LPT1")));

  Key("Escape", "OPTIONS MENU");
  EXPECT_EQ(s.Screen(), menuScreen);
  LeaveMenu();
  EXPECT_EQ(s.Screen(), mainScreen);
  EXPECT_EQ(Bytes("WEXA.CFG"), test::ConfigFileBytes(1940, 1990, 10000)) << "the view writes nothing";
  Quit();
}

// ---- The printer parameters ----------------------------------------------------

TEST_F(MenusEndToEnd, AGenericPrinterIsSavedInBytes17To19AndUsedAtOnce) {
  auto& s = Start();
  const auto mainScreen = MainScreenThenMenu();
  Key("Down");
  Key("Down");
  const auto menuScreen = s.Screen();  // the bar on " Printing parameters."
  Key("p", "Dot-matrix printer parameters.");
  Key("Down");
  Key("Right");
  EXPECT_FALSE(s.WaitFor("For generic printer", 0.2)) << "IBM has no note";
  Key("Right", "For generic printer: BEST/DRAFT PRINT QUALITY setting is ignored.");
  Key("Enter", "OPTIONS MENU");
  EXPECT_EQ(s.Screen(), menuScreen);

  // Byte 18 says generic; 17 (the port), 19 (the options) and 21-22 (the
  // background) are written again with what they held.
  const auto generic = test::ConfigFile({.emulation = 'G'});
  EXPECT_EQ(Bytes("WEXA.CFG"), generic);

  // The next printout is for a generic printer: CR LF as its only set-up.
  Key("v", "Page 1 of 4.");
  Key("p", "<A=print ALL FOUR INDEX PAGES>");
  Key("t", "Include the events? (Y/N):");
  Key("n", "Is printer LPT1 ready? (Y/n): Y");
  EXPECT_TRUE(s.WaitFor("WEXA is conditioned for generic output to printer port LPT1."));
  Key("Enter", "<P=Printout>");
  const std::string printed = Text("LPT1");
  EXPECT_EQ(printed.substr(0, 3), "\r\n\n") << "set-up, then the blank line before the header";
  EXPECT_EQ(printed.back(), '\f');
  Key("Escape", "OPTIONS MENU");
  LeaveMenu();
  EXPECT_EQ(s.Screen(), mainScreen);
  Quit();
  EXPECT_EQ(Bytes("WEXA.CFG"), generic);
}

// ---- The header -----------------------------------------------------------------

TEST_F(MenusEndToEnd, AHeaderTypedInHeadsTheViewAndAltDBringsTheTitleBack) {
  auto& s = Start();
  Key("o", "OPTIONS MENU");
  Key("c", "Compose a header as you want it to appear on your printouts.");
  EXPECT_TRUE(s.WaitFor("<Alt-D> Default header."));
  Key("C-End");
  for (const char* k : {"P", "r", "i", "c", "e", "s"}) Key(k);
  Key("Enter", "Keep this revision? (Y/n): Y");
  Key("Enter", "OPTIONS MENU");
  const std::string prices = "Prices";
  EXPECT_EQ(Bytes("WEXA.CFG"), test::ConfigFile({.header = prices})) << "bytes 31-106 and nothing else";

  Key("v", "Page 1 of 4.");
  EXPECT_EQ(s.Screen()[0], std::string(37, ' ') + prices) << "the view's first row";
  Key("Escape", "OPTIONS MENU");

  Key("c", "The line of text currently reads:-");
  session_->SendKey("M-d");
  EXPECT_TRUE(s.WaitUntil([](const std::vector<std::string>& rows) {
    return rows[11].find(test::kBuildTitle) != std::string::npos;
  })) << s.ScreenText();
  Key("Enter", "Keep this revision? (Y/n): Y");
  Key("y", "OPTIONS MENU");
  EXPECT_EQ(Bytes("WEXA.CFG"), test::ConfigFileBytes(1940, 1990, 10000)) << "the title is the header again";
  LeaveMenu();
  Quit();
}

}  // namespace
}  // namespace wexa::e2e

// The real program in a real terminal: printouts of the current figures land
// in the file LPT1 of the working directory, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "../print/grid_stream.h"
#include "../support/same_stream.h"
#include "wexa_session.h"

namespace wexa::e2e {
namespace {

using namespace std::string_literals;

class PrintEndToEnd : public WexaEndToEnd {
 protected:
  void SetUp() override {
    WexaEndToEnd::SetUp();
    WriteConfig();
  }

  // Starts the program and takes the figures through to the AGAIN question.
  void StartAtAgain() {
    Launch(ShellQuote(WEXA_BINARY));
    ASSERT_TRUE(session_->Started());
    ASSERT_TRUE(AtPrompt()) << session_->ScreenText();
    Key("Enter", "Key-in the year to COMPARE");
    Key("Enter", "Enter an amount for BASE YEAR");
    Key("Enter", "AGAIN? (Y/n):  Y");
  }

  // Back at the AGAIN question with the printout done, then quit.
  void ExpectBackAndQuit() {
    EXPECT_TRUE(session_->WaitFor("AGAIN? (Y/n):  Y")) << session_->ScreenText();
    EXPECT_FALSE(session_->ScreenText().find("Current WEXA data") != std::string::npos);
    Key("n", "Quit for sure? (Y/N):");
    Key("y");
    EXPECT_GE(session_->WaitExit(), 0);
  }

  test::Bytes Printed() const { return Bytes("LPT1"); }
};

TEST_F(PrintEndToEnd, TheGridAtAgainLandsInLpt1) {
  StartAtAgain();
  Key("p", "Current WEXA data in text format.");
  Key("g", "Is printer LPT1 ready? (Y/n): Y");
  EXPECT_TRUE(session_->WaitFor("WEXA expects Epson dot-matrix emulation on LPT1.  Best quality printout."));
  Key("Enter");
  ExpectBackAndQuit();
  const std::string stream = "\x1b@\r\x1bx\x01"s + "\n" + test::Centred("WEXA (Worthmeter) version 4.01 (1990)") +
                             test::GridLines(test::kPlainGrid) + test::kBasis + "\f";
  EXPECT_TRUE(test::SameStream(test::AsBytes(stream), Printed()));
}

TEST_F(PrintEndToEnd, AnEditedLineLandsInLpt1) {
  StartAtAgain();
  Key("p", "Current WEXA data in text format.");
  Key("e", "The line of text currently reads:-");
  Key("IC", "Insert");
  for (const char* k : {"N", "o", "w", "Space"}) Key(k);
  Key("Enter", "Keep this revision? (Y/n): Y");
  Key("Enter", "Now $100.00 in 1940 equates to $952.38 in 1990.");
  Key("t", "Is printer LPT1 ready? (Y/n): Y");
  Key("Enter");
  ExpectBackAndQuit();
  const std::string stream = "\x1b@\r\x1bx\x01"s + "Now $100.00 in 1940 equates to $952.38 in 1990.";
  EXPECT_TRUE(test::SameStream(test::AsBytes(stream), Printed()));
}

}  // namespace
}  // namespace wexa::e2e

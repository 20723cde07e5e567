// The real program in a real terminal: from an empty directory to today's
// years by the keys the manual gives, and back to the years of WEXA.CFG
// once WEXA.IDX is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/config_image.h"
#include "wexa_session.h"

namespace wexa::e2e {
namespace {

class LaterYearsEndToEnd : public WexaEndToEnd {
 protected:
  TmuxSession& Start() { return Launch(ShellQuote(WEXA_BINARY) + "; echo $? > rc"); }

  // `wexa --compare` with these operands in the scratch directory: its
  // standard output, standard error and exit status, one after the other.
  std::string Compare(const std::string& operands) const {
    const std::string run = "cd " + ShellQuote(dir_.string()) + " && " + ShellQuote(WEXA_BINARY) + " --compare " +
                            operands + " > compare.out 2> compare.err; echo $? > compare.rc";
    EXPECT_EQ(std::system(run.c_str()), 0);
    return Text("compare.out") + Text("compare.err") + Text("compare.rc");
  }
};

TEST_F(LaterYearsEndToEnd, TheEditorsKeyBringsTodaysYearsAndTheirGoingLeavesTheScreenAsBefore) {
  auto& s = Start();
  ASSERT_TRUE(AtPrompt("PRESS ANY KEY TO CONTINUE")) << s.ScreenText();
  Key("Enter", ManualPage(1));
  Key("Escape", kBasePrompt);
  Key("o", "OPTIONS MENU");
  Key("e", "Press any key to continue.");
  Key("Space", "contains the following:");
  EXPECT_TRUE(s.WaitFor("<W> writes those", 0)) << s.ScreenText();
  Key("w", "Write the averages of 2002-2025 into WEXA.IDX?  (Y/n):  Y");
  Key("Enter", "WEXA.IDX holds 2002-2025 now");
  Key("Escape", "Key-in the BASE year 1749-2025");
  EXPECT_EQ(Bytes("WEXA.IDX"), ReadBytes(fs::path(WEXA_DATA_DIR) / "index_file.txt"));

  for (const char* digit : {"1", "9", "5"}) Key(digit);
  Key("0", "Key-in the year to COMPARE 1749-2025");
  for (const char* digit : {"2", "0", "2"}) Key(digit);
  Key("5", "Enter an amount for BASE YEAR 1950");
  Key("Enter", "AGAIN? (Y/n):  Y");
  EXPECT_NE(Row(5).find("$        100.00"), std::string::npos) << Row(5);
  EXPECT_NE(Row(7).find("$      1,336.89"), std::string::npos) << Row(7);
  EXPECT_NE(Row(7).find(" 963.9"), std::string::npos) << Row(7);
  EXPECT_NE(Row(6).find("13.4:1"), std::string::npos) << Row(6);
  EXPECT_NE(Row(7).find("1337%"), std::string::npos) << Row(7);
  Key("n", "SAVE CURRENT FIGURES? (Y/n):  Y");
  Key("y");
  ExpectExit();

  EXPECT_EQ(Compare("1950 2025 100"), "$100.00 in 1950 = $1,336.89 in 2025   ratio 13.4:1   1337%\n0\n");

  // Without the file the saved 2025 is the last year with data again, and
  // the main screen is that of a directory that never had the file.
  fs::remove(dir_ / "WEXA.IDX");
  std::vector<std::uint8_t> config = Bytes("WEXA.CFG");
  Start();
  ASSERT_TRUE(AtPrompt()) << session_->ScreenText();
  const std::vector<std::string> without = session_->Screen();
  EXPECT_NE(without[6].find("1990"), std::string::npos) << without[6];
  Quit();
  ExpectExit();
  EXPECT_EQ(Bytes("WEXA.CFG"), config) << "an unchanged quit writes nothing";
  EXPECT_EQ(Compare("1950 2025"),
            "wexa: COMPARE year 2025: Beyond the range of years.\n2\n");

  Fresh();
  test::PutLittleEndian(config, 25, 1990, 2);
  WriteConfig(config);
  Start();
  ASSERT_TRUE(AtPrompt()) << session_->ScreenText();
  EXPECT_EQ(session_->Screen(), without);
  Quit();
  ExpectExit();
}

}  // namespace
}  // namespace wexa::e2e

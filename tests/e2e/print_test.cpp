// The real program in a real terminal: printouts of the current figures land
// in the file LPT1 of the working directory, byte for byte.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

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

// LPT1 leading to the terminal WEXA runs in would write the printout over
// the screen: the port is refused, and the screen stays whole.
TEST_F(PrintEndToEnd, APortLinkToTheTerminalIsRefused) {
  fs::create_symlink("/dev/tty", dir_ / "LPT1");
  StartAtAgain();
  const std::vector<std::string> before = session_->Screen();
  Key("p", "Current WEXA data in text format.");
  Key("g", "Is printer LPT1 ready? (Y/n): Y");
  Key("Enter", "Unable to access printer LPT1.  Press any key to withdraw.");
  Key("x");
  EXPECT_TRUE(session_->WaitUntil([&](const std::vector<std::string>& rows) { return rows == before; }))
      << "the screen is as it was, with no printout written over it:\n" << session_->ScreenText();
  ExpectBackAndQuit();
}

// The count of lines to go on row 25, or -1 when the row shows none.
int LinesToGo(const std::vector<std::string>& rows) {
  if (rows.size() < 25) return -1;
  const std::string& row = rows[24];
  const std::size_t at = row.find(" lines to go.");
  if (at == std::string::npos) return -1;
  const std::size_t from = row.find_last_not_of("0123456789", at - 1);
  const std::string digits = row.substr(from + 1, at - from - 1);
  return digits.empty() ? -1 : std::stoi(digits);
}

// A printer that takes its time: while the manual waits for it, the count
// of lines to go stands on the screen, and it goes on to the end when the
// printer takes the rest.
TEST_F(PrintEndToEnd, TheManualsLinesToGoShowWhileAPrinterIsSlow) {
  ASSERT_EQ(::mkfifo((dir_ / "LPT1").c_str(), 0644), 0);
  const int reader = ::open((dir_ / "LPT1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::fcntl(reader, F_SETPIPE_SZ, 4096), 4096);  // the printer holds a page or two at first
  Launch(ShellQuote(WEXA_BINARY));
  ASSERT_TRUE(AtPrompt()) << session_->ScreenText();
  Key("o", "OPTIONS MENU");
  Key("d", "Pg 1 of 31");
  Key("p", "Is printer LPT1 ready? (Y/n): Y");
  session_->SendKey("Enter");
  int shown = -1;
  EXPECT_TRUE(session_->WaitUntil(
      [&](const std::vector<std::string>& rows) { return (shown = LinesToGo(rows)) > 0; }))
      << session_->ScreenText();
  std::string printed;
  std::atomic<bool> stop = false;
  std::thread printer([&] {  // started once WEXA writes, so an empty read means the end
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      if (n > 0) printed.append(buffer, static_cast<std::size_t>(n));
      if (n == 0) break;
      if (n < 0 && stop) break;  // the pipe is empty: what the printout left has been taken
      if (n < 0) ::usleep(1000);
    }
  });
  EXPECT_TRUE(session_->WaitFor("<P=Printout>")) << session_->ScreenText();
  stop = true;
  printer.join();
  ::close(reader);
  EXPECT_GT(shown, 0);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 13) << "the printout went on to its end";
  Key("Escape", "OPTIONS MENU");
  LeaveMenu();
  Quit();
  EXPECT_GE(session_->WaitExit(), 0);
}

}  // namespace
}  // namespace wexa::e2e

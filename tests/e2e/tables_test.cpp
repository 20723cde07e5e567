// The real program in a real terminal: a table chosen, marked and printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/build_version.h"
#include "wexa_session.h"

namespace wexa::e2e {
namespace {

using namespace std::string_literals;

// Each search resumes one character after the last match, so overlapping matches count too: "aaa"
// holds "aa" twice.
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

class TablesEndToEnd : public WexaEndToEnd {
 protected:
  // The configuration is written before the launch. Nothing here checks for the prompt, so a test
  // calls AtPrompt() before it sends keys.
  TmuxSession& Start() {
    WriteConfig();  // Epson, best quality, header, form feed
    return Launch(ShellQuote(WEXA_BINARY));
  }
};

TEST_F(TablesEndToEnd, TheMarkedRowsOfADollarTableArePrinted) {
  auto& s = Start();
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  Key("T", "SELECT A CONFIGURATION.");
  Key("Enter", "952.38");  // drawn once the cells are computed
  EXPECT_NE(s.Screen().at(6).find("1990  │ 930.23 │ 947.87 │ 961.54 │ 952.38"), std::string::npos) << s.ScreenText();
  Key("P", "Mark the highest and lowest COMPARE years to print.");
  // No mark is moved first, so Enter takes the range as offered, 1977 to 1986.
  s.SendKey("Enter");
  ASSERT_TRUE(s.WaitFor("Is printer LPT1 ready? (Y/n): Y")) << "the printout did not start";
  ASSERT_TRUE(s.WaitSettled(0.15));
  EXPECT_NE(s.ScreenText().find("Preparing to print data for compare years 1977 to 1986, inclusive."), std::string::npos);
  EXPECT_NE(s.ScreenText().find("The printout will be one page long."), std::string::npos);
  s.SendKey("Enter");
  // The file is polled while it may still be growing, and the closing "\r\f" shows that the page
  // is complete. Without the size test, size() - 2 would wrap on a file shorter than two bytes and
  // substr would throw.
  ASSERT_TRUE(s.WaitUntil([&](const std::vector<std::string>&) {
    const std::string p = Text("LPT1");
    return p.size() > 2 && p.substr(p.size() - 2) == "\r\f";
  })) << s.ScreenText();
  EXPECT_TRUE(s.WaitFor("<Backspace=Origin>")) << "browsing goes on at the home position";

  const std::string printed = Text("LPT1");
  const std::string head = "\x1b@\r\x1bx\x01"s + std::string(22, ' ') + test::kBuildTitle + std::string(21, ' ') + "\r\n";
  EXPECT_EQ(printed.substr(0, head.size()), head);
  EXPECT_NE(printed.find("|  1986  | 763.72 |"), std::string::npos);
  EXPECT_NE(printed.find("|  1977  |"), std::string::npos);
  EXPECT_EQ(Count(printed, "|  19"), 10) << "the ten marked years";
  // The row count takes in both ends: 1986 - 1977 + 1 = 10.
  EXPECT_EQ(Count(printed, "\r\n"), 1 + 4 + 10 + 2) << "header, headings, rows, bottom frame and caption";
  // The sum is 17; the final "\r\f" has no line feed and adds nothing to it.
  EXPECT_EQ(Count(printed, "\f"), 1);
  EXPECT_NE(printed.find(std::string(17, ' ') + "The value of each BASE year is set at $100.00." +
                         std::string(17, ' ') + "\r\n\r\f"),
            std::string::npos);
}

}  // namespace
}  // namespace wexa::e2e

#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "print/printer.h"
#include "support/same_stream.h"

namespace wexa::test {
namespace {

using namespace std::string_literals;
using PrintLatchedTest = CalcTest;

const Snapshot* FirstWaitShowing(const std::vector<Snapshot>& waits, const std::string& text) {
  for (const Snapshot& s : waits) {
    if (s.Shows(text)) return &s;
  }
  return nullptr;
}

std::string Centred(const std::string& text) {
  std::string row(80, ' ');
  row.replace(40 - text.size() / 2, text.size(), text);
  return row + "\r\n";
}

// The grid as an Epson printer gets it: frames become "=" and bars "|",
// with no trace of the latch marks around the field.
std::string PlainGrid() {
  const std::vector<std::string> rows = {
      "            YEAR       AMOUNT        INDEX       RATIO     ",
      std::string(59, '='),
      "| BASE    | 1940 |$        100.00 |   42.0 | COMPARE:BASE |",
      std::string(44, '=') + "    9.52:1    |",
      "| COMPARE | 1990 |$        952.38 |  400.0 |     952%     |",
      std::string(59, '='),
  };
  std::string out;
  for (const std::string& row : rows) out += std::string(11, ' ') + row + "\r\n";
  return out;
}

TEST_F(PrintLatchedTest, PInALatchedFieldPrintsUnlatchedAndLatchesAgain) {
  WriteConfig(1940, 1990, 10000);  // Epson, best quality, header, form feed
  term.Type("L");
  term.Then([] { EXPECT_TRUE(gLatch.Latched); });
  term.Type("P");
  term.Then([] { EXPECT_FALSE(gLatch.Latched); });
  term.Type("G").Press(keys::Enter);
  term.Then([] {
    EXPECT_TRUE(gLatch.Latched);
    EXPECT_EQ(CharAt(4, 21), 219);  // the latch marks are back around the field
  });
  EXPECT_FALSE(RunProgram());

  const Snapshot* choice = FirstWaitShowing(term.Waits(), "Current WEXA data in text format.");
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->Char(4, 21), 209);
  const std::string stream = "\x1b@\r\x1bx\x01"s + "\n" + Centred(gTexts.Title) + PlainGrid() + std::string(20, ' ') +
                             gTexts.BasisLine + "\r" + "\f";
  EXPECT_TRUE(SameStream(AsBytes(stream), ReadFile("LPT1")));
}

}  // namespace
}  // namespace wexa::test

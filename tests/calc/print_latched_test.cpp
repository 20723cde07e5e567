/*
 * Presses P in a latched field and follows the latch through the printout: on before, off while
 * the choice is shown, on again afterwards. The checks queued between keys run in script order,
 * and the bytes sent to the printer are then read from the file LPT1.
 */
#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "print/grid_stream.h"
#include "print/printer.h"
#include "support/build_version.h"
#include "support/same_stream.h"

namespace wexa::test {
namespace {

using namespace std::string_literals;
using PrintLatchedTest = CalcTest;

// Returns a pointer into waits, valid only while that vector is unchanged, or null when no screen
// shows the text.
const Snapshot* FirstWaitWith(const std::vector<Snapshot>& waits, const std::string& text) {
  for (const Snapshot& s : waits) {
    if (s.Shows(text)) return &s;
  }
  return nullptr;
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

  const Snapshot* choice = FirstWaitWith(term.Waits(), "Current WEXA data in text format.");
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->Char(4, 21), 209);
  const std::string stream = "\x1b@\r\x1bx\x01"s + "\n" + Centred(kBuildTitle) + GridLines(kPlainGrid) + kBasis + "\f";
  EXPECT_TRUE(SameStream(AsBytes(stream), ReadFile("LPT1")));
}

}  // namespace
}  // namespace wexa::test

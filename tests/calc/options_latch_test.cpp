// O in latch mode: latch mode is off while the options menu runs and comes
// back afterwards, unless an option rebuilt the main screen.
#include "calc_fixture.h"

namespace wexa::test {
namespace {

using namespace keys;

class OptionsLatchTest : public CalcTest {
 protected:
  // At the next wait: the options menu is up and latch mode is off.
  void ExpectMenuUnlatched() {
    term.Then([this] {
      ++seen;
      EXPECT_NE(term.Current().Row(12).find("OPTIONS MENU"), std::string::npos) << term.Current().Row(12);
      EXPECT_FALSE(gLatch.Latched);
    });
  }
  int seen = 0;  // the checks that ran
};

TEST_F(OptionsLatchTest, LatchModeComesBackAfterTheMenuInEitherField) {
  struct Case {
    const char* field;
    std::vector<std::string> before;  // keys that reach the field
    bool amount;
  };
  const Case cases[] = {{"year", {}, false}, {"amount", {Enter, Enter}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    term = ScriptedTerminal();
    AttachTerminal(&term);
    ResetRunState();
    BuildFilePaths();
    AttachTerminal(&term);
    WriteConfig(1940, 1990, 10000);
    for (const auto& k : c.before) term.Press(k);
    term.Type("L").Type("O");
    ExpectMenuUnlatched();
    term.Press(Esc);
    term.Then([this, &c] {
      ++seen;
      EXPECT_TRUE(gLatch.Latched);
      EXPECT_EQ(gLatch.EditingAmount, c.amount);
      EXPECT_NE(term.Current().Row(25).find("<L=latch/UNLATCH>"), std::string::npos) << term.Current().Row(25);
      EXPECT_EQ(term.Current().Row(12).find("OPTIONS MENU"), std::string::npos);
    });
    seen = 0;
    EXPECT_FALSE(RunProgram());
    EXPECT_EQ(seen, 2);
  }
}

TEST_F(OptionsLatchTest, ARebuiltMainScreenLeavesLatchModeOff) {
  WriteConfig(1940, 1990, 10000);
  term.Type("L").Type("O");
  ExpectMenuUnlatched();
  term.Type("O").Type("F").Type("Y").Press(Esc);
  term.Then([this] {
    ++seen;
    EXPECT_FALSE(gLatch.Latched);
    EXPECT_TRUE(gFigures.ThreePlaceRounding);
    EXPECT_EQ(term.Current().Row(12).find("OPTIONS MENU"), std::string::npos);
    EXPECT_NE(term.Current().Row(25).find("<L=LATCH/unlatch>"), std::string::npos) << term.Current().Row(25);
  });
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(ReadFile("WEXA.CFG")[18], 15 + 32) << "3-place rounding saved";
}

}  // namespace
}  // namespace wexa::test

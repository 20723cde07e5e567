// T from a latched field: the tables run with latch mode off, and the field
// is latched again when they are left.
#include <string>

#include "calc/calc_fixture.h"
#include "tables/table_view.h"

namespace wexa::test {
namespace {

using TablesLatchedTest = CalcTest;

constexpr const char* kConfiguration = "SELECT A CONFIGURATION.";
constexpr const char* kDollarCaption = "The value of each BASE year is set at $100.00.";

// In the field reached by `toField`: L, T, a dollar table and back.
void LatchedTables(ScriptedTerminal& term, int toField, int frameRow, int frameCol) {
  term.Press(keys::Enter, toField).Type("L");
  term.Then([] { ASSERT_TRUE(gLatch.Latched); });
  term.Type("T");
  term.Then([&term] {
    EXPECT_TRUE(term.Current().Shows(kConfiguration));
    EXPECT_FALSE(gLatch.Latched);
  });
  term.Press(keys::Enter);
  term.Then([&term] {
    EXPECT_TRUE(term.Current().Shows(kDollarCaption));
    EXPECT_FALSE(gLatch.Latched);
  });
  term.Press(keys::Esc).Press(keys::Esc);
  term.Then([&term, frameRow, frameCol] {
    EXPECT_FALSE(term.Current().Shows(kConfiguration)) << "the main screen is back";
    EXPECT_TRUE(gLatch.Latched);
    EXPECT_EQ(CharAt(frameRow, frameCol), 219) << "the latch marks are back around the field";
    EXPECT_EQ(CharAt(25, 3), '<');
  });
}

TEST_F(TablesLatchedTest, TInTheLatchedBaseYearField) {
  WriteConfig(1940, 1990, 10000);
  LatchedTables(term, 0, 4, 21);
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(gTableView.TableFormat, 0);
}

TEST_F(TablesLatchedTest, TInTheLatchedAmountField) {
  WriteConfig(1940, 1990, 10000);
  LatchedTables(term, 2, 4, 28);
  EXPECT_FALSE(RunProgram());
}

TEST_F(TablesLatchedTest, TAtTheAgainQuestion) {
  WriteConfig(1940, 1990, 10000);
  term.Press(keys::Enter, 3).Type("T");
  term.Then([this] { EXPECT_TRUE(term.Current().Shows(kConfiguration)); });
  term.Press(keys::Esc);
  term.Then([this] { EXPECT_TRUE(term.Current().Shows("AGAIN? (Y/n):  Y")); });
  EXPECT_FALSE(RunProgram());
}

}  // namespace
}  // namespace wexa::test

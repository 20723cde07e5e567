/*
 * Drives AmountField directly from a scripted terminal and checks the cents it leaves, the text in
 * the field, the chirps and the shared flags in gLatch and gFlags. Keys are queued on term first;
 * Run then prints the offer, calls the field and refreshes the screen, so waits, tones and the
 * current screen can be examined afterwards. ExpectReturns also demands that the field came back
 * by itself and did not merely run out of keys. Tests that walk a table call Restart before each
 * case, because waits and tones are counted per case.
 */
#include "calc/amount_field.h"

#include <string>
#include <vector>

#include "field_screen.h"

namespace wexa::test {
namespace {

class AmountFieldTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // The tests call AmountField straight, without going through the program, so this flag is set
    // by hand.
    gLatch.EditingAmount = true;
  }

  // The base amount as the main screen shows it, then the field on it.
  int Run(int offered, bool* returned = nullptr) {
    SetColor(gColors.Highlight, gColors.Background);
    Locate(5, 29);
    PrintUsing("$##########,.##", {offered / 100.0});
    int cents = offered;
    Locate(5, 32);
    // The field edits cents in place, so Run has the amount as it stood even when the script ran
    // out before the field returned.
    const bool done = RunScript([&] { AmountField(cents, 1940); });
    Refresh();  // the screen as the field left it
    if (returned) *returned = done;
    return cents;
  }

  // The field on `offered` comes back by itself with `expected`.
  void ExpectReturns(int offered, int expected) {
    bool returned = false;
    EXPECT_EQ(Run(offered, &returned), expected);
    EXPECT_TRUE(returned) << "the field did not come back by itself";
  }

  // The picture in Run is 15 characters from column 29 and so ends at column 43; the field is its
  // last twelve columns, 32 to 43.
  static std::string Field(const Snapshot& s) { return s.Text(5, 32, 12); }
};

// A digit shifts the amount left and becomes the last cent: 5, 0, 0 gives 0.05, 0.50, 5.00. The
// point turns the 12 cents typed so far into 12.00, and the next two digits fill the cents up to
// 12.34; one more digit shifts again, to 123.45.
TEST_F(AmountFieldTest, KeySequencesBuildTheAmountLikeACashRegister) {
  const std::string bs = keys::Backspace;
  struct Case {
    int offered;
    std::vector<std::string> keys;
    const char* shown;
    int cents;
    std::size_t chirps;
  };
  // Backspace drops the last digit and ends point mode: 12.00 becomes 1.20, and a 5 then makes
  // 12.05. A ninth digit that would give 1,234,567.89 chirps and changes nothing, while a point
  // that would give 1,234,567 dollars is passed over in silence.
  const std::vector<Case> cases = {
      {10000, {"5"}, "        0.05", 5, 0},
      {10000, {"5", "0"}, "        0.50", 50, 0},
      {10000, {"5", "0", "0"}, "        5.00", 500, 0},
      {10000, {".", "7"}, "        0.70", 70, 0},
      {10000, {".", "7", "5"}, "        0.75", 75, 0},
      {10000, {"1", "2", ".", "3", "4"}, "       12.34", 1234, 0},
      {10000, {"1", "2", ".", "3", "4", "."}, "       12.34", 1234, 0},
      {10000, {"1", "2", ".", "3", "4", "5"}, "      123.45", 12345, 0},
      {10000, {"1", "2", ".", "0", "5"}, "       12.05", 1205, 0},
      {10000, {"0", ".", "0", "5", "3"}, "        0.53", 53, 0},
      {10000, {"1", "0", "0", "0", "0", "0", "0", "0"}, "  100,000.00", 10000000, 0},
      {10000, {"1", "0", "0", "0", "0", "0", "0", "0", "0"}, "1,000,000.00", 100000000, 0},
      {10000, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "  123,456.78", 12345678, 1},
      {10000, {"1", "2", "3", "4", "5", "6", "7", "8", "0"}, "  123,456.78", 12345678, 1},
      {10000, {"1", "0", "0", "0", "0", "0", "0", "."}, "1,000,000.00", 100000000, 0},
      {10000, {"1", "2", "3", "4", "5", "6", "7", "."}, "   12,345.67", 1234567, 0},
      {10000, {"1", "$", "2", ",", "+", "-", "3"}, "        1.23", 123, 0},
      {10000, {"1", "x", "2"}, "        0.12", 12, 1},
      {1234, {bs}, "        1.23", 123, 0},
      {1234, {keys::Del, keys::Del}, "        0.12", 12, 0},
      {10000, {"1", "2", ".", bs, "5"}, "       12.05", 1205, 0},
      {10000, {"1", "2", ".", "5", bs, "."}, "      125.00", 12500, 0},
  };
  for (const Case& c : cases) {
    std::string trace;
    // An extended key begins with a zero byte, and Del is the only one in this table, so that byte
    // is enough to name it.
    for (const std::string& k : c.keys) trace += k[0] == '\b' ? "<BS>" : k[0] == '\0' ? "<Del>" : k;
    SCOPED_TRACE(trace);
    Restart();
    for (const std::string& k : c.keys) term.Press(k);
    std::string shown;
    term.Then([&] { shown = Field(term.Current()); });  // the field before Enter
    term.Press(keys::Enter);
    ExpectReturns(c.offered, c.cents);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(term.Tones().size(), c.chirps);
  }
}

TEST_F(AmountFieldTest, OfferIsShownUntilTheFirstChangingKey) {
  term.Type("1").Type("2.");
  Run(10000);
  const auto& w = term.Waits();
  // One wait for each of the three keys and a last one that finds the script used up, so w[n] is
  // the screen after n keys.
  ASSERT_EQ(w.size(), 4u);
  EXPECT_NE(w[0].Row(9).find("Enter an amount for BASE YEAR 1940  $.01 to $1,000,000.00"), std::string::npos);
  EXPECT_NE(w[0].Row(11).find("$100.00 has been pre-determined."), std::string::npos);
  EXPECT_NE(w[0].Row(12).find("Press <Enter> to accept.  Otherwise revise the figure."), std::string::npos);
  EXPECT_EQ(Field(w[0]), "      100.00");
  EXPECT_EQ(w[0].Fg(5, 32), gColors.FieldText);
  EXPECT_EQ(w[0].Bg(5, 32), gColors.FieldBackground);
  EXPECT_EQ(w[0].row, 5);
  EXPECT_EQ(w[0].col, 43);
  EXPECT_TRUE(w[0].cursorVisible);

  // The first digit: the offer lines go, the results no longer match, and
  // T and P are refused until the amount is entered.
  EXPECT_EQ(w[1].Trimmed(11), "");
  EXPECT_EQ(w[1].Trimmed(12), "");
  EXPECT_EQ(w[1].Text(7, 29, 15), "$           .  ");
  EXPECT_FALSE(gFlags.HotKeysEnabled);
  EXPECT_EQ(w[1].Trimmed(25), "  <L=LATCH/unlatch>                  <O=Options>                    <Esc=QUIT>");

  // In point mode the cursor waits on the tens of cents.
  EXPECT_EQ(w[3].col, 42);
}

TEST_F(AmountFieldTest, EnterRefusesZeroDollars) {
  term.Type("0").Press(keys::Enter);
  // Starts as true so that the false below can only come from Run.
  bool returned = true;
  EXPECT_EQ(Run(10000, &returned), 0);
  EXPECT_FALSE(returned);
  EXPECT_EQ(term.Tones().size(), 1u);
  EXPECT_EQ(Field(term.Current()), "        0.00");
}

TEST_F(AmountFieldTest, EnterOnTheOfferAcceptsIt) {
  term.Press(keys::Enter);
  ExpectReturns(10000, 10000);
  EXPECT_TRUE(gFlags.HotKeysEnabled);
  EXPECT_EQ(term.Current().Trimmed(11), "");
}

// Esc is not held to the lower limit: the zero that Enter refuses is handed back here.
TEST_F(AmountFieldTest, EscRequestsQuitWithTheAmountAsEdited) {
  term.Type("0").Press(keys::Esc);
  ExpectReturns(10000, 0);
  EXPECT_TRUE(gFlags.QuitRequested);
}

TEST_F(AmountFieldTest, ExtendedKeysOutsideLatchModeChirp) {
  term.Press(keys::Up).Press(keys::Home).Press(keys::Left).Press(keys::Enter);
  EXPECT_EQ(Run(10000), 10000);
  EXPECT_EQ(term.Tones().size(), 3u);
}

TEST_F(AmountFieldTest, LatchStepsStayWithinTheLimits) {
  struct Case {
    int offered;
    std::string key;
    int expected;  // 0: refused
  };
  // Up and Down move by $1.00, PgUp and PgDn by $10.00, Home and End by $100.00, and the result
  // must lie from 1 to 100000000 cents. So 101 - 100 = 1 passes, while 100 - 100 = 0 and 99999001
  // + 1000 = 100000001 are refused.
  const std::vector<Case> cases = {
      {10000, keys::End, 0},
      {10000, keys::Home, 20000},
      {10000, keys::Down, 9900},
      {10000, keys::PgUp, 11000},
      {10000, keys::PgDn, 9000},
      {100, keys::Down, 0},
      {101, keys::Down, 1},
      {1000, keys::PgDn, 0},
      {10001, keys::End, 1},
      {99999900, keys::Up, 100000000},
      {100000000, keys::Up, 0},
      {99999000, keys::PgUp, 100000000},
      {99999001, keys::PgUp, 0},
      {99990000, keys::Home, 100000000},
      {99990001, keys::Home, 0},
      {10000, keys::Left, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offered) + " scan " + std::to_string(int(c.key[1])));
    Restart();
    gLatch.Latched = true;
    gFlags.HotKeysEnabled = true;
    term.Press(c.key);
    bool returned = false;
    const int cents = Run(c.offered, &returned);
    // A step that is taken returns at once, without Enter; a refused one chirps and keeps the
    // field waiting until the script is used up.
    EXPECT_EQ(returned, c.expected != 0);
    EXPECT_EQ(cents, c.expected != 0 ? c.expected : c.offered);
    EXPECT_EQ(term.Tones().size(), c.expected != 0 ? 0u : 1u);
    // A step keeps the hot keys: the results are shown again at once.
    EXPECT_TRUE(gFlags.HotKeysEnabled);
  }
}

TEST_F(AmountFieldTest, LatchModeSwitchesInTheField) {
  term.Type("l").Press(keys::Up);
  ExpectReturns(10000, 10100);
  EXPECT_TRUE(gLatch.Latched);
  EXPECT_EQ(term.Waits()[1].Trimmed(11), "");  // latching clears the offer lines

  Restart();
  term.Press(keys::Enter);
  EXPECT_EQ(Run(10100), 10100);
  EXPECT_FALSE(gLatch.Latched);
  EXPECT_TRUE(gLatch.RelatchPending);

  Restart();
  gLatch.Latched = true;
  // A single Esc both ends latch mode and requests the quit.
  term.Press(keys::Esc);
  Run(10100);
  EXPECT_FALSE(gLatch.Latched);
  EXPECT_TRUE(gFlags.QuitRequested);
}

TEST_F(AmountFieldTest, OfferOutsideTheLimitsIsReplacedByTheFirstKey) {
  struct Case {
    int offered;
    const char* shown;
  };
  // The last offer needs 14 characters, "%21,474,836.47", which from column 32 would reach column
  // 45 and overwrite the grid line; the field cuts it to twelve.
  const std::vector<Case> cases = {
      {-500, "       -5.00"},
      {100000001, "1,000,000.01"},
      {2147483647, "%21,474,836."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    Restart();
    // The first Enter is refused and sets the field to 0.00, so the 7 starts from nothing and the
    // second Enter accepts 7 cents.
    term.Press(keys::Enter).Type("7").Press(keys::Enter);
    ExpectReturns(c.offered, 7);
    EXPECT_EQ(Field(term.Waits()[0]), c.shown);
    EXPECT_EQ(term.Waits()[0].Char(5, 45), 179);  // the grid line beside the field
    EXPECT_EQ(Field(term.Waits()[1]), "        0.00");
    EXPECT_EQ(term.Tones().size(), 1u);  // the first Enter
  }
}

}  // namespace
}  // namespace wexa::test

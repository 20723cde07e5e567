/*
 * Toggles latch mode directly on a drawn grid, without running the program, and reads the result
 * back from screen cells. The flags in gLatch say which field is active and must be set before
 * ToggleLatch. Latching thickens that field's frame and shows its help and indicator; unlatching
 * must bring back the grid rows kept at set-up.
 */
#include "calc/latch.h"

#include <string>
#include <vector>

#include "field_screen.h"

namespace wexa::test {
namespace {

std::string Cells(int row, int col, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out.push_back(char(CharAt(row, col + i)));
  return out;
}

// One horizontal frame edge of inner + 2 cells. Piece(219, 223, 6) is eight cells, the top edge of
// a year field from column 21 to 28.
std::string Piece(int corner, int run, int inner) {
  std::string piece(1, char(corner));
  piece.append(static_cast<std::size_t>(inner), char(run)).push_back(char(corner));
  return piece;
}

class LatchTest : public FieldTest {
 protected:
  // The base set-up comes first, because the grid has to be on the screen before its cells can be
  // copied.
  void SetUp() override {
    FieldTest::SetUp();
    for (int r = 3; r <= 8; ++r) grid_.push_back(Cells(r, 1, 80));
  }

  // Rows 3-8 of the unlatched grid in full width; entry 0 is row 3, hence the r - 3 below.
  std::vector<std::string> grid_;
};

TEST_F(LatchTest, FramePiecesHelpAndIndicatorFollowTheActiveField) {
  const std::string down(1, char(25));
  const std::string up(1, char(24));
  struct Case {
    const char* field;
    bool baseYear;
    bool amount;
    // The position is that of the left bar, and width is the distance to the right one: 21 + 7 =
    // 28.
    int row, col, width;
    int helpCol;
    std::string help;
  };
  const std::vector<Case> cases = {
      {"base year", true, false, 5, 21, 7, 14,
       "<" + down + " " + up + " = one year steps>   <PgUp  PgDn = ten year steps>"},
      {"compare year", false, false, 7, 21, 7, 14,
       "<" + down + " " + up + " = one year steps>   <PgUp  PgDn = ten year steps>"},
      {"amount", true, true, 5, 28, 17, 6,
       "<Home  End = $100 steps>   <PgUp  PgDn = $10 steps>   <" + down + "  " + up + " = $1 steps>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    FreshStart();
    gLatch.EditingBaseYear = c.baseYear;
    gLatch.EditingAmount = c.amount;
    Locate(c.row, c.col + 2, 0);

    ToggleLatch();
    EXPECT_TRUE(gLatch.Latched);
    const int inner = c.width - 1;
    EXPECT_EQ(Cells(c.row - 1, c.col, c.width + 1), Piece(219, 223, inner));
    EXPECT_EQ(CharAt(c.row, c.col), 219);
    EXPECT_EQ(CharAt(c.row, c.col + c.width), 219);
    EXPECT_EQ(Cells(c.row + 1, c.col, c.width + 1), Piece(219, 220, inner));
    // The attribute byte follows its character in screen memory, hence the + 1.
    EXPECT_EQ(PeekScreen(CellOffset(c.row, c.col) + 1), gColors.Bright + 16 * gColors.Background);
    EXPECT_EQ(Cells(10, c.helpCol, static_cast<int>(c.help.size())), c.help);
    // A blank just before the help text proves that it starts in this column and not further left.
    EXPECT_EQ(CharAt(10, c.helpCol - 1), ' ');
    EXPECT_EQ(Cells(25, 3, 17), "<L=latch/UNLATCH>");
    EXPECT_EQ(PeekScreen(CellOffset(25, 3) + 1), 0 + 16 * 7);
    // Back where it was, shown, in the field's colours.
    EXPECT_EQ(CursorRow(), c.row);
    EXPECT_EQ(CursorColumn(), c.col + 2);
    EXPECT_TRUE(gConsole.CursorVisible);
    EXPECT_EQ(gConsole.Foreground, gColors.FieldText);
    EXPECT_EQ(gConsole.BackgroundColor, gColors.FieldBackground);

    ToggleLatch();
    EXPECT_FALSE(gLatch.Latched);
    for (int r = 3; r <= 8; ++r) EXPECT_EQ(Cells(r, 1, 80), grid_[r - 3]) << "grid row " << r;
    EXPECT_EQ(Cells(10, 1, 80), std::string(80, ' '));
    EXPECT_EQ(Cells(25, 3, 17), "<L=LATCH/unlatch>");
  }
}

TEST_F(LatchTest, LatchingTheAmountClearsThePreDeterminedLines) {
  for (bool amount : {false, true}) {
    SCOPED_TRACE(amount);
    FreshStart();
    gLatch.EditingBaseYear = true;
    gLatch.EditingAmount = amount;
    Locate(11, 20);
    PrintText("pre-determined");
    Locate(12, 20);
    PrintText("press enter");
    ToggleLatch();
    // Both sides are booleans: the lines survive latching a year field and disappear when the
    // amount is latched.
    EXPECT_EQ(Cells(11, 20, 3) == "pre", !amount);
    EXPECT_EQ(Cells(12, 20, 5) == "press", !amount);
  }
}

}  // namespace
}  // namespace wexa::test

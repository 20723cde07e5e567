#include "options/status_box.h"

#include "persist/files_fixture.h"

namespace wexa::test {
namespace {

class StatusBoxTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    gStatusBox = {};
    SetColor(7, 1);
    ClearScreen();
  }
  void ShowAt(int row, int col) {
    Locate(row, col);
    StatusBox(true);
  }
  static std::vector<std::string> Lines(int top, int left) {
    std::vector<std::string> lines;
    for (int r = top; r < top + 4; ++r) lines.push_back(ScreenText(r, left, 20));
    return lines;
  }
};

TEST_F(StatusBoxTest, ShowsTheFourSettingsInFullWidth) {
  struct Case {
    bool chirp, mono, threePlace;
    int background;
    std::vector<std::string> lines;  // 20 cells from the anchor, over a row of X
  };
  const Case cases[] = {
      {true, false, false, 1,
       {"Alert chirp is on. X", "Color mode.     XXXX", "Blue background.   X", "Flexible % rounding."}},
      {false, true, true, 0,
       {"Alert chirp is off.X", "Monochrome mode.XXXX", "Black background.  X", "3-place % rounding. "}},
      {true, false, true, 5,
       {"Alert chirp is on. X", "Color mode.     XXXX", "Magenta background.X", "3-place % rounding. "}},
      // A background read from a damaged file has no name, and no more.
      {true, false, false, 300,
       {"Alert chirp is on. X", "Color mode.     XXXX", " background.       X", "Flexible % rounding."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    gColors.ChirpOn = c.chirp;
    gColors.MonoMode = c.mono;
    gFigures.ThreePlaceRounding = c.threePlace;
    gColors.Background = c.background;
    StatusBox(false);
    for (int r = 18; r <= 23; ++r) {
      Locate(r, 50);
      PrintText(std::string(31, 'X'));
    }
    ShowAt(19, 58);
    EXPECT_EQ(Lines(19, 58), c.lines);
  }
}

TEST_F(StatusBoxTest, FrameAtTheAnchorDrawnOnceAndErasedWhole) {
  SetColor(7, 1);
  ShowAt(19, 58);
  EXPECT_EQ(CharAt(18, 56), 218);
  EXPECT_EQ(CharAt(18, 79), 191);
  EXPECT_EQ(CharAt(23, 56), 192);
  EXPECT_EQ(CharAt(23, 79), 217);
  EXPECT_EQ(CharAt(20, 56), 179);
  EXPECT_EQ(ScreenText(18, 64, 8), " STATUS ");
  EXPECT_EQ(CharAt(18, 63), 196);
  EXPECT_EQ(CharAt(18, 72), 196);

  // Shown again: the four lines follow the settings, the frame is not redrawn,
  // and the anchor stays where it was taken.
  Locate(18, 56);
  PrintText("X");
  gColors.ChirpOn = false;
  ShowAt(3, 3);
  EXPECT_EQ(CharAt(18, 56), 'X');
  EXPECT_EQ(ScreenText(19, 58, 19), "Alert chirp is off.");
  EXPECT_EQ(ScreenText(3, 3, 5), "     ");

  // Erased: the whole rectangle blank in the current colours, nothing else touched.
  Locate(17, 56);
  PrintText("above");
  SetColor(7, 2);
  StatusBox(false);
  for (int r = 18; r <= 23; ++r) {
    for (int c = 56; c <= 79; ++c) {
      EXPECT_TRUE(CharAt(r, c) == ' ' || CharAt(r, c) == 0) << r << "," << c;
      EXPECT_EQ(PeekScreen(((r - 1) * 80 + (c - 1)) * 2 + 1), 7 + 16 * 2);
    }
  }
  EXPECT_EQ(ScreenText(17, 56, 5), "above");
  EXPECT_EQ(CharAt(19, 55), ' ');
  EXPECT_EQ(PeekScreen(((19 - 1) * 80 + 80 - 1) * 2 + 1), 7 + 16 * 1) << "column 80 is outside";

  // Erasing twice changes nothing; a new show takes a new anchor.
  const auto screen = gConsole.ScreenBuffer;
  StatusBox(false);
  EXPECT_EQ(gConsole.ScreenBuffer, screen);
  ShowAt(15, 59);
  EXPECT_EQ(CharAt(14, 57), 218);
  EXPECT_EQ(CharAt(19, 80), 217);
  EXPECT_EQ(ScreenText(15, 59, 19), "Alert chirp is off.");
}

}  // namespace
}  // namespace wexa::test

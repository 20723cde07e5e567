/*
 * Runs the display option dialogs with scripted answers and checks the flags and colours they set,
 * the prompts they show and what they write to WEXA.CFG. Most checks draw a caller's screen first
 * and compare the buffer afterwards, so a dialog that fails to restore what it covered is caught.
 */
#include "options/display_options.h"

#include "options_fixture.h"

namespace wexa::test {
namespace {

using DisplayOptionsTest = OptionsTest;

// Must differ from the stored colours tried below, which include the negative value -3.
constexpr int kNoFile = -100;

TEST_F(DisplayOptionsTest, ColourModeTakesTheStoredBackgroundNeverBlack) {
  struct Case {
    const char* name;
    int stored;  // kNoFile: no file
    int background;
    // Positions of the bytes that differ in WEXA.CFG afterwards. Only a stored 0 is rewritten; 9
    // and -3 also give blue on screen, but the file keeps them.
    std::vector<int> written;
  };
  const Case cases[] = {
      {"stored black becomes blue, and is stored", 0, 1, {21}},
      {"a stored colour comes back", 3, 3, {}},
      {"without the file", kNoFile, 1, {}},
      {"a damaged colour is blue and kept in the file", 9, 1, {}},
      {"a negative colour too", -3, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain();
    if (c.stored != kNoFile) WriteConfig(15 - 8, c.stored);
    const Bytes before = c.stored != kNoFile ? ReadFile("WEXA.CFG") : Bytes{};
    // Starts from the monochrome values, so that the colours checked after the answer must come
    // from the switch itself.
    gColors.MonoMode = true;
    gColors.Background = 0;
    gColors.Bright = 7;
    gColors.Highlight = 15;
    DrawCaller();
    const auto screen = gConsole.ScreenBuffer;
    term.Type("Y");
    ASSERT_TRUE(RunScript([] { MonoColorOption(); }));
    EXPECT_NE(term.Waits().at(0).Row(18).find("Switch to color? (Y/N): "), std::string::npos);
    EXPECT_NE(term.Waits().at(0).Row(17).find("Monochrome/color option."), std::string::npos);
    EXPECT_FALSE(gColors.MonoMode);
    EXPECT_EQ(gColors.Bright, 11);
    EXPECT_EQ(gColors.Highlight, 14);
    EXPECT_EQ(gColors.Background, c.background);
    EXPECT_EQ(gConsole.ScreenBuffer, screen);
    if (c.stored != kNoFile) EXPECT_EQ(ChangedPositions(before, ReadFile("WEXA.CFG")), c.written);
    else EXPECT_FALSE(Exists("WEXA.CFG"));
  }
}

TEST_F(DisplayOptionsTest, MonochromeLeavesTheStoredColourAlone) {
  WriteConfig(15, 5);
  const Bytes before = ReadFile("WEXA.CFG");
  gColors.Background = 5;
  // The x is refused with the single tone counted below, and the dialog keeps waiting; the
  // lower-case y then counts as yes.
  term.Type("x").Type("y");
  ASSERT_TRUE(RunScript([] { MonoColorOption(); }));
  EXPECT_EQ(term.Tones().size(), 1u) << "only Y or N";
  EXPECT_TRUE(gColors.MonoMode);
  EXPECT_EQ(gColors.Background, 0);
  EXPECT_EQ(gColors.Bright, 7);
  EXPECT_EQ(gColors.Highlight, 15);
  // Background is now 0 in memory, but the stored 5 must survive so that a later switch to colour
  // can bring it back.
  EXPECT_EQ(ReadFile("WEXA.CFG"), before);
}

TEST_F(DisplayOptionsTest, YesNoDialogsAskForThePresentState) {
  struct Case {
    void (*dialog)();
    bool* flag;
    bool start;
    const char* question;
  };
  const Case cases[] = {
      {ChirpOption, &gColors.ChirpOn, true, "Switch chirp off? (Y/N): "},
      {ChirpOption, &gColors.ChirpOn, false, "Switch chirp on? (Y/N): "},
      {RoundingOption, &gFigures.ThreePlaceRounding, true, "Switch to flexible? (Y/N): "},
      {RoundingOption, &gFigures.ThreePlaceRounding, false, "Switch 3-place? (Y/N): "},
  };
  for (const Case& c : cases) {
    for (const char* answer : {"N", "Y"}) {
      SCOPED_TRACE(std::string(c.question) + answer);
      term = ScriptedTerminal();
      AttachTerminal(&term);
      *c.flag = c.start;
      DrawCaller();
      const auto screen = gConsole.ScreenBuffer;
      term.Type(answer);
      ASSERT_TRUE(RunScript(c.dialog));
      const Snapshot& asked = term.Waits().at(0);
      EXPECT_NE(asked.Row(17).find(c.question), std::string::npos) << asked.Row(17);
      EXPECT_EQ(asked.Text(15, 21, 1), "╔");
      EXPECT_EQ(asked.Text(18, 60, 1), "╝");
      // Y flips the flag and N leaves it: from true, Y gives true != true, which is false, and N
      // gives true != false, which is true.
      EXPECT_EQ(*c.flag, c.start != (answer[0] == 'Y'));
      EXPECT_EQ(gConsole.ScreenBuffer, screen);
    }
  }
}

}  // namespace
}  // namespace wexa::test

/*
 * Checks the console's text model, keyboard input, sound, timing and colour set-up against a
 * scripted terminal, which supplies keys and a clock and records tones and waits. The console
 * keeps its state in globals such as gConsole and gColors, so the fixture resets them before a
 * test starts, and a table loop that needs a clean start calls FreshStart again. Tests call the
 * console's free functions and then look at the screen bytes, the cursor, the globals or the
 * terminal's records. A test that attaches a terminal of its own puts term back at the end.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "console/console.h"
#include "console_fixture.h"

namespace wexa::test {
namespace {

using ConsoleModel = ConsoleTest;

TEST_F(ConsoleModel, PrintsIntoTheCellLayoutInCurrentColours) {
  Locate(2, 3);
  SetColor(14, 1);
  PrintText("AB");
  // A cell is two bytes, the character and then its attribute, in rows of 80. Row 2, column 3 is
  // therefore byte ((2 - 1) * 80 + (3 - 1)) * 2 = 164, and its attribute, foreground + 16 *
  // background, follows at 165.
  EXPECT_EQ(PeekScreen(164), 'A');
  EXPECT_EQ(PeekScreen(165), 14 + 16 * 1);
  EXPECT_EQ(CharAt(2, 4), 'B');
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 5);

  SetColor(kKeep, 4);  // the foreground stays
  PrintText("C");
  EXPECT_EQ(PeekScreen(169), 14 + 16 * 4);
  // Foreground 18 is colour 2 with blink, which the attribute holds as its top bit: 128 + 2 + 48 =
  // 178.
  SetColor(16 + 2, 3);  // foregrounds 16-31 blink
  PrintText("D");
  EXPECT_EQ(PeekScreen(171), 128 + 2 + 16 * 3);

  PokeScreen(0, 'Z');
  EXPECT_EQ(CharAt(1, 1), 'Z');
  // Four characters from column 3 leave the cursor at 7.
  EXPECT_EQ(CursorColumn(), 7);  // poking does not move the cursor
}

TEST_F(ConsoleModel, ClearScreenFillsWithSpacesInCurrentColoursAndHomesTheCursor) {
  Locate(10, 10);
  SetColor(7, 1);
  ClearScreen();
  // ASSERT stops at the first wrong cell, so a broken clear gives one failure and not one for each
  // cell.
  for (int k = 0; k < kScreenBytes; k += 2) {
    ASSERT_EQ(PeekScreen(k), ' ');
    ASSERT_EQ(PeekScreen(k + 1), 7 + 16);
  }
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ConsoleModel, TextWrapsAtColumn80AndStaysOnTheBottomRow) {
  Locate(3, 79);
  // "x" goes to column 79, "y" to column 80 and "z" to the start of row 4, which leaves the cursor
  // after it in column 2.
  PrintText("xyz");
  EXPECT_EQ(CharAt(3, 80), 'y');
  EXPECT_EQ(CharAt(4, 1), 'z');
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 2);

  PrintLine("!");
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 1);

  // On the bottom row the wrap goes back to column 1 of the same row. "p" still being at column 80
  // afterwards shows that the screen did not scroll.
  Locate(25, 80);
  PrintText("pq");
  EXPECT_EQ(CharAt(25, 80), 'p');
  EXPECT_EQ(CharAt(25, 1), 'q');
  EXPECT_EQ(CursorRow(), 25);
  // On the bottom row an empty line only takes the cursor back to column 1.
  PrintLine("");
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ConsoleModel, PositionsOutsideTheScreenStayInsideTheBuffer) {
  // Each coordinate is clamped on its own: row 0 becomes 1 and column 99 becomes 80, while the
  // third argument still hides the cursor.
  Locate(0, 99, 0);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_FALSE(gConsole.CursorVisible);
  Locate(40, -5);
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);
  // kKeep leaves row and column as they are, so only the visibility changes.
  Locate(kKeep, kKeep, 1);
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_TRUE(gConsole.CursorVisible);

  // Comparing the whole buffer finds a stray write anywhere in it, not just near the two ends.
  const auto before = gConsole.ScreenBuffer;
  PokeScreen(-1, 1);
  PokeScreen(kScreenBytes, 1);
  EXPECT_EQ(gConsole.ScreenBuffer, before);
  // Reads out of range also have fixed answers: 0 for a byte and a space for a character.
  EXPECT_EQ(PeekScreen(-1), 0);
  EXPECT_EQ(PeekScreen(kScreenBytes), 0);
  EXPECT_EQ(CharAt(26, 1), ' ');
  EXPECT_EQ(CharAt(1, 81), ' ');
}

TEST_F(ConsoleModel, GetKeyReturnsKindTextAndCode) {
  // One key and the KeyPress it must give. A non-zero caught means the key comes through the trap
  // and typed is not used; such a key has an empty text and only its code tells it apart.
  struct Case {
    std::string typed;
    int caught;
    KeyKind kind;
    std::string text;
    int code;
  };
  using enum KeyKind;
  const Case cases[] = {
      {"a", 0, Ordinary, "a", 97},
      {keys::Enter, 0, Ordinary, "\r", 13},
      {keys::CtrlBackspace, 0, Ordinary, "\x7f", 127},
      {keys::Up, 0, Extended, keys::Up, 72},
      {keys::CtrlHome, 0, Extended, keys::CtrlHome, 119},
      {"", kCaughtCtrlIns, Extended, "", 146},
      {"", kCaughtCtrlDel, Extended, "", 147},
  };
  // The whole table is scripted before the first GetKey, so the loop after it also checks that
  // each call takes one key and that the order holds.
  for (const Case& c : cases) {
    if (c.caught) {
      term.PressCaught(c.caught);
    } else {
      term.Press(c.typed);
    }
  }
  for (const Case& c : cases) {
    KeyPress key = GetKey();
    EXPECT_EQ(key.kind, c.kind) << c.code;
    EXPECT_EQ(key.text, c.text) << c.code;
    EXPECT_EQ(key.code, c.code);
  }
  // The trap may be armed only while GetKey waits, so it must be off again here.
  EXPECT_FALSE(gConsole.CatchArmed);
}

TEST_F(ConsoleModel, GetKeyNeverSeesKeysTypedBeforeIt) {
  // "xy" is there before GetKey is called, "a" comes while it waits, and "q" comes between the two
  // calls. GetKey must drop "xy" and "q" and return only "a" and "b".
  term.TypeAhead("xy").Type("a").TypeWhileBusy("q").Type("b");
  gConsole.TrappedKey = 0;
  EXPECT_EQ(GetKey().text, "a");
  Chirp();  // "q" arrives while the chirp sounds
  EXPECT_EQ(GetKey().text, "b");
  // Dropped keys count as used, so nothing of the script may remain.
  EXPECT_EQ(term.KeysLeft(), 0u);
}

TEST_F(ConsoleModel, AScriptedRunThatLeavesKeysOrChecksUnusedFails) {
  struct Case {
    const char* name;
    std::function<void(ScriptedTerminal&)> script;
  };
  const Case cases[] = {
      {"a key", [](ScriptedTerminal& t) { t.Type("ab"); }},
      {"a check", [](ScriptedTerminal& t) { t.Type("a").Then([] {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left part of its script unused; a new terminal drops that, so it cannot
    // count against this case.
    term = ScriptedTerminal();
    FreshStart();
    c.script(term);
    // GetKey takes one key, which leaves "b" or the check over. RunScript must report this as a
    // failure, and the macro turns that expected failure into a pass.
    EXPECT_NONFATAL_FAILURE(RunScript([] { GetKey(); }), "of its script unused");
  }
}

TEST_F(ConsoleModel, CaughtKeysAreCaughtOnlyWhileGetKeyWaits) {
  // Outside GetKey the combination reads as its plain extended key.
  term.TypeAheadKey(ScriptedTerminal::CaughtKey(kCaughtCtrlIns));
  // Chars is needed because the text starts with a zero byte, where a string literal would end.
  EXPECT_EQ(ReadKey(), Chars({0, 146}));
  EXPECT_EQ(gConsole.TrappedKey, 0);
  // Typed ahead of GetKey it is discarded like any other key.
  term.TypeAheadKey(ScriptedTerminal::CaughtKey(kCaughtCtrlDel)).Type("a");
  EXPECT_EQ(GetKey().text, "a");
  EXPECT_EQ(gConsole.TrappedKey, 0);
}

TEST_F(ConsoleModel, GetKeyShowsTheScreenBeforeWaiting) {
  Locate(5, 1, 0);
  PrintText("Press any key.");
  term.Type("x");
  GetKey();
  // Waits()[0] is read below, so the test must stop here if no wait was recorded.
  ASSERT_EQ(term.Waits().size(), 1u);
  EXPECT_EQ(term.Waits()[0].Trimmed(5), "Press any key.");
  // The prompt has 14 characters, so the cursor waits in column 15.
  EXPECT_EQ(term.Waits()[0].col, 15);
  EXPECT_FALSE(term.Waits()[0].cursorVisible);
}

TEST_F(ConsoleModel, StepsSeeTheWaitingScreenAndTheScriptEndingEndsTheRun) {
  std::string seen;
  term.Type("a").Then([&] { seen = term.Current().Trimmed(1); }).Type("b");
  int keys = 0;
  // The loop has no exit of its own. The first wait shows "0" and gets "a", the second shows "1"
  // for the check and gets "b", and at the third, showing "2", the script is used up and RunScript
  // returns false.
  EXPECT_FALSE(RunScript([&] {
    for (;;) {
      Locate(1, 1);
      PrintText(std::to_string(keys));
      GetKey();
      ++keys;
    }
  }));
  // The third GetKey does not return, so its key is not counted.
  EXPECT_EQ(keys, 2);
  // The trap must be disarmed even when GetKey is left in the middle of its wait.
  EXPECT_FALSE(gConsole.CatchArmed);
  EXPECT_EQ(seen, "1");
  EXPECT_EQ(term.Waits().size(), 3u);
  EXPECT_EQ(term.Waits().back().Trimmed(1), "2");
  EXPECT_TRUE(RunScript([] {}));
}

TEST_F(ConsoleModel, ChirpSoundsTheToneOrPausesSilently) {
  term.SetClock(100);
  Chirp();
  ASSERT_EQ(term.Tones().size(), 1u);
  EXPECT_NEAR(term.Tones()[0].hertz, 311.13, 0.01);
  // At 240 quarter notes a minute a quarter lasts 0.25 s, so a 48th note lasts 0.25 * 4 / 48 =
  // 1/48 s.
  EXPECT_NEAR(term.Tones()[0].seconds, 1.0 / 48, 1e-9);

  gColors.ChirpOn = false;
  const double start = term.Clock();
  Chirp();
  EXPECT_EQ(term.Tones().size(), 1u);
  // With the chirp off the call still takes time, about 0.15 s, but adds no tone.
  EXPECT_NEAR(term.Clock() - start, 0.15, 0.01);

  // ForcedChirp sounds although ChirpOn is still false.
  ForcedChirp();
  EXPECT_EQ(term.Tones().size(), 2u);
}

TEST_F(ConsoleModel, PlayToneReadsTempoLengthOctaveNotesAndRests) {
  struct Case {
    const char* tone;
    std::vector<std::pair<double, double>> notes;  // hertz, seconds
    double seconds;                                // total clock time
  };
  // The third row names no octave and sounds one octave above O3; neither it nor the second gives
  // a length, so both get a quarter note, 0.5 s at T120. In the fourth a dot adds half: 0.5 + 0.25
  // = 0.75 s. In the fifth P4 and N0 are rests of 1 s each, so one tone takes 3 s in all.
  const Case cases[] = {
      {"T240 L48 N40", {{311.127, 1.0 / 48}}, 1.0 / 48},
      {"T120 O3 A", {{440.0, 0.5}}, 0.5},
      {"T120 A", {{880.0, 0.5}}, 0.5},
      {"t120 o3 c8 e-4.", {{261.626, 0.25}, {311.127, 0.75}}, 1.0},
      {"T60 P4 N0 N46", {{440.0, 1.0}}, 3.0},
  };
  for (const Case& c : cases) {
    // A new terminal for each case starts with no tones and with its clock at 36000, the value
    // taken off below.
    ScriptedTerminal t;
    AttachTerminal(&t);
    PlayTone(c.tone);
    ASSERT_EQ(t.Tones().size(), c.notes.size()) << c.tone;
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_NEAR(t.Tones()[i].hertz, c.notes[i].first, 0.01) << c.tone;
      EXPECT_NEAR(t.Tones()[i].seconds, c.notes[i].second, 1e-6) << c.tone;
    }
    EXPECT_NEAR(t.Clock() - 36000, c.seconds, 0.01) << c.tone;
  }
  AttachTerminal(&term);
}

TEST_F(ConsoleModel, PauseWaitsItsTimeAndAcrossMidnight) {
  term.SetClock(36000);
  Pause(1.0f);
  EXPECT_NEAR(term.Clock(), 36001, 0.01);

  // The day counts as 86399.9 s: from 86399.7, 0.5 s end at 0.3 s past midnight.
  term.SetClock(86399.7);
  Pause(0.5f);
  EXPECT_GE(term.Clock(), 0.3 - 0.01);
  // The upper bound also rejects a pause that ended before midnight, when the clock would still
  // read 86399.7 or more.
  EXPECT_LT(term.Clock(), 0.32);

  term.SetClock(500);
  // A pause of zero must not sleep at all, hence the exact comparison.
  Pause(0);
  EXPECT_EQ(term.Clock(), 500);
}

// A host whose sleeps last longer than asked, as a loaded machine's do.
class OversleepingTerminal : public ScriptedTerminal {
 public:
  void Sleep(double seconds) override {
    // The throw ends the run and makes RunScript return false, so an endless wait shows up as a
    // failed check and not as a hanging test.
    if (++sleeps > 10) throw ScriptEnded{};  // a wait that never ends
    ScriptedTerminal::Sleep(seconds + 0.4);
  }
  int sleeps = 0;
};

TEST_F(ConsoleModel, AWaitThatOversleepsMidnightDoesNotWaitForTheTarget) {
  OversleepingTerminal late;
  AttachTerminal(&late);
  late.SetClock(86399.5);
  // The target is 86399.7, but the first sleep ends at 0.1 s past midnight.
  EXPECT_TRUE(RunScript([] { Pause(0.2f); }));
  // After midnight the clock reads far below the target, so a plain comparison would go on waiting
  // for almost a day. One sleep shows that the jump back was noticed.
  EXPECT_EQ(late.sleeps, 1);
  EXPECT_LT(late.Clock(), 1.0);
  AttachTerminal(&term);
}

TEST_F(ConsoleModel, HoldTimerKeepsItsMinimumDuration) {
  term.SetClock(1000);
  // Without a Start there is no deadline to wait for, so the clock must not move.
  HoldTimer(0.5f, HoldTimerMode::Finish);  // finish without a start
  EXPECT_EQ(term.Clock(), 1000);

  HoldTimer(0.5f, HoldTimerMode::Start);
  EXPECT_TRUE(gConsole.TimerArmed);
  EXPECT_FLOAT_EQ(gConsole.TimerDeadline, 1000.5f);
  term.SetClock(1000.2);  // the work took 0.2 s
  // Finish waits only for what is left of the 0.5 s, here 0.3 s.
  HoldTimer(0.5f, HoldTimerMode::Finish);
  EXPECT_NEAR(term.Clock(), 1000.5, 0.01);
  EXPECT_FALSE(gConsole.TimerArmed);
  EXPECT_EQ(gConsole.TimerDeadline, 0);

  HoldTimer(0.5f, HoldTimerMode::Start);
  term.SetClock(1002);  // the work outlasted the timer
  HoldTimer(0.5f, HoldTimerMode::Finish);
  EXPECT_EQ(term.Clock(), 1002);
  EXPECT_EQ(gConsole.TimerDeadline, 0);

  HoldTimer(0.5f, HoldTimerMode::Start);
  HoldTimer(0.5f, HoldTimerMode::Cancel);
  EXPECT_EQ(gConsole.TimerDeadline, 0);
  EXPECT_FALSE(gConsole.TimerArmed);
}

TEST_F(ConsoleModel, HoldTimerAcrossMidnight) {
  // A deadline past the end of the day: the start waits for midnight.
  term.SetClock(86399.0);
  // 86399.0 + 1.75 = 86400.75, which is 0.85 s into the next day of 86399.9 s. Start itself waits
  // for midnight, so that deadline and clock belong to the same day when Finish compares them.
  HoldTimer(1.75f, HoldTimerMode::Start);
  EXPECT_LT(term.Clock(), 0.01);
  EXPECT_NEAR(gConsole.TimerDeadline, 0.85f, 0.01f);
  HoldTimer(1.75f, HoldTimerMode::Finish);
  EXPECT_NEAR(term.Clock(), 0.85, 0.02);

  // A deadline just before midnight, finished after it: already passed.
  term.SetClock(86398.0);
  // This deadline, 86399.75, still falls within the day, so Start does not wait. At 0.25 s past
  // midnight Finish must see it as passed, although the clock reads less.
  HoldTimer(1.75f, HoldTimerMode::Start);
  term.SetClock(0.25);
  HoldTimer(1.75f, HoldTimerMode::Finish);
  EXPECT_EQ(term.Clock(), 0.25);
  EXPECT_EQ(gConsole.TimerDeadline, 0);
}

TEST_F(ConsoleModel, SetColorsFollowsTheBackground) {
  struct Case {
    int background, fieldText, fieldBackground, normalText;
  };
  const Case cases[] = {
      {0, 0, 7, 7},  {1, 14, 4, 7}, {2, 14, 4, 10}, {3, 14, 4, 10},
      {4, 14, 1, 7}, {5, 14, 1, 7}, {6, 14, 1, 7},  {7, 14, 4, 7},
  };
  for (const Case& c : cases) {
    gColors.Background = c.background;
    // The value -1 shows that SetColors writes all three fields, and the 99 in Highlight that it
    // leaves that one alone.
    gColors.FieldText = gColors.FieldBackground = gColors.NormalText = -1;
    gColors.Highlight = 99;
    SetColors();
    EXPECT_EQ(gColors.FieldText, c.fieldText) << c.background;
    EXPECT_EQ(gColors.FieldBackground, c.fieldBackground) << c.background;
    EXPECT_EQ(gColors.NormalText, c.normalText) << c.background;
    EXPECT_EQ(gColors.Highlight, 99);
  }
}

TEST_F(ConsoleModel, DisplaySetupByTheTerminalsColours) {
  struct Case {
    bool colours;
    bool mono;
    int bright, highlight, background, fieldText, fieldBackground;
  };
  const Case cases[] = {
      {true, false, 11, 14, 1, 14, 4},
      {false, true, 7, 15, 0, 0, 7},
  };
  for (const Case& c : cases) {
    FreshStart();
    // Background 3 is in neither row, so a DisplaySetup that did not set the background would
    // fail. The field colours expected are those SetColors gives for backgrounds 1 and 0.
    gColors.Background = 3;
    term.SetHasColors(c.colours);
    PokeScreen(0, 'A');
    DisplaySetup();
    EXPECT_EQ(gColors.HardwareMono, c.mono);
    EXPECT_EQ(gColors.MonoMode, c.mono);
    EXPECT_EQ(gColors.Bright, c.bright);
    EXPECT_EQ(gColors.Highlight, c.highlight);
    EXPECT_EQ(gColors.Background, c.background);
    EXPECT_EQ(gColors.SavedBackground, c.background);
    EXPECT_EQ(gColors.FieldText, c.fieldText);
    EXPECT_EQ(gColors.FieldBackground, c.fieldBackground);
    EXPECT_EQ(CharAt(1, 1), ' ');  // the probe's block is gone again
  }
}

TEST_F(ConsoleModel, DollarTextReadsTheShownAmount) {
  struct Case {
    const char* shown;
    const char* dollars;
  };
  const Case cases[] = {
      {"      100.00", "$100.00"},
      {"1,000,000.00", "$1,000,000.00"},
      {"        0.05", "$0.05"},
  };
  for (const Case& c : cases) {
    Locate(22, 35);
    PrintText(c.shown);
    // The picture is 12 characters long, so the field covers columns 35 to 46 and this digit lands
    // in column 47.
    PrintText("9");  // just past the field: not read
    Locate(22, 35);
    EXPECT_EQ(DollarText("########,.##"), c.dollars);
    EXPECT_EQ(CursorColumn(), 35);
  }
  // A field running off the right edge reads only what is on the screen.
  Locate(1, 76);
  PrintText("12.50");
  // The text filled columns 76 to 80 and the cursor wrapped to the next row, so it has to be put
  // back at the start of the field.
  Locate(1, 76);
  EXPECT_EQ(DollarText("########,.##"), "$12.50");
}

TEST_F(ConsoleModel, PrintUsingPrintsTheRenderedPictureAtTheCursor) {
  Locate(4, 10);
  // Each & takes the next string whole, so five characters are printed and the cursor moves from
  // column 10 to 15.
  PrintUsing("<& &>", {std::string("x"), std::string("y")});
  EXPECT_EQ(Screen().Text(4, 10, 5), "<x y>");
  EXPECT_EQ(CursorColumn(), 15);
}

// A plain TEST without the fixture, so nothing attaches a terminal and the state must be reset
// here. Each call has to come back with a usable default: no key, a time within the day, and the
// set-up of a colour display.
TEST(ConsoleWithoutTerminal, EveryProcedureReturns) {
  ResetConsoleState();  // no terminal attached
  const float now = ClockSeconds();
  EXPECT_GE(now, 0.0f);
  EXPECT_LT(now, 86400.0f);
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(GetKey().kind, KeyKind::None);
  Chirp();
  Pause(5);
  HoldTimer(5, HoldTimerMode::Start);
  HoldTimer(5, HoldTimerMode::Finish);
  Refresh();
  DisplaySetup();
  EXPECT_FALSE(gColors.HardwareMono);
  EXPECT_EQ(gColors.Bright, 11);
}

}  // namespace
}  // namespace wexa::test

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "calc/calc_fixture.h"
#include "support/deep_dir.h"
#include "support/recording_terminal.h"
#include "support/unprivileged.h"

namespace wexa::test {
namespace {

class ProgramTest : public CalcTest {
 protected:
  // One wait shows `notice` over the notice row of the first main screen, on
  // the defaults; no first run was announced; the saves failed and said so.
  void ExpectToldOnce(const std::string& notice) const {
    const Snapshot& first = ExpectStartNoticeOnce("cannot be read", notice);
    EXPECT_EQ(first.Text(5, 23, 4), "1940") << "the defaults";
    EXPECT_EQ(WaitAfter(first).Text(5, 23, 4), "1940");
    EXPECT_FALSE(gFlags.FirstRun);
    EXPECT_TRUE(gFigures.ThreePlaceRounding) << "the choice holds for the run";
    EXPECT_TRUE(FindScreen(term.Waits(), "The settings could not be saved in WEXA.CFG.  Press any key.", {.row = 24}));
    EXPECT_TRUE(FindScreen(term.Waits(), "The figures could not be saved in WEXA.CFG.  Press any key.", {.row = 13}));
  }
};

TEST_F(ProgramTest, CommandLineTextShowsTheNoticeBeforeTheProgramStarts) {
  WriteConfig(1940, 1990, 10000);
  term.Type("x");
  RunProgram({"/q", "now"});
  const Snapshot* notice = FindScreen(term.Waits(), "COMMAND", {.row = 8});
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(SameScreen(R"(







                                 COMMAND /q now

 WEXA accepts no command line options. Optional data and configuration cues
 are stored in file WEXA.CFG.  They are re-introduced each time you run this
 this program.  All configuration is to be carried out within the program.

 If missing, WEXA.CFG is re-created but whatever information it contained is
 forever lost.

                          Press any key to run WEXA.
)",
                         *notice));
  // Yellow on black but for the explanation and the prompt, in grey.
  EXPECT_TRUE(SameColours(R"(









 nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
 nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
 nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn

 nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
 nnnnnnnnnnnnn

                          nnnnnnnnnnnnnnnnnnnnnnnnnnn
)",
                          *notice, {{' ', 14}, {'n', 7}}));
  EXPECT_EQ(term.Tones().size(), 1u);

  const Snapshot& main = WaitAfter(*notice);
  EXPECT_FALSE(main.Shows("COMMAND"));
  EXPECT_EQ(main.Text(5, 23, 4), "1940");
}

TEST_F(ProgramTest, ALongCommandLineIsCutToTheScreenWidth) {
  term.Type("x");
  RunProgram({std::string(120, 'A')});
  const Snapshot* notice = FindScreen(term.Waits(), "COMMAND", {.row = 8});
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Row(8), "COMMAND " + std::string(72, 'A'));
}

struct QuitCase {
  const char* name;
  std::string answer;
  bool quits;
};

class QuitQuestionTest : public CalcTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitQuestionTest, UnchangedFiguresAskWhetherToQuit) {
  WriteConfig(1940, 1990, 10000);
  const auto before = ReadFile("WEXA.CFG");
  // P opens the printout, whose Esc brings the question back.
  term.Press(keys::Esc).Type("P").Press(keys::Esc).Press(GetParam().answer);
  const bool ended = RunProgram();
  EXPECT_EQ(ended, GetParam().quits);
  const Snapshot* question = FindScreen(term.Waits(), "Quit for sure?", {.row = 13});
  ASSERT_NE(question, nullptr);
  const Snapshot& choice = WaitAfter(*question);
  EXPECT_TRUE(choice.Shows("Current WEXA data in text format."));
  const Snapshot& again = WaitAfter(choice);
  for (const Snapshot* q_ : {question, &again}) {
    const Snapshot& q = *q_;
    EXPECT_EQ(q.Text(13, 30, 22), "Quit for sure? (Y/N): ");
    EXPECT_EQ(q.Fg(13, 30), 14);
    EXPECT_EQ(q.col, 52);
    EXPECT_TRUE(q.Shows("<T=Tables>    <O=Options>    <P=Printout>"));
  }
  if (!GetParam().quits) {
    const Snapshot& back = WaitAfter(again);
    EXPECT_TRUE(back.Shows("Key-in the BASE year 1749-1990"));
    EXPECT_FALSE(back.Shows("Quit for sure?"));
  }
  EXPECT_EQ(ReadFile("WEXA.CFG"), before);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitQuestionTest,
                         ::testing::Values(QuitCase{"Enter", keys::Enter, true}, QuitCase{"Y", "y", true},
                                           QuitCase{"N", "n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class SaveQuestionTest : public CalcTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SaveQuestionTest, ChangedFiguresAreWrittenOnlyOnYes) {
  WriteConfig(1940, 1990, 10000);
  term.Type("1900").Press(keys::Esc).Press(GetParam());
  EXPECT_TRUE(RunProgram());
  const Snapshot* question = FindScreen(term.Waits(), "SAVE", {.row = 13});
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Text(13, 26, 31), "SAVE CURRENT FIGURES? (Y/n):  Y");
  EXPECT_EQ(question->col, 56);  // on the final "Y"
  EXPECT_EQ(ReadFile("WEXA.CFG"),
            GetParam() == "n" ? ConfigFile(1940, 1990, 10000) : ConfigFile(1900, 1990, 10000));
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestionTest, ::testing::Values("y", "n", keys::Enter));

// An amount of zero must not reach the file, even when a redraw comes between clearing it and
// quitting. The last wait therefore shows the plain quit question instead of the save question,
// although 1900 was typed after the redraw, and the "y" only quits.
TEST_F(ProgramTest, AnAmountClearedBeforeARedrawIsNeverOfferedForSaving) {
  WriteConfig(1940, 1990, 10000);
  const auto before = ReadFile("WEXA.CFG");
  // $0.00 in the amount field, then a redraw request (as an option would make).
  term.Press(keys::Enter).Press(keys::Enter).Type("0");
  term.Then([] { gFlags.RedrawRequested = true; }).Type("$");
  term.Type("1900").Press(keys::Esc).Type("y");
  EXPECT_TRUE(RunProgram());
  EXPECT_TRUE(term.Waits().back().Shows("Quit for sure? (Y/N): "));
  EXPECT_EQ(ReadFile("WEXA.CFG"), before);
}

struct TablesCase {
  const char* name;
  std::string typed;  // before Esc
  std::string question;
  int column;
  std::string comparing;  // the tables' line of the figures they compare
  std::string answer;
};

class TablesAtQuitTest : public CalcTest, public ::testing::WithParamInterface<TablesCase> {};

// The quit questions' bottom row offers T: it opens the tables on the figures
// as they stand (a new BASE year too, which the fields leave the tables shut
// to until the amount is in), and their Esc brings the question back.
TEST_P(TablesAtQuitTest, TOpensTheTablesAndTheQuestionComesBack) {
  const TablesCase& c = GetParam();
  WriteConfig(1940, 1990, 10000);
  term.Type(c.typed).Press(keys::Esc).Type("t");
  term.Then([this, &c] {
    EXPECT_TRUE(term.Current().Shows("SELECT A CONFIGURATION."));
    EXPECT_TRUE(term.Current().Shows(c.comparing));
  });
  term.Press(keys::Esc).Type(c.answer);
  EXPECT_TRUE(RunProgram());
  const Snapshot* question = FindScreen(term.Waits(), c.question, {.row = 13});
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->Shows("<T=Tables>    <O=Options>    <P=Printout>"));
  const Snapshot& back = WaitAfter(WaitAfter(*question));
  EXPECT_EQ(back.Text(13, c.column, static_cast<int>(c.question.size())), c.question);
  EXPECT_EQ(back.Fg(13, c.column), 14);
  EXPECT_EQ(back.col, question->col);
  EXPECT_EQ(term.Tones().size(), 2u) << "the question's own chirp, each time it is asked";
  EXPECT_EQ(ReadFile("WEXA.CFG"), ConfigFile(1940, 1990, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    Questions, TablesAtQuitTest,
    ::testing::Values(TablesCase{"Quit", "", "Quit for sure? (Y/N): ", 30,
                                 "Currently comparing 1990 dollars against $100.00 in 1940.", "y"},
                      TablesCase{"Save", "1900", "SAVE CURRENT FIGURES? (Y/n):  Y", 26,
                                 "Currently comparing 1990 dollars against $100.00 in 1900.", "n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SaveCase {
  const char* name;
  bool colors;
  int backgroundSaved;
};

class QuitSaveBytesTest : public CalcTest, public ::testing::WithParamInterface<SaveCase> {};

// The file holds background 5; the run has 3 in memory by then.
TEST_P(QuitSaveBytesTest, OnlyTheFiguresAndInColourTheBackgroundChange) {
  term.SetHasColors(GetParam().colors);
  WriteConfig(1940, 1990, 10000, 15, 5);
  // The file starts with background 5. In colour the 3 set during the run is saved; in monochrome
  // the 0 in memory must not replace the 5, so a colour choice outlasts a monochrome run.
  std::vector<std::uint8_t> expected = ConfigFile(1900, 1950, 7, 15, GetParam().backgroundSaved);
  term.Type("1900").Type("1950");
  term.Then([] { gColors.Background = gColors.MonoMode ? 0 : 3; });
  // Amounts are kept in cents, so 7 stands for $0.07 and 10000 for $100.00. N declines another
  // round, and the last Enter takes the offered Y of the save question.
  term.Type("7").Press(keys::Enter).Type("N").Press(keys::Enter);
  EXPECT_TRUE(RunProgram());
  EXPECT_EQ(ReadFile("WEXA.CFG"), expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, QuitSaveBytesTest,
                         ::testing::Values(SaveCase{"Colour", true, 3}, SaveCase{"Monochrome", false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, QuitSaveRecreatesAVanishedFile) {
  WriteConfig(1940, 1990, 10000);
  term.Type("1900").Press(keys::Esc);
  // Runs while the save question waits, after the configuration was read and before Y is answered,
  // so the save finds no file to update and must write a complete one.
  term.Then([this] { std::filesystem::remove(File("WEXA.CFG")); });
  term.Type("Y");
  EXPECT_TRUE(RunProgram());
  EXPECT_EQ(ReadFile("WEXA.CFG"), ConfigFile(1900, 1990, 10000));
}

TEST_F(ProgramTest, AFailedSaveIsReportedAndTheQuestionComesBack) {
  WriteConfig(1940, 1990, 10000);
  term.Type("1900").Press(keys::Esc);
  term.Then([this] {
    std::filesystem::remove(File("WEXA.CFG"));
    std::filesystem::create_directory(File("WEXA.CFG"));  // no file can be written there
  });
  term.Type("Y").Type("x").Type("N");
  EXPECT_TRUE(RunProgram());
  const Snapshot* failed = FindScreen(term.Waits(), "The figures could not be saved in WEXA.CFG.  Press any key.", {.row = 13});
  ASSERT_NE(failed, nullptr);
  EXPECT_FALSE(failed->Shows("SAVE CURRENT FIGURES?"));
  EXPECT_TRUE(WaitAfter(*failed).Shows("SAVE CURRENT FIGURES? (Y/n):  Y"));
  EXPECT_TRUE(std::filesystem::is_directory(File("WEXA.CFG")));
}

// A file that is there but cannot be read: told once over the notice row of
// the first main screen, the run on the defaults, and the file never taken
// for a first run's nor replaced.
TEST_F(ProgramTest, AnUnreadableFileIsToldOnceAndNeverReplaced) {
  const Bytes file = ConfigFile(1900, 1980, 500);
  // A key for the notice; a new rounding (a redraw), its failed save and a
  // key; then the quit save, which fails too, and N.
  auto script = [this] {
    term.Type(" ").Type("O").Type("O").Type("F").Type("Y").Press(keys::Esc).Type(" ");
    term.Press(keys::Esc).Type("Y").Type(" ").Type("N");
  };
  {
    SCOPED_TRACE("no read permission");
    WriteFile("WEXA.CFG", file);
    ::chmod(File("WEXA.CFG").c_str(), 0);
    script();
    // Mode 0 does not stop root from reading, so the case means something only while the guard
    // holds. The block ends the guard's life before the file is compared.
    const Unprivileged guard(Path());
    ASSERT_TRUE(guard.Holds());
    EXPECT_TRUE(RunProgram());
  }
  ExpectToldOnce("WEXA.CFG cannot be read (Permission denied): defaults in use.  Press any key.");
  EXPECT_EQ(ReadFile("WEXA.CFG"), file);
  EXPECT_EQ(std::filesystem::status(File("WEXA.CFG")).permissions(), std::filesystem::perms::none);

  // ExpectToldOnce counts over all recorded waits, so the second case needs an empty terminal as
  // well as fresh state; the first notice would otherwise be counted again.
  FreshStart();
  term = ScriptedTerminal();
  AttachTerminal(&term);
  // Must live to the end of the test: the file is written and read back by its bare name, which
  // works from inside the deep directory where the full path is too long to open.
  const DeepDir deep;
  ASSERT_TRUE(deep.Entered());
  std::ofstream("WEXA.CFG", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                    static_cast<std::streamsize>(file.size()));
  {
    SCOPED_TRACE("a path too long");
    script();
    EXPECT_TRUE(RunProgram());
  }
  ExpectToldOnce("WEXA.CFG cannot be read (File name too long): defaults in use.  Press any key.");
  std::ifstream in("WEXA.CFG", std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), file);
}

// What WEXA cannot read under the name: a file it may only write, a
// directory, a link that leads nowhere, a named pipe. Each is told once at
// the start as an unreadable file is, with no first run, the run is on the
// defaults, and no save writes to it.
TEST_F(ProgramTest, WhatCannotBeReadUnderTheNameIsToldOnceAndNeverWritten) {
  // Header, colour, chirp off and 3-place rounding: what a save of the defaults would lose.
  const Bytes file = ConfigFile(1900, 1980, 500, 60);
  const struct {
    std::string what;
    std::function<void()> make;
    std::string reason;
  } cases[] = {
      {"a write-only file",
       [&] {
         WriteFile("WEXA.CFG", file);
         ::chmod(File("WEXA.CFG").c_str(), 0200);
       },
       "Permission denied"},
      {"a directory", [this] { std::filesystem::create_directory(File("WEXA.CFG")); }, "Is a directory"},
      {"a link to nowhere", [this] { std::filesystem::create_symlink("nowhere", File("WEXA.CFG")); },
       "Link to nowhere"},
      {"a named pipe", [this] { ::mkfifo(File("WEXA.CFG").c_str(), 0600); }, "Not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStart();
    term = ScriptedTerminal();
    AttachTerminal(&term);
    std::filesystem::remove_all(File("WEXA.CFG"));
    // A key for the notice; a new rounding (a redraw), its failed save and a
    // key; then the quit save, which fails too, and N.
    term.Type(" ").Type("O").Type("O").Type("F").Type("Y").Press(keys::Esc).Type(" ");
    term.Press(keys::Esc).Type("Y").Type(" ").Type("N");
    std::filesystem::file_type kind{};
    {
      // Made by the user who runs WEXA, whose own permissions stop it.
      const Unprivileged guard(Path());
      ASSERT_TRUE(guard.Holds());
      c.make();
      kind = std::filesystem::symlink_status(File("WEXA.CFG")).type();
      EXPECT_TRUE(RunProgram());
    }
    ExpectToldOnce("WEXA.CFG cannot be read (" + c.reason + "): defaults in use.  Press any key.");
    EXPECT_EQ(std::filesystem::symlink_status(File("WEXA.CFG")).type(), kind);
    if (kind == std::filesystem::file_type::regular) {
      EXPECT_EQ(ReadFile("WEXA.CFG"), file);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path()), {}), 1) << "nothing made beside it";
  }
}

// A file whose length does not hold the twelve stored indices is named once
// at the start with the way to re-create it; the run goes on with what it
// holds. 157 to 159 bytes still hold every field, and the editor keeps them.
TEST_F(ProgramTest, AFileOfAnotherLengthIsNamedOnceWithTheWayToReCreateIt) {
  const std::string notice = "WEXA.CFG is damaged: Extend/revise database re-creates it.  Press any key.";
  struct Case {
    std::size_t length;
    bool named;
  };
  for (const Case c : {Case{148, true}, Case{0, true}, Case{108, true}, Case{200, true}, Case{156, false},
                       Case{157, false}}) {
    SCOPED_TRACE(c.length);
    FreshStart();
    term = ScriptedTerminal();
    AttachTerminal(&term);
    Bytes file = ConfigFile(1900, 1980, 500);
    file.resize(c.length, 0);
    WriteFile("WEXA.CFG", file);
    term.Type(" ").Press(keys::Esc).Type("Y");
    EXPECT_TRUE(RunProgram());
    if (c.named) {
      ExpectStartNoticeOnce(notice, notice);
    } else {
      for (const Snapshot& s : term.Waits()) EXPECT_FALSE(s.Shows(notice));
    }
    if (c.length == 148) {
      EXPECT_EQ(FirstWait().Text(5, 23, 4), "1900") << "the figures it holds";
      EXPECT_EQ(gIndexDb.LastYear, 1999) << "the years the cut-off file holds";
    }
    EXPECT_FALSE(gFlags.FirstRun);
    EXPECT_EQ(ReadFile("WEXA.CFG"), file);
  }
}

TEST_F(ProgramTest, ClosingScreenShowsItsLinesWithRisingPauses) {
  RecordingTerminal rec;
  AttachTerminal(&rec);
  const double start = rec.Clock();
  ExitScreen();
  Refresh();
  ASSERT_EQ(rec.shown.size(), 5u);
  struct Step { int row; int fg; double at; };
  const Step steps[] = {{3, 15, 0.0}, {5, 14, 0.3}, {7, 11, 0.8}, {9, 11, 1.5}};
  for (int i = 0; i < 4; ++i) {
    const Snapshot& s = rec.shown[i];
    SCOPED_TRACE(steps[i].row);
    EXPECT_NEAR(s.time - start, steps[i].at, 0.02);
    const std::string line = s.Trimmed(steps[i].row);
    ASSERT_FALSE(line.empty());
    const auto first = line.find_first_not_of(' ');
    EXPECT_EQ(s.Fg(steps[i].row, int(first) + 1), steps[i].fg);
    EXPECT_EQ(s.Bg(steps[i].row, int(first) + 1), 1);
  }
  EXPECT_EQ(rec.shown[0].Trimmed(3), std::string(26, ' ') + "Thank you for using WEXA.");
  const Snapshot& last = rec.shown[4];
  EXPECT_NEAR(last.time - start, 3.0, 0.02);
  EXPECT_TRUE(SameScreen("", last));
  EXPECT_EQ(last.Attr(12, 40), 7);
  AttachTerminal(&term);
}

TEST_F(ProgramTest, AfterAMigrationTheFirstDrawingHoldsBothNoticeLines) {
  std::vector<std::uint8_t> legacy(80, 0);
  const std::string tag = "WEXA312";
  std::copy(tag.begin(), tag.end(), legacy.begin());
  legacy[16] = '1';
  legacy[17] = 'I';
  legacy[18] = 'L';
  legacy[19] = 'C';
  legacy[20] = 1;                             // background
  legacy[22] = 1900 % 256, legacy[23] = 1900 / 256;
  legacy[24] = 1990 % 256, legacy[25] = 1990 / 256;
  legacy[26] = 500 % 256, legacy[27] = 500 / 256;
  WriteFile("WEXA.DAT", legacy);
  RecordingTerminal rec;
  AttachTerminal(&rec);
  rec.Type("N");  // keep the old file
  rec.Type("x").Press(keys::Esc);  // past the first-run notice and the manual
  RunScript([] { RunWexa({}); });
  AttachTerminal(&term);

  const Snapshot* held = FindScreen(rec.shown, kTexts.RightsLine, {.last = true});
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->Shows("COMPARE:BASE")) << "over the main screen";
  EXPECT_TRUE(held->Shows(kTexts.NoticeLine));
  EXPECT_EQ(held->Text(5, 23, 4), "1900");
  EXPECT_EQ(held->Text(5, 29, 15), "$          5.00");
  const Snapshot& field = rec.Waits().back();
  EXPECT_GE(field.time - rec.Waits().front().time, 1.7) << "held for 1.75 s from the start of the migration";
  EXPECT_FALSE(field.Shows(kTexts.RightsLine));
  EXPECT_TRUE(field.Shows("EDITING KEYS"));
}

}  // namespace
}  // namespace wexa::test

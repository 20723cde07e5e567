/*
 * Runs MigrateLegacyData under a scripted terminal and checks what it leaves behind. Files and
 * keys are set up before the run; afterwards the tests look at the files, the global run state and
 * the screens recorded at the terminal's waits. LongLegacy and ShortLegacy pair the bytes of an
 * older WEXA.DAT with the complete WEXA.CFG they must become. The other cases cover a start
 * without older data, the deletion question, and places where WEXA.CFG cannot be written.
 */
#include <sys/stat.h>

#include "calc/migration.h"
#include "persist/files_fixture.h"
#include "support/config_image.h"
#include "support/unprivileged.h"

namespace wexa::test {
namespace {

// The older file's indices of 1991-2001 follow the 1990 index every new file has.
std::vector<std::int32_t> IndicesAfter1990(const std::vector<std::int32_t>& appended) {
  // 4000 takes the 1990 slot and the eleven values from either builder bring the total to twelve.
  // The older file's own 1990 value, 9999 in both builders, must not appear.
  std::vector<std::int32_t> indices = {4000};
  indices.insert(indices.end(), appended.begin(), appended.end());
  return indices;
}

class MigrateTest : public FilesTest {
 protected:
  void Migrate() { RunScript([] { MigrateLegacyData(); }); }
  std::string Dir() const { return gPaths.CurrentDirectory; }
};

TEST_F(MigrateTest, FirstStartWithoutOlderDataWritesTheDefaultFile) {
  Migrate();
  const Bytes file = ReadFile("WEXA.CFG");
  ASSERT_EQ(file.size(), 156u);
  EXPECT_EQ(file, ConfigFile());
  EXPECT_TRUE(gFlags.FirstRun);
  EXPECT_EQ(gPrinter.PrinterPort, 1);
  EXPECT_EQ(gPrinter.Emulation, PrinterEmulation::Epson);
  EXPECT_EQ(gPrinter.Quality, PrintQuality::Best);
  EXPECT_FALSE(gConsole.TimerArmed);
  EXPECT_TRUE(term.Waits().empty()) << "no question without remnants";
}

struct LegacyCase {
  const char* name;
  Bytes legacy;
  Bytes expected;
};

// The layout is 16 bytes of tag, 4 of printer and colour letters, three 16-bit numbers, then
// 32-bit cents, the 1990 index and eleven later ones: 78 bytes, and two closing bytes make 80.
LegacyCase LongLegacy() {
  Bytes legacy;
  Append(legacy, "WEXA312 abcdefgh");  // 16-byte tag
  Append(legacy, "1ILC");
  Append16(legacy, 3);
  Append16(legacy, 1950);
  Append16(legacy, 1985);
  Append32(legacy, 12345);
  Append32(legacy, 9999);  // the old 1990 index is not carried over
  // 70000 does not fit in 16 bits, so a reader that took only half of each index would fail here.
  const std::vector<std::int32_t> appended = {4100, 4250, 0, 0, 0, 0, 0, 0, 0, 0, 70000};
  for (auto v : appended) Append32(legacy, v);
  legacy.push_back(0xAB);
  legacy.push_back(0xCD);

  // Port and options stay at their defaults, so 1, L and C in the older file must map to those
  // same values.
  const ConfigFields expected{.tag = kBuildVersionTag + " abcdefgh", .emulation = 'I', .background = 3, .baseYear = 1950,
                              .compareYear = 1985, .cents = 12345, .indices = IndicesAfter1990(appended)};
  return {"80 bytes", legacy, ConfigFile(expected)};
}

// The fields come in the same order as in the long layout, but indices take 16 bits and nothing
// follows them: 16 + 4 + 6 + 4 + 2 + 22 = 54 bytes.
LegacyCase ShortLegacy() {
  Bytes legacy;
  Append(legacy, "OLD");
  AppendZeros(legacy, 13);
  Append(legacy, "2EDM");  // draft, monochrome
  Append16(legacy, 0);
  Append16(legacy, 1800);
  Append16(legacy, 30000);  // taken unchanged
  Append32(legacy, 1);
  Append16(legacy, 9999);
  // -2 is stored in 16 bits and expected back as -2, so widening an index must keep its sign.
  const std::vector<std::int32_t> appended = {4100, 4250, -2, 0, 0, 0, 0, 0, 0, 0, 0};
  for (auto v : appended) Append16(legacy, v);

  const ConfigFields expected{.port = '2', .options = 6, .background = 0, .baseYear = 1800, .compareYear = 30000,
                              .cents = 1, .indices = IndicesAfter1990(appended)};
  return {"54 bytes", legacy, ConfigFile(expected)};
}

TEST_F(MigrateTest, OlderDataIsCarriedOverAndKeptOnNo) {
  for (const auto& c : {LongLegacy(), ShortLegacy()}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.legacy.size() == 80 || c.legacy.size() == 54);
    // The first pass leaves a WEXA.CFG behind; the second layout must start without one.
    std::filesystem::remove(File("WEXA.CFG"));
    FreshStart();
    WriteFile("WEXA.DAT", c.legacy);
    const double start = term.Clock();
    term.Type("N");
    Migrate();

    EXPECT_EQ(ReadFile("WEXA.CFG"), c.expected);
    EXPECT_TRUE(gFlags.FirstRun);
    EXPECT_TRUE(gConsole.TimerArmed);
    EXPECT_NEAR(gConsole.TimerDeadline, start + 1.75, 0.01);
    ASSERT_FALSE(term.Waits().empty());
    const Snapshot& asked = term.Waits().back();
    EXPECT_NE(asked.Row(10).find("Remnants of an older version of WEXA have been detected."), std::string::npos);
    EXPECT_NE(asked.Trimmed(12).find("Configuration data has just been copied from old WEXA.DAT to new WEXA.CFG."),
              std::string::npos);
    EXPECT_TRUE(Exists("WEXA.DAT"));
  }
  // The globals still hold the last case, ShortLegacy, whose letters were 2, E and D.
  EXPECT_EQ(gPrinter.PrinterPort, 2);
  EXPECT_EQ(gPrinter.Emulation, PrinterEmulation::Epson);
  EXPECT_EQ(gPrinter.Quality, PrintQuality::Draft);
}

// The question as it fits on the row: full paths, or the names alone when
// the current directory makes it too long.
std::string Question(const std::vector<std::string>& names) {
  // The directory is put before each name, so with two names its length counts twice: WEXA.DAT and
  // ZAREZIZ.EXE alone give 45 characters, and a directory over 17 characters passes the limit of
  // 79.
  auto build = [&](const std::string& dir) {
    std::string q = "Is it OK to delete ";
    for (std::size_t i = 0; i < names.size(); ++i) q += (i ? " and " : "") + dir + names[i];
    return q + "? ";
  };
  const std::string full = build(gPaths.CurrentDirectory);
  return full.size() <= 79 ? full : build("");
}

TEST_F(MigrateTest, RemnantsQuestionNamesAtMostTwoFilesAndDeletesThemOnYes) {
  struct Case {
    std::vector<std::string> present;
    std::vector<std::string> named;
    char answer;
  };
  const std::vector<Case> cases = {
      {{"WEXA.DAT", "ZAREZIZ.EXE"}, {"WEXA.DAT", "ZAREZIZ.EXE"}, 'Y'},
      {{"WEXA.DAT", "W312DOC.EXE"}, {"WEXA.DAT", "W312DOC.EXE"}, 'y'},
      {{"WEXA.DAT", "ZAREZIZ.EXE", "W312DOC.EXE"}, {"WEXA.DAT", "ZAREZIZ.EXE"}, 'Y'},
      {{"ZAREZIZ.EXE", "W312DOC.EXE"}, {"ZAREZIZ.EXE"}, 'Y'},
      {{"W312DOC.EXE"}, {"W312DOC.EXE"}, 'N'},
      {{"WEXA.DAT"}, {"WEXA.DAT"}, 'Y'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named.front() + " " + c.answer);
    for (const char* name : {"WEXA.CFG", "WEXA.DAT", "ZAREZIZ.EXE", "W312DOC.EXE"}) {
      std::filesystem::remove(File(name));
    }
    // 60 bytes matches neither the 80 nor the 54 of the layouts above.
    for (const auto& name : c.present) WriteFile(name, Bytes(60, 'x'));  // an unusable WEXA.DAT
    // A new terminal for each case keeps waits and unread keys of earlier cases out of the checks
    // below.
    ScriptedTerminal fresh;
    AttachTerminal(&fresh);
    fresh.Type("Q").Type(std::string(1, c.answer));  // Q is refused: only Y or N answer
    RunScript([] { MigrateLegacyData(); });

    EXPECT_EQ(ReadFile("WEXA.CFG"), ConfigFile()) << "the defaults, as without older data";
    ASSERT_FALSE(fresh.Waits().empty());
    const Snapshot& asked = fresh.Waits().front();
    EXPECT_NE(asked.Row(10).find("Remnants of an older version of WEXA have been detected."), std::string::npos);
    EXPECT_EQ(asked.Trimmed(12), "") << "nothing was copied";
    const std::string question = Question(c.named);
    // Centres the question, its trailing space included: 45 characters give 40 - 22 = column 18.
    const int column = -1 + 41 - static_cast<int>(question.size()) / 2;
    EXPECT_EQ(asked.Text(14, column, static_cast<int>(question.size())), question);
    EXPECT_EQ(asked.Fg(14, column), 15);
    // Had Q ended the question, the real answer would still be queued.
    EXPECT_EQ(fresh.KeysLeft(), 0u);
    for (const auto& name : c.present) {
      const bool named = std::find(c.named.begin(), c.named.end(), name) != c.named.end();
      // A file that is present but not named, such as W312DOC.EXE in the third case, must survive
      // a yes.
      EXPECT_EQ(Exists(name), !(named && (c.answer == 'Y' || c.answer == 'y'))) << name;
    }
  }
  // The last case's terminal is gone once the loop ends, so the fixture's own is attached again.
  AttachTerminal(&term);
}

TEST_F(MigrateTest, OlderDataThatCannotBeCarriedOverIsNeitherLostNorAnnounced) {
  // A directory holding the name makes every write of the file fail, even for root.
  std::filesystem::create_directory(File("WEXA.CFG"));
  WriteFile("WEXA.DAT", LongLegacy().legacy);
  Migrate();
  EXPECT_TRUE(std::filesystem::is_directory(File("WEXA.CFG")));
  EXPECT_FALSE(gFlags.FirstRun) << "no notice announces a file that was not made";
  EXPECT_FALSE(gConsole.TimerArmed);
  EXPECT_TRUE(term.Waits().empty()) << "WEXA.DAT is not offered for deletion";
  EXPECT_EQ(ReadFile("WEXA.DAT"), LongLegacy().legacy);
}

TEST_F(MigrateTest, ReadOnlyDirectoryLeavesTheRunOnDefaults) {
  // Root could write despite mode 0555, so the guard has to stay in scope until the SaveFigures
  // check.
  const Unprivileged guard(Path());
  ASSERT_TRUE(guard.Holds());
  ::chmod(Path().c_str(), 0555);
  Migrate();
  EXPECT_FALSE(Exists("WEXA.CFG"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path()), {}), 0) << "no stray file";
  EXPECT_FALSE(gFlags.FirstRun);
  EXPECT_EQ(gPrinter.PrinterPort, 1);
  EXPECT_EQ(gPrinter.Quality, PrintQuality::Best);
  EXPECT_FALSE(SaveFigures());
}

}  // namespace
}  // namespace wexa::test

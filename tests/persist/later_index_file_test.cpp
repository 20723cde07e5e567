// WEXA.IDX on the disk: what holds the name and what each thing gives, the
// table loaded with it beside WEXA.CFG, and the file written whole.
#include "persist/later_index_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "persist/files_fixture.h"
#include "support/config_image.h"
#include "support/scoped_umask.h"
#include "support/unprivileged.h"

namespace wexa::test {
namespace {

namespace fs = std::filesystem;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

using LaterIndexFileTest = FilesTest;

TEST_F(LaterIndexFileTest, WhatHoldsTheNameGivesYearsOrAFault) {
  struct Case {
    const char* name;
    // Run inside the loop after the clean-up rather than while the table is built, so a case's
    // files can't get in the way of another's.
    std::function<void()> make;
    std::size_t years;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"no file", [] {}, 0, ""},
      {"a sound file", [this] { WriteFile("WEXA.IDX", Text("2002 179.9\n2003 184.0\n")); }, 2,
       ""},
      {"a link to a sound file",
       [this] {
         // The link's target is relative and resolves from the directory that holds the link,
         // whatever the working directory of the process.
         WriteFile("mine.idx", Text("2002 179.9\n"));
         fs::create_symlink("mine.idx", File("WEXA.IDX"));
       },
       1, ""},
      {"a bad line", [this] { WriteFile("WEXA.IDX", Text("2002 179.9\n2002 180\n")); }, 0,
       "WEXA.IDX line 2: 2002 is there twice"},
      {"a directory", [this] { fs::create_directory(File("WEXA.IDX")); }, 0,
       "WEXA.IDX is a directory"},
      {"a link to a directory",
       [this] {
         fs::create_directory(File("sub"));
         fs::create_symlink("sub", File("WEXA.IDX"));
       },
       0, "WEXA.IDX links to no regular file"},
      {"a link to nothing", [this] { fs::create_symlink("gone", File("WEXA.IDX")); }, 0,
       "WEXA.IDX links to no regular file"},
      {"a named pipe nobody writes", [this] { ::mkfifo(File("WEXA.IDX").c_str(), 0644); }, 0,
       "WEXA.IDX is not a regular file"},
      {"64 KB exactly",
       [this] {
         // Line feeds fill the text up to the limit, so the case also shows that empty lines count
         // neither as years nor as faults.
         std::string text = "2002 179.9\n";
         text.resize(kLaterIndexFileLimit, '\n');
         WriteFile("WEXA.IDX", Text(text));
       },
       1, ""},
      {"one byte more",
       [this] { WriteFile("WEXA.IDX", Bytes(kLaterIndexFileLimit + 1, '\n')); }, 0,
       "WEXA.IDX is over 64 KB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all takes a link away without touching its target, and a name that isn't there is no
    // error.
    for (const char* left : {"WEXA.IDX", "mine.idx", "sub"}) fs::remove_all(File(left));
    c.make();
    // A stale fault is planted first, so the cases without a fault show that a reading clears the
    // old one.
    gLaterIndexFile.Fault = "from before";
    // For the named pipe, a reading that waited for a writer would hang here.
    const LaterIndices read = ReadLaterIndexFile();
    EXPECT_EQ(read.Tenths.size(), c.years);
    EXPECT_EQ(read.Fault, c.fault);
    EXPECT_EQ(gLaterIndexFile.Fault, c.fault);
  }
}

TEST_F(LaterIndexFileTest, AFileThatCannotBeReadIsNamedWithItsReason) {
  WriteFile("WEXA.IDX", Text("2002 179.9\n"));
  fs::permissions(File("WEXA.IDX"), fs::perms::none);
  // Root reads files whatever their permission bits, so the refusal only shows up without that
  // privilege.
  const Unprivileged guard(Path());
  ASSERT_TRUE(guard.Holds());
  const LaterIndices read = ReadLaterIndexFile();
  EXPECT_TRUE(read.Tenths.empty());
  EXPECT_EQ(read.Fault, "WEXA.IDX cannot be read (Permission denied)");
}

TEST_F(LaterIndexFileTest, TheTableRunsToTheFilesLastYearBesideWexaCfg) {
  WriteFile("WEXA.IDX", Text("2002 179.9\n2025 321.943\n"));
  for (const bool withConfig : {false, true}) {
    SCOPED_TRACE(withConfig ? "with WEXA.CFG" : "without WEXA.CFG");
    if (withConfig) WriteFile("WEXA.CFG", ConfigFile({.indices = {3913, 4078}}));
    ReloadIndexTable();
    EXPECT_EQ(gIndexDb.LastYear, 2025);
    EXPECT_EQ(gIndexDb.LastDataYear, 2025);
    // The file's 321.943 comes out as 963.9 in tenths, not as 321.9: the reading converts figures
    // to the table's own scale.
    EXPECT_EQ(IndexTenths(2025), 9639);
    // The table reaches 2025, but the years the file skips stay without data, so LastYear alone
    // doesn't tell whether a year can be used.
    EXPECT_FALSE(HasData(2003));
    EXPECT_EQ(IndexTenths(1991), withConfig ? 4078 : 0);
  }
  // Back to the start-up state, so that 2025 can only come from ReadConfiguration and not from the
  // reloads above.
  ResetLayers<Layer::Persist>();
  BuildFilePaths();
  ASSERT_TRUE(ReadConfiguration());
  EXPECT_EQ(gIndexDb.LastDataYear, 2025) << "the first reading takes them too";

  // A bad file costs its years, not those of WEXA.CFG.
  WriteFile("WEXA.IDX", Text("2002 179.9\n2026 x\n"));
  // The sound first line is dropped along with the bad second one: 2002 goes too, and the table
  // ends at 2001 again, with the data of WEXA.CFG up to 1991.
  ReloadIndexTable();
  EXPECT_EQ(gIndexDb.LastYear, 2001);
  EXPECT_EQ(gIndexDb.LastDataYear, 1991);
  EXPECT_EQ(gLaterIndexFile.Fault, "WEXA.IDX line 2: not a year and an index");
}

TEST_F(LaterIndexFileTest, WritingReplacesTheFileWholeWithWexaCfgsPermissions) {
  // Fixes the bits of a new file whatever the caller's umask: 0666 without 022 is 0644.
  const ScopedUmask mask(022);
  const Bytes text = Text("2002 179.9\n");
  // Without WEXA.CFG a new file takes the umask's bits.
  ASSERT_TRUE(WriteLaterIndexFile(text));
  EXPECT_EQ(ReadFile("WEXA.IDX"), text);
  EXPECT_EQ(fs::status(File("WEXA.IDX")).permissions(), fs::perms(0644));

  WriteFile("WEXA.CFG", ConfigFile());
  fs::permissions(File("WEXA.CFG"), fs::perms(0600));
  // Differs from both 0644 and 0600, so the 0600 expected below can't be left over from the old
  // file.
  fs::permissions(File("WEXA.IDX"), fs::perms(0666));
  const Bytes longer = Text("2002 179.9\n2003 184.0\n");
  ASSERT_TRUE(WriteLaterIndexFile(longer));
  EXPECT_EQ(ReadFile("WEXA.IDX"), longer);
  EXPECT_EQ(fs::status(File("WEXA.IDX")).permissions(), fs::perms(0600)) << "as WEXA.CFG's";
  for (const auto& entry : fs::directory_iterator(Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "WEXA.CFG" || name == "WEXA.IDX") << name << " left behind";
  }
}

TEST_F(LaterIndexFileTest, WritingNeverGoesThroughALinkOrIntoAReadOnlyDirectory) {
  const Bytes text = Text("2002 179.9\n");
  WriteFile("theirs", Text("their own\n"));
  fs::create_symlink("theirs", File("WEXA.IDX"));
  EXPECT_TRUE(LaterIndexFileThere());
  EXPECT_FALSE(WriteLaterIndexFile(text));
  EXPECT_EQ(ReadFile("theirs"), Text("their own\n"));
  // symlink_status looks at the link itself; status would follow it and report the target.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(File("WEXA.IDX"))));

  fs::remove(File("WEXA.IDX"));
  EXPECT_FALSE(LaterIndexFileThere());
  // Without write permission on the directory no new name can be made in it.
  fs::permissions(Path(), fs::perms(0555));
  {
    const Unprivileged guard(Path());
    ASSERT_TRUE(guard.Holds());
    EXPECT_FALSE(WriteLaterIndexFile(text));
  }
  EXPECT_FALSE(Exists("WEXA.IDX"));
}

}  // namespace
}  // namespace wexa::test

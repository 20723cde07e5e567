// The real program with a WEXA.CFG it must not write: a link planted under
// the name is read through, a file it cannot read is not, and a change of
// the options is told as unsaved.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/config_image.h"
#include "wexa_session.h"

namespace wexa::e2e {
namespace {

class ConfigFileEndToEnd : public WexaEndToEnd {
 protected:
  // From the main screen: the chirp switched off in the second menu, its
  // save told as failed, and the first menu back.
  void SwitchChirpOffUnsaved() {
    Key("o", "OPTIONS MENU");
    Key("o", "Alert chirp off/on.");
    Key("a", "Switch chirp off? (Y/N):");
    Key("y", "Alert chirp is off.");
    Key("Escape", "The settings could not be saved in WEXA.CFG.  Press any key.");
    Key("Space", "Customize table header.");
  }
};

TEST_F(ConfigFileEndToEnd, ALinkNamedWexaCfgIsReadButNeverWrittenThrough) {
  fs::create_directory(dir_ / "victim");
  const auto notes = test::ConfigFileBytes(1900, 1990, 10000);
  WriteBytes(dir_ / "victim" / "notes.txt", notes);
  fs::create_symlink("victim/notes.txt", dir_ / "WEXA.CFG");
  auto& s = Launch(ShellQuote(WEXA_BINARY) + "; echo $? > rc");
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  EXPECT_NE(Row(5).find("1900"), std::string::npos) << "read through the link";

  SwitchChirpOffUnsaved();
  Key("o", "Alert chirp is off.");  // held for the run
  Key("Escape");
  LeaveMenu();
  Quit();
  ExpectExit();
  EXPECT_EQ(Bytes("victim/notes.txt"), notes);
  EXPECT_TRUE(fs::is_symlink(dir_ / "WEXA.CFG"));
}

// A WEXA.CFG its user may write but not read: told at the start, and an
// option changed then is told as unsaved instead of the defaults' option
// byte going into the file. Root reads any file, so the program then runs as
// the unprivileged user who owns the directory and the file.
TEST_F(ConfigFileEndToEnd, AWriteOnlyFileIsToldAtTheStartAndNeverWritten) {
  // Header, colour, chirp off and 3-place rounding: all of it lost to a save of the defaults.
  const auto stored = test::ConfigFileBytes(1900, 1990, 10000, 60);
  WriteConfig(stored);
  fs::permissions(dir_ / "WEXA.CFG", fs::perms::owner_write);
  std::string as;
  if (::geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown((dir_ / "WEXA.CFG").c_str(), kNobody, kNobody), 0);
    as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  auto& s = Launch(as + ShellQuote(WEXA_BINARY) + "; echo $? > rc");
  ASSERT_TRUE(s.WaitFor("WEXA.CFG cannot be read (Permission denied): defaults in use.  Press any key."))
      << s.ScreenText();
  EXPECT_NE(Row(5).find("1940"), std::string::npos) << "the defaults";
  Key("Space", kBasePrompt);
  SwitchChirpOffUnsaved();
  LeaveMenu();
  Key("Escape", "SAVE CURRENT FIGURES? (Y/n):  Y");
  Key("y", "The figures could not be saved in WEXA.CFG.  Press any key.");
  Key("Space", "SAVE CURRENT FIGURES? (Y/n):  Y");
  Key("n");
  ExpectExit();
  fs::permissions(dir_ / "WEXA.CFG", fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(Bytes("WEXA.CFG"), stored);
}

}  // namespace
}  // namespace wexa::e2e

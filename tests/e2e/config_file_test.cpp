// The real program with a WEXA.CFG it must not write: a link planted under
// the name is read through, and a change of the options is told as unsaved.
#include <gtest/gtest.h>

#include <string>

#include "support/config_image.h"
#include "wexa_session.h"

namespace wexa::e2e {
namespace {

using ConfigFileEndToEnd = WexaEndToEnd;

TEST_F(ConfigFileEndToEnd, ALinkNamedWexaCfgIsReadButNeverWrittenThrough) {
  fs::create_directory(dir_ / "victim");
  const auto notes = test::ConfigFileBytes(1900, 1990, 10000);
  WriteBytes(dir_ / "victim" / "notes.txt", notes);
  fs::create_symlink("victim/notes.txt", dir_ / "WEXA.CFG");
  auto& s = Launch(ShellQuote(WEXA_BINARY) + "; echo $? > rc");
  ASSERT_TRUE(AtPrompt()) << s.ScreenText();
  EXPECT_NE(Row(5).find("1900"), std::string::npos) << "read through the link";

  Key("o", "OPTIONS MENU");
  Key("o", "Alert chirp off/on.");
  Key("a", "Switch chirp off? (Y/N):");
  Key("y", "Alert chirp is off.");
  Key("Escape", "The settings could not be saved in WEXA.CFG.  Press any key.");
  Key("Space", "Customize table header.");
  Key("o", "Alert chirp is off.");  // held for the run
  Key("Escape");
  LeaveMenu();
  Quit();
  ExpectExit();
  EXPECT_EQ(Bytes("victim/notes.txt"), notes);
  EXPECT_TRUE(fs::is_symlink(dir_ / "WEXA.CFG"));
}

}  // namespace
}  // namespace wexa::e2e

#include "options/dos_shell.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "console/console.h"
#include "console/screen_stack.h"
#include "options/shell_process.h"

namespace wexa {

namespace {

// On the interpreter's screen, below its message.
void Complain(std::string_view message) {
  SetColor(kPlainColors);
  Locate(4, 1, 1);
  PrintText(message);
  GetKey();
}

}  // namespace

void DosShell() {
  std::error_code ec;
  const std::filesystem::path saved = std::filesystem::current_path(ec);
  ScreenStack(ScreenCommand::Save);
  SetColor(kPlainColors);
  ClearScreen();
  PrintLine("");
  PrintLine("Key-in EXIT to return to WEXA.");
  PrintLine("");
  ForcedChirp();
  Pause(0.1f);
  const bool ran = gConsole.Host != nullptr && gConsole.Host->RunOutside([] { return RunUserShell() ? 1 : 0; }) == 1;
  // The shell is a process of its own; the directory is put back all the same.
  std::error_code back = ec;
  if (!back) std::filesystem::current_path(saved, back);
  if (!ran) {
    Complain("Unable to start the command interpreter.  Press any key.");
  } else if (back) {
    Complain("Unable to return to the directory of before.  Press any key.");
  }
  ScreenStack(ScreenCommand::Restore);
  SetColor(gColors.Bright, gColors.Background);
}

}  // namespace wexa

#pragma once
// The real program in a scratch directory of its own: the files it reads and
// leaves there, and the keys sent to it one at a time with the screen's answer
// awaited before the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tmux.h"

namespace wexa::e2e {

namespace fs = std::filesystem;

constexpr const char* kBasePrompt = "Key-in the BASE year 1749-1990";

std::vector<std::uint8_t> ReadBytes(const fs::path& path);
std::string ReadText(const fs::path& path);
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes);

// The built-in manual as the program carries it: its screen pages (23 lines
// each) and its printed pages (one for each page end).
int ManualScreenPages();
int ManualPrintedPages();
// The viewer's page indicator for a page: "Pg 1 of 34".
std::string ManualPage(int page);

// A fresh directory under the temporary one, removed at the end.
struct ScratchDir {
  explicit ScratchDir(const std::string& name);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  fs::path path;
};

// `run` between two records of the terminal's modes (stty.before,
// stty.after), its exit status in rc.
std::string WithTerminalRecords(const std::string& run);

// Each test has its own scratch directory dir_ and at most one session.
class WexaEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Ends the session and starts over in an empty directory.
  void Fresh();

  // WEXA.CFG as an earlier run left it: the figures 1940, 1990, $100.00 by
  // default, Epson, best quality, header and form feed.
  void WriteConfig(const std::vector<std::uint8_t>& bytes) const;
  void WriteConfig() const;

  // Starts `command` (a shell command line) in the scratch directory.
  TmuxSession& Launch(const std::string& command, SessionOptions options = {});
  // The screen shows `prompt` and has settled.
  bool AtPrompt(const std::string& prompt = kBasePrompt);

  // One key, then the screen's answer before the next: a question chirps
  // after it shows, and a key sent meanwhile would be dropped. The answer is
  // `shows`, or without it any change of the screen or the cursor.
  void Key(const std::string& name, const std::string& shows = "");
  // Row 1-25 of the screen.
  std::string Row(int row);

  // Esc in an options menu, and the screen once the menu's title has gone
  // from the `titleRows` rows from row 12 (a save holds it half a second).
  void LeaveMenu(int titleRows = 1);
  // The main screen as the first menu leaves it (the menu takes the STATUS
  // box away), then the menu opened again.
  std::vector<std::string> MainScreenThenMenu(int titleRows = 1);

  // The shell of the options menu has shown its prompt below "Key-in EXIT to
  // return to WEXA.": what is typed before it may never reach the shell.
  bool AtShellPrompt();

  // Esc at the main screen and yes to the quit question.
  void Quit();
  // Waits for the end and the exit status in rc.
  void ExpectExit(const std::string& rc = "0\n");
  // ExpectExit, and the terminal's modes as before.
  void ExpectCleanEnd(const std::string& rc = "0\n");

  std::string Text(const std::string& file) const { return ReadText(dir_ / file); }
  std::vector<std::uint8_t> Bytes(const std::string& file) const { return ReadBytes(dir_ / file); }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;

 private:
  std::optional<ScratchDir> scratch_;
};

}  // namespace wexa::e2e

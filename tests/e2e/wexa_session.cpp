/*
 * Gives the end-to-end tests their files, their scratch directories and the fixture that drives
 * the program. A test launches a command in its own directory through Launch(), sends keys that
 * each wait for an answer and a settled screen, and then compares the files left behind. The key
 * and screen helpers use session_ without checking it, so Launch() has to come first. Page counts
 * are worked out from the manual's source text, so the tests follow it when it changes.
 */
#include "wexa_session.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "support/config_image.h"

namespace wexa::e2e {

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty result and no error, so callers that compare two
  // files must also check that they are not empty.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& path) {
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// The line codes of data/manual.txt up to its end marker.
std::vector<std::string> ManualCodes() {
  std::ifstream in(fs::path(WEXA_DATA_DIR) / "manual.txt");
  std::vector<std::string> codes;
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    // The code is the first word of the line. When no space follows it, find gives npos and substr
    // takes the rest of the line.
    const std::string code = line.substr(start, line.find(' ', start) - start);
    if (code == "0.1") break;
    codes.push_back(code);
  }
  return codes;
}

}  // namespace

// Rounds up to whole pages of 23 lines: 23 codes give 45 / 23 = 1 page, 24 give 46 / 23 = 2.
int ManualScreenPages() { return static_cast<int>(ManualCodes().size() + 22) / 23; }

int ManualPrintedPages() {
  const std::vector<std::string> codes = ManualCodes();
  return static_cast<int>(std::count(codes.begin(), codes.end(), "-1"));
}

std::string ManualPage(int page) { return "Pg " + std::to_string(page) + " of " + std::to_string(ManualScreenPages()); }

ScratchDir::ScratchDir(const std::string& name) {
  static int counter = 0;
  path = fs::temp_directory_path() /
         std::string(name).append("-").append(std::to_string(::getpid())).append("-").append(std::to_string(counter++));
  // Process ids come round again, so a directory left by an earlier run may carry the same name;
  // it is emptied first.
  fs::remove_all(path);
  fs::create_directories(path);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

std::string WithTerminalRecords(const std::string& run) {
  // $? is saved right after the run, because the second stty would replace it with its own status.
  return std::string("stty -a > stty.before; ").append(run).append("; echo $? > rc; stty -a > stty.after");
}

// ---- The fixture --------------------------------------------------------------

void WexaEndToEnd::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("wexa-e2e-").append(info ? info->test_suite_name() : "test");
  std::replace(name.begin(), name.end(), '/', '-');  // a parameterised suite is "Prefix/Suite"
  scratch_.emplace(name);
  dir_ = scratch_->path;
}

void WexaEndToEnd::TearDown() {
  // The session goes first, since its command works inside the directory that is removed next.
  session_.reset();
  scratch_.reset();
}

void WexaEndToEnd::Fresh() {
  TearDown();
  // The qualified call repeats just this class's set-up; a derived fixture's SetUp is not run
  // again.
  WexaEndToEnd::SetUp();
}

void WexaEndToEnd::WriteConfig(const std::vector<std::uint8_t>& bytes) const { WriteBytes(dir_ / "WEXA.CFG", bytes); }

void WexaEndToEnd::WriteConfig() const { WriteConfig(test::ConfigFileBytes(1940, 1990, 10000)); }

TmuxSession& WexaEndToEnd::Launch(const std::string& command, SessionOptions options) {
  // A working directory set by the caller is replaced, so relative names such as rc land where
  // Text() looks for them.
  options.workdir = dir_.string();
  session_ = std::make_unique<TmuxSession>(command, options);
  EXPECT_TRUE(session_->Started());
  return *session_;
}

bool WexaEndToEnd::AtPrompt(const std::string& prompt) {
  return session_->WaitFor(prompt) && session_->WaitSettled(0.15);
}

void WexaEndToEnd::Key(const std::string& name, const std::string& shows) {
  // The screen and cursor are recorded before the key goes out, so that even an instant answer
  // counts as a change.
  const auto rows = session_->Screen();
  const Cursor cursor = session_->CursorPosition();
  session_->SendKey(name);
  if (!shows.empty()) {
    EXPECT_TRUE(session_->WaitFor(shows)) << "after " << name << ":\n" << session_->ScreenText();
  } else {
    EXPECT_TRUE(session_->WaitForChange(rows, cursor)) << "nothing answered " << name << ":\n"
                                                       << session_->ScreenText();
  }
  EXPECT_TRUE(session_->WaitSettled(0.15));
}

std::string WexaEndToEnd::Row(int row) { return session_->Screen().at(row - 1); }

void WexaEndToEnd::LeaveMenu(int titleRows) {
  session_->SendKey("Escape");
  EXPECT_TRUE(session_->WaitUntil([titleRows](const std::vector<std::string>& rows) {
    // Index 11 is row 12. With titleRows 2 the title must be gone from rows 12 and 13.
    for (int r = 11; r < 11 + titleRows; ++r) {
      if (rows[r].find("OPTIONS MENU") != std::string::npos) return false;
    }
    return true;
  })) << session_->ScreenText();
  EXPECT_TRUE(session_->WaitSettled(0.3));
}

std::vector<std::string> WexaEndToEnd::MainScreenThenMenu(int titleRows) {
  Key("o", "OPTIONS MENU");
  LeaveMenu(titleRows);
  const auto main = session_->Screen();
  // The menu is open again on return, while the rows handed back are those seen without it.
  Key("o", "OPTIONS MENU");
  return main;
}

bool WexaEndToEnd::AtShellPrompt() {
  return session_->WaitUntil([](const std::vector<std::string>& rows) {
    // Index 3 is row 4, where the shell's prompt appears; the notice in row 2 alone does not mean
    // that the shell is reading yet.
    return rows[1] == "Key-in EXIT to return to WEXA." && !rows[3].empty();
  }) && session_->WaitSettled(0.15);
}

void WexaEndToEnd::Quit() {
  Key("Escape", "Quit for sure? (Y/N):");
  Key("y");
}

void WexaEndToEnd::ExpectExit(const std::string& rc) {
  // This is the status of the whole command line, which may end with stty, so it shows just that
  // the line has finished. The program's own status is read from rc.
  ASSERT_GE(session_->WaitExit(), 0) << session_->ScreenText();
  EXPECT_EQ(Text("rc"), rc);
}

void WexaEndToEnd::ExpectCleanEnd(const std::string& rc) {
  ASSERT_GE(session_->WaitExit(), 0) << session_->ScreenText();
  EXPECT_EQ(Text("rc"), rc);
  const std::string before = Text("stty.before");
  // Needs a command built by WithTerminalRecords. Without this check two missing records would
  // compare as equal.
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(Text("stty.after"), before);
}

}  // namespace wexa::e2e

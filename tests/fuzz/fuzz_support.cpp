/*
 * Gives each fuzz run an emptied working directory, reset program state and a terminal that turns
 * input bytes into keys. WaitForKey decodes one key into ready_ and PollKey hands it out; when the
 * bytes run out, an exception unwinds the program to UntilKeysUsedUp. FreshDirectory must come
 * before WriteScratchFile, which writes relative to the current directory.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "calc/program.h"
#include "console/console.h"
#include "core/state.h"

namespace wexa::fuzz {

void FuzzTerminal::Present(const std::uint8_t* screen, int row, int col, bool) {
  if (screen == nullptr || row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) {
    std::fprintf(stderr, "cursor presented at (%d, %d)\n", row, col);
    std::abort();
  }
}

std::optional<RawKey> FuzzTerminal::NextKey() {
  if (keys_.empty()) return std::nullopt;
  const char first = keys_.front();
  keys_.remove_prefix(1);
  // A 0 as the very last byte has no scan code to follow it, so it becomes an ordinary
  // one-character key.
  if (first != '\0' || keys_.empty()) return RawKey{std::string(1, first), 0};
  const auto scan = static_cast<std::uint8_t>(keys_.front());
  keys_.remove_prefix(1);
  const int caught = scan == kCaughtCtrlIns || scan == kCaughtCtrlDel ? scan : 0;
  return RawKey{std::string(1, '\0') + char(scan), caught};
}

std::optional<RawKey> FuzzTerminal::PollKey() {
  auto key = std::move(ready_);
  // A moved-from optional still holds a value; without the reset the next poll would return a
  // second key.
  ready_.reset();
  return key;
}

void FuzzTerminal::WaitForKey(double seconds) {
  if (ready_) return;
  ready_ = NextKey();
  if (!ready_) throw KeysUsedUp{};
  // Half the timeout passes, so the key arrives before it expires: a 2-second wait advances the
  // clock by 1.
  Sleep(seconds > 0 ? seconds / 2 : 0.05);
}

void FuzzTerminal::Sleep(double seconds) {
  if (seconds > 0) clock_ = std::fmod(clock_ + seconds, 86400.0);
}

namespace {
std::filesystem::path gScratch;
void RemoveScratch() {
  std::error_code ec;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
  std::filesystem::remove_all(gScratch, ec);
}
}  // namespace

void FreshDirectory() {
  std::filesystem::path& dir = gScratch;
  if (dir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wexa-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    std::atexit(RemoveScratch);  // libFuzzer ends its runs through exit()
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
  std::filesystem::current_path(dir);
}

void WriteScratchFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FreshRun(Terminal& terminal) {
  ResetRunState();
  BuildFilePaths();
  AttachTerminal(&terminal);
}

}  // namespace wexa::fuzz

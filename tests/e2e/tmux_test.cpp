// The tmux driver itself: a session leaves nothing behind it, since every
// test starts several and the tests of a day run thousands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "tmux.h"

namespace wexa::e2e {
namespace {

namespace fs = std::filesystem;

// What this process has in the places tmux and the driver keep files: the
// temporary directories and tmux's own socket directory.
std::set<fs::path> OwnFiles() {
  const std::string own = "wexa-e2e-" + std::to_string(::getpid()) + "-";
  std::set<fs::path> found;
  for (const fs::path& dir : {fs::path("/tmp"), fs::temp_directory_path(),
                              fs::path("/tmp") / ("tmux-" + std::to_string(::getuid()))}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (entry.path().filename().string().starts_with(own)) found.insert(entry.path());
    }
  }
  return found;
}

TEST(TmuxDriver, ASessionLeavesNoSocketNorFileBehind) {
  const std::set<fs::path> before = OwnFiles();
  {
    TmuxSession session("echo STARTED; read x");
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitFor("STARTED")) << session.ScreenText();
    EXPECT_NE(OwnFiles(), before) << "the session's files are named by the process";
  }
  EXPECT_EQ(OwnFiles(), before);
}

}  // namespace
}  // namespace wexa::e2e

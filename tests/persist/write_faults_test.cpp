// Writes of WEXA.CFG cut short by a file size limit (as `ulimit -f`), which
// stops root too: nothing reports success that did not happen, and no byte
// of an existing file is lost.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "support/config_image.h"
#include "persist/files_fixture.h"

namespace wexa::test {
namespace {

// A file size limit for the process, with SIGXFSZ ignored so that a write
// past it fails instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

using WriteFaultsTest = FilesTest;

TEST_F(WriteFaultsTest, AFileSizeLimitFailsTheWritesAndKeepsTheFile) {
  const Bytes good = ConfigFileBytes(1940, 1990, 10000);
  for (const bool fileBefore : {true, false}) {
    SCOPED_TRACE(fileBefore ? "over the user's file" : "no file yet");
    std::filesystem::remove(File("WEXA.CFG"));
    if (fileBefore) WriteFile("WEXA.CFG", good);
    gFigures.BaseYear = 1777;
    {
      const FileSizeLimit limit(16);  // below the figures at bytes 23-30
      EXPECT_FALSE(WriteConfigBytes(23, Int16Bytes(1777)));
      EXPECT_FALSE(SaveFigures());
      EXPECT_FALSE(SaveConfig());
    }
    if (fileBefore) {
      EXPECT_EQ(ReadFile("WEXA.CFG"), good) << "every byte as before";
    } else {
      EXPECT_FALSE(Exists("WEXA.CFG")) << "no file reported or left";
    }
    EXPECT_FALSE(Exists("WEXA.CFG.NEW")) << "no half-written file left aside";
  }
}

}  // namespace
}  // namespace wexa::test

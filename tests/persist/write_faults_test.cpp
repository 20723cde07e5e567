// Writes of WEXA.CFG that fail in ways permissions cannot show: the name
// held by a directory, a file size limit below the write. Nothing reports
// success that did not happen, and no byte of an existing file is lost.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include "calc/config_file.h"
#include "persist/files_fixture.h"

namespace wexa::test {
namespace {

// A file size limit for the process (as `ulimit -f`), with SIGXFSZ ignored
// so that a write past it fails instead of ending the process.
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

struct Fault {
  const char* name;
  bool fileBefore;                        // a well-formed WEXA.CFG to begin with
  std::function<void(const WorkDir&)> arrange;
  rlim_t sizeLimit;                       // 0: none
};

TEST_F(WriteFaultsTest, FailedWritesReportFailureAndKeepTheFile) {
  const Bytes good = ConfigFileBytes(1940, 1990, 10000);
  const std::vector<Fault> faults = {
      {"the name held by a directory", false,
       [](const WorkDir& d) { std::filesystem::create_directory(d.File("WEXA.CFG")); }, 0},
      {"a size limit below the figures", true, [](const WorkDir&) {}, 16},
      {"a size limit, no file yet", false, [](const WorkDir&) {}, 16},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    std::filesystem::remove_all(File("WEXA.CFG"));
    if (f.fileBefore) WriteFile("WEXA.CFG", good);
    f.arrange(*this);
    gFigures.BaseYear = 1777;
    {
      std::optional<FileSizeLimit> limit;
      if (f.sizeLimit > 0) limit.emplace(f.sizeLimit);
      EXPECT_FALSE(WriteConfigBytes(23, Int16Bytes(1777)));
      EXPECT_FALSE(SaveFigures());
      EXPECT_FALSE(SaveConfig());
    }
    if (f.fileBefore) {
      EXPECT_EQ(ReadFile("WEXA.CFG"), good) << "every byte as before";
    } else {
      EXPECT_FALSE(IsRegularFile(File("WEXA.CFG").string())) << "no file reported or left";
    }
    EXPECT_FALSE(Exists("WEXA.CFG.NEW")) << "no half-written file left aside";
  }
}

}  // namespace
}  // namespace wexa::test

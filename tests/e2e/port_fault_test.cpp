// A printer whose reader goes away in the middle of a printout, on the real
// program: the grid, a table range and the database pages each stop and say
// so, the screen the printout started from comes back after a key, and WEXA
// goes on to a clean end with WEXA.CFG as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/config_image.h"
#include "tmux.h"

namespace wexa::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kPipeBytes = 4096;
constexpr int kRoom = 7;  // the set-up bytes and one more

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// LPT1 as a pipe nearly full already: the printout's first bytes fill it,
// its reader waits until they have come and the program is held mid-line,
// then goes away.
class VanishingPrinter {
 public:
  explicit VanishingPrinter(const fs::path& port) {
    ok_ = ::mkfifo(port.c_str(), 0644) == 0;
    reader_ = ok_ ? ::open(port.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    filler_ = reader_ >= 0 ? ::open(port.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    ok_ = filler_ >= 0 && ::fcntl(filler_, F_SETPIPE_SZ, kPipeBytes) == kPipeBytes;
    const std::string taken(kPipeBytes - kRoom, '.');
    ok_ = ok_ && ::write(filler_, taken.data(), taken.size()) == static_cast<ssize_t>(taken.size());
    if (ok_) spooler_ = std::thread([this] { Spool(); });
  }
  ~VanishingPrinter() {
    stop_ = true;
    if (spooler_.joinable()) spooler_.join();
    Close();
  }
  bool Ok() const { return ok_; }
  bool Vanished() const { return vanished_; }

 private:
  void Spool() {
    int queued = 0;
    while (!stop_ && queued < kPipeBytes - 1) {
      ::ioctl(reader_, FIONREAD, &queued);
      ::usleep(2000);
    }
    if (stop_) return;
    ::usleep(100000);  // the program waits for room now
    Close();
    vanished_ = true;
  }
  void Close() {
    if (reader_ >= 0) ::close(reader_);
    if (filler_ >= 0) ::close(filler_);
    reader_ = filler_ = -1;
  }

  bool ok_ = false;
  int reader_ = -1;
  int filler_ = -1;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> vanished_ = false;
  std::thread spooler_;
};

struct Step {
  const char* key;
  const char* shows;  // empty: the screen only settles
};

struct Printout {
  const char* name;
  std::vector<Step> toScreen;  // from the main screen to where the printout starts
  std::vector<Step> toPrint;   // from there to the question of the printer
  const char* told;            // the message of the stop
};

class PortFaultEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wexa-e2e-port-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  TmuxSession& Start() {
    fs::remove(dir_ / "rc");
    const auto config = test::ConfigFileBytes(1940, 1990, 10000);  // Epson, best quality
    std::ofstream(dir_ / "WEXA.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(config.data()), static_cast<std::streamsize>(config.size()));
    SessionOptions options;
    options.workdir = dir_.string();
    session_ = std::make_unique<TmuxSession>(ShellQuote(WEXA_BINARY) + "; echo $? > rc; read x", options);
    EXPECT_TRUE(session_->Started());
    EXPECT_TRUE(session_->WaitFor("Key-in the BASE year 1749-1990") && session_->WaitSettled(0.2))
        << session_->ScreenText();
    return *session_;
  }
  void Steps(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      session_->SendKey(step.key);
      if (*step.shows != '\0') {
        EXPECT_TRUE(session_->WaitFor(step.shows)) << "after " << step.key << ":\n" << session_->ScreenText();
      }
      EXPECT_TRUE(session_->WaitSettled(0.2));
    }
  }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(PortFaultEndToEnd, AReaderThatVanishesMidPrintoutStopsItAndWexaGoesOn) {
  const std::vector<Printout> printouts = {
      {"grid",
       {},
       {{"P", "<G=Grid printout>"}, {"G", "Is printer LPT1 ready? (Y/n): Y"}},
       "Printout to LPT1 stopped.  Press any key."},
      {"table range",
       {{"T", "SELECT A CONFIGURATION."}, {"Enter", "952.38"}},
       {{"P", "Mark the highest and lowest COMPARE years to print."}, {"Enter", "Is printer LPT1 ready? (Y/n): Y"}},
       "Printout to LPT1 stopped.  Press any key."},
      {"database pages",
       {{"o", "OPTIONS MENU"}, {"v", "WEXA DATABASE"}},
       {{"P", "<A=print ALL FOUR INDEX PAGES>"}, {"A", "Include the events? (Y/N):"}, {"Y", "Is printer LPT1 ready?"}},
       "Printout to LPT1 stopped on page 1 of 4.  Press any key."},
  };
  for (const Printout& printout : printouts) {
    SCOPED_TRACE(printout.name);
    fs::remove(dir_ / "LPT1");
    VanishingPrinter printer(dir_ / "LPT1");
    ASSERT_TRUE(printer.Ok());
    auto& s = Start();
    const std::string config = Text(dir_ / "WEXA.CFG");
    Steps(printout.toScreen);
    const std::vector<std::string> startedFrom = s.Screen();
    Steps(printout.toPrint);
    s.SendKey("Enter");
    EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>&) { return printer.Vanished(); }))
        << "the printout never filled the port:\n" << s.ScreenText();
    EXPECT_TRUE(s.WaitFor(printout.told)) << s.ScreenText();
    ASSERT_TRUE(s.WaitSettled(0.2));
    s.SendKey("x");
    EXPECT_TRUE(s.WaitUntil([&](const std::vector<std::string>& rows) { return rows == startedFrom; }))
        << s.ScreenText();
    EXPECT_TRUE(s.Running());
    for (int i = 0; i < 4 && !s.WaitFor("Quit for sure?", 0); ++i) {  // back out to the quit question
      const std::vector<std::string> rows = s.Screen();
      const Cursor cursor = s.CursorPosition();
      s.SendKey("Escape");
      ASSERT_TRUE(s.WaitForChange(rows, cursor) && s.WaitSettled(0.3)) << s.ScreenText();
    }
    ASSERT_TRUE(s.WaitFor("Quit for sure?")) << s.ScreenText();
    s.SendKey("y");
    ASSERT_TRUE(s.WaitUntil([&](const std::vector<std::string>&) { return fs::exists(dir_ / "rc"); }))
        << s.ScreenText();
    EXPECT_EQ(Text(dir_ / "rc"), "0\n");
    EXPECT_EQ(Text(dir_ / "WEXA.CFG"), config);
    session_.reset();
  }
}

}  // namespace
}  // namespace wexa::e2e

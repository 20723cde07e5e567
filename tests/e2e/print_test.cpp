// The real program in a real terminal: printouts of the current figures land
// in the file LPT1 of the working directory, byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../calc/config_file.h"
#include "../print/grid_stream.h"
#include "../support/same_stream.h"
#include "tmux.h"

namespace wexa::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class PrintEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wexa-e2e-print-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Epson, best quality, header and form feed; the figures 1940, 1990, $100.00.
    const auto config = test::ConfigFileBytes(1940, 1990, 10000);
    std::ofstream(dir_ / "WEXA.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(config.data()), static_cast<std::streamsize>(config.size()));
  }
  void TearDown() override {
    session_.reset();
    fs::remove_all(dir_);
  }

  // Starts the program and takes the figures through to the AGAIN question.
  void StartAtAgain() {
    SessionOptions options;
    options.workdir = dir_.string();
    session_ = std::make_unique<TmuxSession>(ShellQuote(WEXA_BINARY), options);
    ASSERT_TRUE(session_->Started());
    ASSERT_TRUE(session_->WaitFor("Key-in the BASE year 1749-1990") && session_->WaitSettled(0.15))
        << session_->ScreenText();
    Key("Enter", "Key-in the year to COMPARE");
    Key("Enter", "Enter an amount for BASE YEAR");
    Key("Enter", "AGAIN? (Y/n):  Y");
  }

  // One key, then the screen's answer before the next.
  void Key(const std::string& name, const std::string& shows = "") {
    session_->SendKey(name);
    if (!shows.empty()) {
      EXPECT_TRUE(session_->WaitFor(shows)) << "after " << name << ":\n" << session_->ScreenText();
    }
    EXPECT_TRUE(session_->WaitSettled(0.15));  // a key sent during a chirp would be dropped
  }

  // Back at the AGAIN question with the printout done, then quit.
  void ExpectBackAndQuit() {
    EXPECT_TRUE(session_->WaitFor("AGAIN? (Y/n):  Y")) << session_->ScreenText();
    EXPECT_FALSE(session_->ScreenText().find("Current WEXA data") != std::string::npos);
    Key("n", "Quit for sure? (Y/N):");
    Key("y");
    EXPECT_GE(session_->WaitExit(10), 0);
  }

  test::Bytes Printed() const {
    std::ifstream in(dir_ / "LPT1", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;
  static inline int counter_ = 0;
};

TEST_F(PrintEndToEnd, TheGridAtAgainLandsInLpt1) {
  StartAtAgain();
  Key("p", "Current WEXA data in text format.");
  Key("g", "Is printer LPT1 ready? (Y/n): Y");
  EXPECT_TRUE(session_->WaitFor("WEXA expects Epson dot-matrix emulation on LPT1.  Best quality printout."));
  Key("Enter");
  ExpectBackAndQuit();
  const std::string stream = "\x1b@\r\x1bx\x01"s + "\n" + test::Centred("WEXA (Worthmeter) version 4.01 (1990)") +
                             test::GridLines(test::kPlainGrid) + test::kBasis + "\f";
  EXPECT_TRUE(test::SameStream(test::AsBytes(stream), Printed()));
}

TEST_F(PrintEndToEnd, AnEditedLineLandsInLpt1) {
  StartAtAgain();
  Key("p", "Current WEXA data in text format.");
  Key("e", "The line of text currently reads:-");
  Key("IC", "Insert");
  for (const char* k : {"N", "o", "w", "Space"}) Key(k);
  Key("Enter", "Keep this revision? (Y/n): Y");
  Key("Enter", "Now $100.00 in 1940 equates to $952.38 in 1990.");
  Key("t", "Is printer LPT1 ready? (Y/n): Y");
  Key("Enter");
  ExpectBackAndQuit();
  const std::string stream = "\x1b@\r\x1bx\x01"s + "Now $100.00 in 1940 equates to $952.38 in 1990.";
  EXPECT_TRUE(test::SameStream(test::AsBytes(stream), Printed()));
}

}  // namespace
}  // namespace wexa::e2e

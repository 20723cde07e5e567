// The real program in a real terminal: the calculator from start to quit.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../calc/config_file.h"
#include "tmux.h"

namespace wexa::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(const fs::path& path) {
  auto bytes = Bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

int Int16At(const std::vector<unsigned char>& f, int position) {
  return static_cast<std::int16_t>(f.at(position - 1) | f.at(position) << 8);
}

long Int32At(const std::vector<unsigned char>& f, int position) {
  return static_cast<std::int32_t>(f.at(position - 1) | f.at(position) << 8 | f.at(position + 1) << 16 |
                                   static_cast<unsigned>(f.at(position + 2)) << 24);
}

using test::ConfigFileBytes;

class CalcEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wexa-e2e-calc-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    session_.reset();
    fs::remove_all(dir_);
  }

  void WriteConfig(const std::vector<unsigned char>& bytes) const {
    std::ofstream out(dir_ / "WEXA.CFG", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Starts wexa in the directory, between two records of the terminal's
  // modes; the program's pid goes to wexa.pid, its exit status to rc.
  TmuxSession& Start(const std::string& term = "xterm-256color") {
    SessionOptions options;
    options.term = term;
    options.workdir = dir_.string();
    const std::string run = "sh -c 'echo $$ > wexa.pid; exec \"$0\"' " + ShellQuote(WEXA_BINARY);
    session_ = std::make_unique<TmuxSession>(
        "stty -a > stty.before; " + run + "; echo $? > rc; stty -a > stty.after", options);
    EXPECT_TRUE(session_->Started());
    return *session_;
  }

  // One key, then the screen's answer before the next (type-ahead is dropped).
  void Key(const std::string& name, const std::string& shows = "") {
    session_->SendKey(name);
    if (!shows.empty()) {
      EXPECT_TRUE(session_->WaitFor(shows)) << "after " << name << ":\n" << session_->ScreenText();
    }
    // A question chirps after it shows; a key sent meanwhile would be dropped.
    EXPECT_TRUE(session_->WaitSettled(0.15));
  }

  std::string Row(int row) { return session_->Screen().at(row - 1); }

  // Waits for the end: the exit status, and the terminal's modes as before.
  void ExpectCleanEnd(const std::string& rc = "0\n") {
    ASSERT_GE(session_->WaitExit(10), 0) << session_->ScreenText();
    EXPECT_EQ(Text(dir_ / "rc"), rc);
    const std::string before = Text(dir_ / "stty.before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(Text(dir_ / "stty.after"), before);
  }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;
  static inline int counter_ = 0;
};

constexpr const char* kBasePrompt = "Key-in the BASE year 1749-1990";

TEST_F(CalcEndToEnd, OneComparisonIsShownAndSaved) {
  WriteConfig(ConfigFileBytes(1940, 1990, 10000));
  auto& s = Start();
  ASSERT_TRUE(s.WaitFor(kBasePrompt) && s.WaitSettled(0.15)) << s.ScreenText();
  EXPECT_NE(Row(1).find("WEXA (Worthmeter) version 4.01 (1990)"), std::string::npos);
  EXPECT_NE(Row(7).find("$        952.38"), std::string::npos) << Row(7);
  EXPECT_NE(Row(18).find("STATUS"), std::string::npos);

  Key("1");
  Key("9");
  Key("0");
  Key("0", "Key-in the year to COMPARE 1749-1990");
  EXPECT_NE(Row(5).find("1900"), std::string::npos);
  EXPECT_NE(Row(5).find("25.0"), std::string::npos);
  EXPECT_EQ(Row(18).find("STATUS"), std::string::npos) << "the STATUS box goes at the first year";
  Key("Enter", "Enter an amount for BASE YEAR 1900  $.01 to $1,000,000.00");
  Key("5", "$          0.05");
  Key("Enter", "AGAIN? (Y/n):  Y");
  EXPECT_NE(Row(5).find("$          0.05"), std::string::npos) << Row(5);
  EXPECT_NE(Row(7).find("$          0.80"), std::string::npos) << Row(7);
  EXPECT_NE(Row(6).find("16.0:1"), std::string::npos) << Row(6);
  EXPECT_NE(Row(7).find("1600%"), std::string::npos) << Row(7);
  EXPECT_NE(Row(9).find("Basis: 1967 Consumer Price Index = 100."), std::string::npos);
  EXPECT_NE(Row(13).find("AGAIN? (Y/n):  Y"), std::string::npos);

  Key("n", "SAVE CURRENT FIGURES? (Y/n):  Y");
  Key("y", "Thank you for using WEXA.");
  ExpectCleanEnd();

  const auto file = Bytes(dir_ / "WEXA.CFG");
  ASSERT_EQ(file.size(), 156u);
  EXPECT_EQ(Int16At(file, 23), 1900);
  EXPECT_EQ(Int16At(file, 25), 1990);
  EXPECT_EQ(Int32At(file, 27), 5);
  EXPECT_EQ(file, ConfigFileBytes(1900, 1990, 5)) << "nothing but the figures changed";
}

TEST_F(CalcEndToEnd, QuitWithoutChangesLeavesTheFileAsItWas) {
  WriteConfig(ConfigFileBytes(1850, 1975, 123456));
  const auto before = Bytes(dir_ / "WEXA.CFG");
  auto& s = Start();
  ASSERT_TRUE(s.WaitFor(kBasePrompt) && s.WaitSettled(0.15)) << s.ScreenText();
  Key("Escape", "Quit for sure? (Y/N):");
  Key("Enter");
  ExpectCleanEnd();
  EXPECT_EQ(Bytes(dir_ / "WEXA.CFG"), before);
}

TEST_F(CalcEndToEnd, FirstStartInAnEmptyDirectoryCreatesTheFile) {
  auto& s = Start();
  ASSERT_TRUE(s.WaitFor("PRESS ANY KEY TO CONTINUE") && s.WaitSettled(0.15)) << s.ScreenText();
  Key("Enter", "Pg 1 of 30");  // the first-run notice, then the manual
  Key("Escape");
  ASSERT_TRUE(s.WaitFor(kBasePrompt) && s.WaitSettled(0.15)) << s.ScreenText();
  EXPECT_EQ(Bytes(dir_ / "WEXA.CFG"), ConfigFileBytes(1940, 1990, 10000));
  Key("Escape", "Quit for sure? (Y/N):");
  Key("y");
  ExpectCleanEnd();
}

TEST_F(CalcEndToEnd, MonochromeTerminalShowsTheIntensityTestUntilTheFirstYear) {
  WriteConfig(ConfigFileBytes(1940, 1990, 10000));
  auto& s = Start("vt100");
  ASSERT_TRUE(s.WaitFor(kBasePrompt) && s.WaitSettled(0.15)) << s.ScreenText();
  EXPECT_NE(Row(20).find("This line should be of normal intensity."), std::string::npos) << s.ScreenText();
  EXPECT_NE(Row(21).find("This line should be at high intensity."), std::string::npos);
  Key("Enter", "Key-in the year to COMPARE 1749-1990");
  EXPECT_FALSE(s.WaitFor("This line should be", 0.3));
  Key("Escape", "Quit for sure? (Y/N):");
  Key("Enter");
  ExpectCleanEnd();
}

TEST_F(CalcEndToEnd, TerminalModesComeBackAfterSigterm) {
  WriteConfig(ConfigFileBytes(1940, 1990, 10000));
  auto& s = Start();
  ASSERT_TRUE(s.WaitFor(kBasePrompt) && s.WaitSettled(0.15)) << s.ScreenText();
  const int pid = std::stoi(Text(dir_ / "wexa.pid"));
  ASSERT_GT(pid, 1);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ExpectCleanEnd("143\n");
}

}  // namespace
}  // namespace wexa::e2e

#include "print/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "console/widgets.h"
#include "print_fixture.h"

namespace wexa::test {
namespace {

using namespace std::string_literals;

// Answers the readiness question with `answer` (then presses `after`) and
// opens the printer.
bool Open(ScriptedTerminal& term, const std::string& answer, int& channel, bool& returned,
          const std::string& after = "") {
  // Keys are queued before the run, in the order they will be taken. `after` is for an opening
  // that fails, because its message waits for a second key.
  term.Press(answer);
  if (!after.empty()) term.Press(after);
  bool ready = false;
  // Two results are kept apart: `ready` is OpenPrinter's answer and `returned` is RunScript's. A
  // test can so expect a refusal and still demand that the run came back.
  returned = RunScript([&] { ready = OpenPrinter(24, channel); });
  return ready;
}

// Opens the printer with Enter at the question; 0 when it did not open.
int OpenOnEnter(ScriptedTerminal& term) {
  int channel = 0;
  bool returned = false;
  // The && makes Open run first, so `returned` and `channel` are read only after it has set them.
  return Open(term, keys::Enter, channel, returned) && returned ? channel : 0;
}

// A new pseudo-terminal: its master, and the name of its other end.
int OpenPseudoTerminal(std::string& name) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char path[64] = {};
  // The order matters: the other end can be opened only after grantpt and unlockpt. ptsname_r
  // fills the caller's buffer and returns non-zero when it fails.
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, path, sizeof path) != 0) {
    return -1;
  }
  name = path;
  return master;
}

// Whether OpenPort takes LPT1 as a link to target.
bool OpensAsPort(const std::string& target) {
  ::unlink("LPT1");
  // symlink fails when the name is taken, so the link left by the previous call has to be gone by
  // now. A failure here counts as a port that did not open.
  if (::symlink(target.c_str(), "LPT1") != 0) return false;
  const int port = OpenPort("LPT1");
  ClosePort(port);
  return port >= 0;
}

// Run by a child: a session of its own whose controlling terminal is a new
// pseudo-terminal, and a second one beside it. The faults found, as bits.
int OwnTerminalRefusals() {
  std::string own;
  std::string other;
  // setsid comes first because only a session leader without a terminal can acquire one by opening
  // it. The two masters stay open until the child ends; closing one would hang up its other end.
  if (::setsid() < 0 || OpenPseudoTerminal(own) < 0 || OpenPseudoTerminal(other) < 0) return 1;
  if (::open(own.c_str(), O_RDWR) < 0) return 1;  // becomes the session's terminal
  // Each fault has its own bit, so a sum can be read back: 6 means that both /dev/tty and the
  // terminal's own name opened. Even all bits together, 31, fit the eight bits of an exit status.
  int faults = 0;
  if (OpensAsPort("/dev/tty")) faults |= 2;
  if (OpensAsPort(own)) faults |= 4;
  // The same name is tried twice. Here it must open, as it is just another terminal; once dup2 has
  // put it on standard output it must be refused. Moving the dup2 up would spoil this check.
  if (!OpensAsPort(other)) faults |= 8;
  const int drawnOn = ::open(other.c_str(), O_RDWR | O_NOCTTY);
  if (drawnOn < 0 || ::dup2(drawnOn, STDOUT_FILENO) < 0) return faults | 1;
  if (OpensAsPort(other)) faults |= 16;
  return faults;
}

TEST_F(PrintTest, SetUpBytesAndExpectationLineFollowTheSettings) {
  using enum PrinterEmulation;
  using enum PrintQuality;
  struct Case {
    PrinterEmulation emulation;
    PrintQuality quality;
    // Only 2 selects LPT2 in these cases; 0 and 7, which name no port here, are expected to give
    // LPT1.
    int port;
    const char* file;
    // A std::string, written with the s suffix, because the draft set-up ends in a zero byte. As a
    // C string it would lose that byte and be five long instead of six.
    std::string setup;
    std::string expectation;
  };
  const std::vector<Case> cases = {
      {Epson, Best, 1, "LPT1", "\x1b@\r\x1bx\x01"s,
       "WEXA expects Epson dot-matrix emulation on LPT1.  Best quality printout."},
      {Ibm, Draft, 2, "LPT2", "\x1b@\r\x1bx\x00"s,
       "WEXA expects IBM Proprinter emulation on LPT2.  Draft quality printout."},
      {Epson, Draft, 7, "LPT1", "\x1b@\r\x1bx\x00"s,
       "WEXA expects Epson dot-matrix emulation on LPT1.  Draft quality printout."},
      {None, Draft, 0, "LPT1", "\r\n", "WEXA is conditioned for generic output to printer port LPT1."},
      {None, Best, 2, "LPT2", "\r\n", "WEXA is conditioned for generic output to printer port LPT2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KindOf(c.emulation).Text) + "/" + std::string(KindOf(c.quality).Text) + "/" +
                 std::to_string(c.port));
    // An opening adds to an existing file, so without this the bytes of an earlier case would be
    // compared as well.
    std::filesystem::remove(File(c.file));
    SetPrinter(c.emulation, c.quality, c.port);
    int channel = 0;
    bool returned = false;
    EXPECT_TRUE(Open(term, keys::Enter, channel, returned));
    ASSERT_TRUE(returned);
    EXPECT_TRUE(gPrinterChannel.PrinterReady);
    EXPECT_NE(channel, 0);
    const Snapshot& asked = term.Waits().back();
    EXPECT_EQ(asked.Trimmed(24), std::string(23, ' ') + " Is printer " + PrinterPortName() + " ready? (Y/n): Y");
    // 23 blanks, " Is printer " (12), "LPT1" (4) and " ready? (Y/n): " (15) fill 54 columns, which
    // puts the answer in column 55.
    EXPECT_EQ(asked.col, 55);  // on the default "Y"
    EXPECT_EQ(asked.Attr(24, 25), gColors.Highlight + 16 * gColors.Background);
    const std::size_t at = asked.Row(25).find(c.expectation);
    ASSERT_NE(at, std::string::npos);
    // find counts from 0 and columns from 1, hence the + 1. An attribute is foreground + 16 *
    // background, here 0 on 7, or 112.
    EXPECT_EQ(asked.Attr(25, static_cast<int>(at) + 1), 0 + 16 * 7);
    EXPECT_EQ(ScreenRow(24), std::string(36, ' ') + "PRINTING " + std::string(35, ' '));
    EXPECT_EQ(term.Current().Attr(24, 37), gColors.Bright + 16 * gColors.Background);
    ClosePrinter(channel);
    EXPECT_TRUE(SameStream(AsBytes(c.setup), ReadFile(c.file)));
    // The file was removed before the opening, so these are the permissions it was created with.
    EXPECT_EQ(std::filesystem::status(File(c.file)).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644));
  }
}

TEST_F(PrintTest, APrintoutAddsToWhatThePortHolds) {
  SetPrinter(PrinterEmulation::None, PrintQuality::Draft);
  WriteFile("LPT1", AsBytes("earlier page\f"));
  int channel = 0;
  bool returned = false;
  ASSERT_TRUE(Open(term, "y", channel, returned));
  EXPECT_TRUE(PrinterSend(channel, "more"));
  ClosePrinter(channel);
  // The generic set-up is one line end, and closing finishes the line "more" left open. A printout
  // that already ends in a line end gets no second one, as the slow spooler's test shows.
  EXPECT_TRUE(SameStream(AsBytes("earlier page\f\r\nmore\r\n"), ReadFile("LPT1")));
}

TEST_F(PrintTest, NoToTheQuestionOpensNothing) {
  SetPrinter(PrinterEmulation::Epson, PrintQuality::Best);
  // Starts at a value other than 0, so that the 0 expected below proves OpenPrinter sets the
  // channel on a refusal too.
  int channel = 5;
  bool returned = false;
  EXPECT_FALSE(Open(term, "n", channel, returned));
  EXPECT_TRUE(returned);
  EXPECT_EQ(channel, 0);
  EXPECT_FALSE(gPrinterChannel.PrinterReady);
  EXPECT_FALSE(Exists("LPT1"));
  EXPECT_TRUE(gPrinterChannel.Channels.empty());
}

TEST_F(PrintTest, APortThatCannotBeOpenedIsWithdrawnFrom) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& port, const std::filesystem::path& dir);
  };
  // A plain blocking open for writing would hang on the pipe without a reader. The two links
  // differ in their directory: where it exists, an open that creates files would make the missing
  // target, which the check for lp0 at the end of the loop would catch.
  const std::vector<Case> cases = {
      {"a directory", [](const auto& port, const auto&) { std::filesystem::create_directory(port); }},
      {"a named pipe nobody reads", [](const auto& port, const auto&) { ::mkfifo(port.c_str(), 0644); }},
      {"a link to a missing device",
       [](const auto& port, const auto& dir) { std::filesystem::create_symlink(dir / "gone" / "lp0", port); }},
      {"a link to a missing file in a directory that exists",
       [](const auto& port, const auto& dir) { std::filesystem::create_symlink(dir / "lp0", port); }},
  };
  SetPrinter(PrinterEmulation::None, PrintQuality::Draft);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(File("LPT1"));
    c.make(File("LPT1"), Path());
    // Counted after the obstacle is made and before the opening, so a difference afterwards is a
    // descriptor the failed opening kept.
    const int descriptors = OpenDescriptors();
    int channel = 0;
    bool returned = false;
    EXPECT_FALSE(Open(term, keys::Enter, channel, returned, "x"));
    EXPECT_TRUE(returned);
    EXPECT_EQ(channel, 0);
    EXPECT_FALSE(gPrinterChannel.PrinterReady);
    const Snapshot& told = term.Waits().back();
    EXPECT_EQ(told.Text(24, 12, 59), "Unable to access printer LPT1.  Press any key to withdraw. ");
    // The message has 59 characters from column 12, so the cursor waits right behind it: 12 + 59 =
    // 71.
    EXPECT_EQ(told.col, 71);
    EXPECT_TRUE(told.cursorVisible);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_TRUE(gPrinterChannel.Channels.empty());
    EXPECT_FALSE(Exists("lp0"));
  }
}

// A planted link must not carry a printout into someone's file; a link to a
// printer device or a spooler's pipe is what links are for.
TEST_F(PrintTest, APortLinkIsFollowedOnlyToADeviceOrAPipe) {
  namespace fs = std::filesystem;
  const std::string script = "echo planted\n";
  fs::create_directory(File("victim"));
  WriteFile("victim/rc.sh", AsBytes(script));
  // The reader is there before the port is opened, since a pipe nobody reads is refused.
  const int spooler = PipeReader("spool");
  ASSERT_GE(spooler, 0);
  struct Case {
    const char* what;
    fs::path target;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"a link into a plain file", File("victim/rc.sh"), false},
      {"a link to a link into a plain file", File("victim/link"), false},
      {"a link to a directory", File("victim"), false},
      {"a link to a device", "/dev/null", true},
      {"a link to a named pipe", File("spool"), true},
  };
  // Makes the second case two links deep: LPT1 leads to victim/link, and that to victim/rc.sh.
  // Looking at the first link's target alone would not reveal the plain file.
  fs::create_symlink(File("victim/rc.sh"), File("victim/link"));
  SetPrinter(PrinterEmulation::None, PrintQuality::Draft);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the link itself and leaves its target, which the cases and the last check still
    // need.
    fs::remove(File("LPT1"));
    fs::create_symlink(c.target, File("LPT1"));
    int channel = 0;
    bool returned = false;
    EXPECT_EQ(Open(term, keys::Enter, channel, returned, c.opens ? "" : "x"), c.opens);
    EXPECT_TRUE(returned);
    const bool told = term.Waits().back().Shows("Unable to access printer LPT1.  Press any key to withdraw.");
    EXPECT_EQ(told, !c.opens);
    ClosePrinter(channel);
  }
  char taken[16] = {};
  // Two bytes are the generic set-up's CR and LF. The buffer has room for 16, so anything sent
  // beyond them would show in the count.
  EXPECT_EQ(::read(spooler, taken, sizeof taken), 2) << "the pipe got the set-up bytes";
  ::close(spooler);
  EXPECT_TRUE(SameStream(AsBytes(script), ReadFile("victim/rc.sh"))) << "the planted file is as it was";
}

// The terminal WEXA draws on is refused under every name; another terminal,
// such as a serial printer's line, is a port like any device. Tried in a child
// that has a terminal of its own.
TEST_F(PrintTest, TheProgramsOwnTerminalIsNoPort) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves with _exit, which skips exit handlers and the flushing of buffers copied from
  // the parent. Returning instead would run the remaining tests a second time.
  if (child == 0) {
    ::_exit(OwnTerminalRefusals());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 1: no terminal for the test, 2: /dev/tty opened, "
                                       "4: the terminal's own name opened, 8: another terminal refused, "
                                       "16: the terminal on standard output opened";
}

// Root may write anywhere, so the unwritable directory is tried by a child
// that has given up root.
TEST_F(PrintTest, ADirectoryThatCannotBeWrittenGivesNoPort) {
  std::filesystem::create_directory(File("locked"));
  std::filesystem::permissions(File("locked"), std::filesystem::perms(0555));
  const std::string port = File("locked/LPT1").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed first, because after setuid the process no longer has the right to
    // change it. Status 2 tells a failure to give up root from a port that opened, which is 1.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(OpenPort(port) < 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(Exists("locked/LPT1"));
}

TEST_F(PrintTest, ASpoolerThatReadsSlowerThanWeWriteGetsEveryByte) {
  SetPrinter(PrinterEmulation::None, PrintQuality::Draft);
  const int reader = PipeReader();
  const int channel = OpenOnEnter(term);
  ASSERT_NE(channel, 0);
  std::string received;
  std::thread spooler([&] {  // started once there is a writer, so an empty read means the end
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
      if (n == 0) break;
      if (n < 0) ::usleep(1000);  // nothing yet
    }
  });
  std::string page;
  // The page comes to 228,890 bytes, about three and a half times the usual 64 KiB of a Linux
  // pipe, so the send has to wait for the reader several times.
  for (int i = 0; i < 20000; ++i) page += "line " + std::to_string(i) + "\r\n";  // many pipe-fulls
  EXPECT_TRUE(PrinterSend(channel, page));
  // Has to come before the join: the spooler's loop ends on a read of 0, which a pipe gives only
  // when no writer is left.
  ClosePrinter(channel);
  spooler.join();
  ::close(reader);
  EXPECT_TRUE(SameStream(AsBytes("\r\n" + page), AsBytes(received)));
}

TEST_F(PrintTest, AReaderThatStopsReadingFailsTheSendInTime) {
  SetPrinter(PrinterEmulation::Epson, PrintQuality::Best);
  const int reader = PipeReader();
  const int channel = OpenOnEnter(term);
  ASSERT_NE(channel, 0);
  char setup[16] = {};
  // ESC @ CR ESC x and the quality byte make six. Reading them proves the opening worked and
  // leaves the pipe empty for the page.
  EXPECT_EQ(::read(reader, setup, sizeof setup), 6);  // the set-up bytes, then no more reading

  const std::string page(1 << 20, 'x');  // more than any pipe holds
  EXPECT_FALSE(PrinterSend(channel, page));
  EXPECT_FALSE(PrinterOk(channel));
  EXPECT_FALSE(PrinterSend(channel, "x"));  // the channel stays failed
  ClosePrinter(channel);
  EXPECT_FALSE(PrinterOk(channel));
  ::close(reader);
}

TEST_F(PrintTest, AReaderThatGoesAwayFailsTheSendWithoutEndingTheProgram) {
  const auto previous = std::signal(SIGPIPE, SIG_DFL);  // a broken pipe would end the test
  SetPrinter(PrinterEmulation::None, PrintQuality::Draft);
  const int reader = PipeReader();
  const int channel = OpenOnEnter(term);
  ASSERT_NE(channel, 0);
  ::close(reader);
  EXPECT_FALSE(PrinterSend(channel, "a line\r\n"));
  EXPECT_FALSE(PrinterOk(channel));
  ClosePrinter(channel);
  // The signal's action belongs to the whole process, so it is put back for the tests that follow.
  std::signal(SIGPIPE, previous);
}

// The stop names the port, and the page where the printout has pages; the
// row under the message, the cursor and the colours come back after the key.
TEST_F(PrintTest, AStoppedPrintoutIsToldUntilAKeyAndItsRowComesBack) {
  struct Case {
    int port;
    int page;
    int pages;
    const char* told;
  };
  // The page is named only when there is more than one: page 1 of 1 goes unmentioned, page 1 of 6
  // does not.
  const Case cases[] = {
      {1, 1, 1, "Printout to LPT1 stopped.  Press any key. "},
      {2, 4, 13, "Printout to LPT2 stopped on page 4 of 13.  Press any key. "},
      {1, 1, 6, "Printout to LPT1 stopped on page 1 of 6.  Press any key. "},
  };
  SetColor(14, 1);
  CenterText(24, 0, " PRINTING ");
  // The cursor is hidden and the colours differ from the message's, so each of them has to be
  // restored for the checks after the key to hold.
  Locate(3, 7, 0);
  SetColor(0, 7);
  const Snapshot before = ModelSnapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    SetPrinter(PrinterEmulation::None, PrintQuality::Draft, c.port);
    term.Type("x");
    ASSERT_TRUE(RunScript([&] { ReportPrintoutStopped(24, c.page, c.pages); }));
    const Snapshot& told = term.Waits().back();
    // Centres the text: the first one has 42 characters and starts at 41 - 21 = 20, with the
    // cursor at 62. Its row trims to 60, 19 blanks and 41 characters, since the closing space is
    // trimmed too.
    const int from = 41 - static_cast<int>(std::string(c.told).size()) / 2;
    EXPECT_EQ(told.Text(24, from, static_cast<int>(std::string(c.told).size())), c.told);
    EXPECT_EQ(told.Trimmed(24).size(), from + std::string(c.told).size() - 2) << "the rest of the row is blank";
    EXPECT_EQ(told.Attr(24, from), gColors.Bright + 16 * gColors.Background);
    EXPECT_EQ(told.col, from + static_cast<int>(std::string(c.told).size()));
    EXPECT_TRUE(told.cursorVisible);
    const Snapshot after = ModelSnapshot();
    // `before` was taken once, ahead of the loop, so anything one message leaves behind also fails
    // the cases after it.
    EXPECT_TRUE(after.bytes == before.bytes) << "the row is as before the message";
    EXPECT_EQ(std::tuple(after.row, after.col, after.cursorVisible), std::tuple(3, 7, false));
    EXPECT_EQ(std::tuple(gConsole.Foreground, gConsole.BackgroundColor), std::tuple(0, 7));
  }
}

TEST_F(PrintTest, ScreenCellsAreSentAsPrinterLines) {
  // A grid row: frame, a year between bars, double lines, DEL, a control code, a block.
  const std::string cells = "\xba" "1990\xb3\xcd\xcd\x7f\x07\xdb ";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // A cell is two bytes, character then attribute, and a row is 160. Row 5, column 10 is
    // therefore at 4 * 160 + 9 * 2 = 658.
    PokeScreen(static_cast<int>((5 - 1) * 160 + (10 + i - 1) * 2), static_cast<std::uint8_t>(cells[i]));
  }
  struct Case {
    PrinterEmulation emulation;
    std::string row5;
  };
  const std::vector<Case> cases = {
      {PrinterEmulation::Epson, "|1990|==\x7f = "},
      {PrinterEmulation::None, "|1990|==\x7f = "},
      {PrinterEmulation::Ibm, "\xba" "1990\xb3\xcd\xcd\x7f \xdb "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KindOf(c.emulation).Text);
    std::filesystem::remove(File("LPT1"));
    SetPrinter(c.emulation, PrintQuality::Draft);
    const int open = OpenOnEnter(term);
    ASSERT_NE(open, 0);
    // Read while the channel is still open, so the set-up bytes must already have reached the
    // file. Their number depends on the emulation, six or two, and they are cut off before the
    // comparison.
    const std::size_t setup = ReadFile("LPT1").size();
    // Rows 4 to 5, columns 10 to 21, behind a margin of three blanks. Row 4 is empty and still
    // goes out at its full 3 + 12 width, as trailing blanks are kept.
    PrintScreenRows(open, 3, 10, 4, 21, 5);
    ClosePrinter(open);
    Bytes sent = ReadFile("LPT1");
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(setup));
    const std::string blankRow(3 + 12, ' ');
    EXPECT_TRUE(SameStream(AsBytes(blankRow + "\r\n" + "   " + c.row5 + "\r\n"), sent));
  }
}

TEST(DocLineSubstitute, GraphicsBecomeTheirPlainLookalikes) {
  // Differs from the screen rows above: here DEL and the block become blanks along with \x01 and
  // \xa0, while there DEL passes through and the block turns into "=".
  EXPECT_EQ(DocLineSubstitute("\xb3 a \xba~\xc4\xf9\xfa\xcd\x7f\x01\xdb\xa0}"), "| a |~---=    }");
  EXPECT_EQ(DocLineSubstitute(""), "");
}

TEST_F(PrintTest, ChannelsHaveTheirOwnNumbersAndAResetClosesThem) {
  SetPrinter(PrinterEmulation::None, PrintQuality::Draft);
  const int descriptors = OpenDescriptors();
  const int first = OpenOnEnter(term);
  const int second = OpenOnEnter(term);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  // The later channel writes first and the file ends in "21", so both add at its end rather than
  // at a place of their own, where one would overwrite the other.
  EXPECT_TRUE(PrinterSend(second, "2"));
  EXPECT_TRUE(PrinterSend(first, "1"));
  // Closing 0 or a number not in use must leave the open channels alone. Tests rely on this when
  // they close after a refused opening.
  ClosePrinter(0);
  ClosePrinter(99);
  EXPECT_TRUE(PrinterOk(first));
  ResetPrintState();
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_FALSE(PrinterOk(first));
  // Unlike ClosePrinter, the reset adds no line end after the unfinished text; the two at the
  // start are the set-ups of the two channels.
  EXPECT_TRUE(SameStream(AsBytes("\r\n\r\n21"), ReadFile("LPT1")));
}

}  // namespace
}  // namespace wexa::test

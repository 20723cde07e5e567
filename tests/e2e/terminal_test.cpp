// The host terminal in tmux, through the key probe: glyphs, colours, the
// size rule, and the terminal given back as it was found.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wexa_session.h"

namespace wexa::e2e {
namespace {

// Row 2 of the probe: double and single box, shades, blocks, letters, signs.
constexpr const char* kGlyphRow = "╔═╦╗║╚╝┌─┬┐│└┘┼░▒▓█▄▀üéß½°±π";

// The other options keep their defaults, so TERM stays xterm-256color and no variables are
// changed.
SessionOptions Window(int cols, int rows) {
  SessionOptions options;
  options.cols = cols;
  options.rows = rows;
  return options;
}

// One environment to try. The name goes into the failure messages, since the loop runs all cases
// inside one test.
struct Locale {
  const char* name;
  std::vector<std::pair<std::string, std::string>> env;
};

TEST(HostTerminal, BoxCharactersShowWhateverTheLocaleVariablesSay) {
  const std::vector<Locale> locales = {
      {"LANG unset", {}},
      {"LANG names a missing UTF-8 locale", {{"LANG", "xx_YY.UTF-8"}}},
      {"LANG=C", {{"LANG", "C"}}},
      {"LANG=C.UTF-8", {{"LANG", "C.UTF-8"}}},
  };
  for (const auto& locale : locales) {
    SessionOptions options;
    // The three variables are removed first and the case's own are set after, because env handles
    // -u before its assignments. LANG can therefore stand in both lists and still end up set, and
    // the first case runs with none of the three.
    options.unset = {"LANG", "LC_ALL", "LC_CTYPE"};
    options.env = locale.env;
    TmuxSession probe(WEXA_KEYPROBE, options);
    ASSERT_TRUE(probe.WaitFor("KEYPROBE")) << locale.name;
    // Screen() counts from 0, so index 1 is row 2.
    EXPECT_EQ(probe.Screen()[1], kGlyphRow) << locale.name;
  }
}

// The escape sequences tmux shows before each of the first cells of row 3.
std::vector<std::string> CellAttributes(TmuxSession& probe, int cells) {
  // Index 2 is row 3 of the screen, here with its escape sequences left in.
  std::string row = probe.ScreenWithAttributes()[2];
  std::vector<std::string> out;
  std::string current;
  // Each byte outside an escape sequence counts as one cell. This holds for cells of one-byte
  // characters; a box glyph in UTF-8 would count as three.
  for (std::size_t i = 0; i < row.size() && static_cast<int>(out.size()) < cells; ++i) {
    if (row[i] == '\x1b') {
      std::size_t end = row.find('m', i);
      if (end == std::string::npos) break;
      // Sequences that follow one another are joined, since they all apply to the next cell:
      // ESC[93m then ESC[44m before a character gives one entry holding both. A cell that keeps
      // the attributes of the one before it gets an empty entry.
      current += row.substr(i, end + 1 - i);
      // Stops on the 'm', and the loop's increment steps past it.
      i = end;
    } else {
      out.push_back(current);
      current.clear();
    }
  }
  // A row that ends early is filled up with empty entries, so the result has exactly `cells` of
  // them.
  out.resize(static_cast<std::size_t>(cells));
  return out;
}

// What one terminal type should show. The entries of `expected` are changes from the cell before,
// not full attributes: on vt100 the first two cells are both bold and reverse, so the second entry
// is empty.
struct Colours {
  const char* term;
  const char* hasColors;
  // yellow on blue, bright white on red, black on light grey, blinking
  // light green on black
  std::vector<std::string> expected;
};

TEST(HostTerminal, AttributesBecomeThePcColoursOrMonochromeStyles) {
  const std::vector<Colours> cases = {
      {"xterm-256color", "yes",
       {"\x1b[93m\x1b[44m", "\x1b[97m\x1b[41m", "\x1b[30m\x1b[47m", "\x1b[5m\x1b[92m\x1b[40m"}},
      {"screen", "yes",
       {"\x1b[1m\x1b[33m\x1b[44m", "\x1b[37m\x1b[41m", "\x1b[0m\x1b[30m\x1b[47m",
        "\x1b[1;5m\x1b[32m\x1b[40m"}},
      // reverse for a background, bold for bright, no colours at all
      {"vt100", "no", {"\x1b[1;7m", "", "\x1b[0;7m\x1b[39m\x1b[49m", "\x1b[0;1;5m\x1b[39m\x1b[49m"}},
  };
  for (const auto& c : cases) {
    SessionOptions options;
    options.term = c.term;
    TmuxSession probe(WEXA_KEYPROBE, options);
    ASSERT_TRUE(probe.WaitFor("KEYPROBE")) << c.term;
    // The probe's own report on colours is checked apart from the cells, so a failure tells
    // whether detection or drawing went wrong.
    EXPECT_TRUE(probe.WaitFor(std::string("colours ") + c.hasColors)) << c.term;
    EXPECT_EQ(CellAttributes(probe, 4), c.expected) << c.term;
  }
}

TEST(HostTerminal, SmallWindowAsksForMoreRoomAndDropsKeysUntilResized) {
  TmuxSession probe(WEXA_KEYPROBE, Window(70, 20));
  ASSERT_TRUE(probe.WaitFor("of at least 80 x 25.")) << probe.ScreenText();
  EXPECT_TRUE(probe.WaitFor("This one is 70 x 20."));
  // The size message is already up, so a tenth of a second is enough to see that the probe's
  // screen does not come with it.
  EXPECT_FALSE(probe.WaitFor("KEYPROBE", 0.1));
  // The pid is looked up through /proc because the probe's screen, which shows it, is not drawn at
  // this size.
  const int pid = probe.ProgramPid(WEXA_KEYPROBE);
  ASSERT_GT(pid, 0);
  // The count is taken before the key is sent; taken later, it could already include the key and
  // the wait below would never end well.
  const std::uint64_t read = BytesRead(pid);
  probe.SendBytes("a");
  // The key changes nothing on the screen, so the bytes read by the process tell that it was
  // taken. Without this wait the resize could overtake the key, and 'a' would then be read at a
  // size where keys count.
  ASSERT_TRUE(probe.WaitUntil([&](const std::vector<std::string>&) { return BytesRead(pid) > read; }))
      << "the probe never took the key";

  probe.Resize(80, 25);
  ASSERT_TRUE(probe.WaitFor("KEYPROBE")) << probe.ScreenText();
  EXPECT_EQ(probe.Screen()[1], kGlyphRow);
  probe.SendBytes("b");
  ASSERT_TRUE(probe.WaitFor("001: ")) << probe.ScreenText();
  // 98 is the code of 'b'. As entry 001 it is the first key recorded.
  EXPECT_TRUE(probe.WaitFor("001: 1 98", 0.1)) << probe.ScreenText();  // 'a' never came through

  // One column too few is enough to bring the message back, even with all 25 rows there.
  probe.Resize(79, 25);
  EXPECT_TRUE(probe.WaitFor("This one is 79 x 25.")) << probe.ScreenText();
}

// A size to start with and a size to wake up to. Each case crosses the 80 x 25 limit, one in each
// direction.
struct StopResize {
  const char* name;
  int cols, rows;      // while it runs
  int newCols, newRows;  // set while it is stopped
};

// Ctrl+Z, a resize while stopped, fg: the resize went to the shell, and the
// size is asked for again when the job goes on.
TEST(HostTerminal, ResizeWhileStoppedIsSeenWhenTheJobGoesOn) {
  const std::vector<StopResize> cases = {
      {"small, then large enough", 60, 20, 80, 25},
      {"large enough, then small", 80, 25, 60, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A shell running a script has no job control until `set -m`. With it the probe gets a process
    // group of its own, Ctrl+Z stops the probe alone, bash goes on to the echo, and fg can resume
    // the job. `read x` holds bash until the window has been resized.
    TmuxSession probe("bash -c " + ShellQuote(std::string("set -m; ") + WEXA_KEYPROBE + "; echo STOPPED; read x; fg"),
                      Window(c.cols, c.rows));
    const bool fitsFirst = c.cols >= 80 && c.rows >= 25;
    ASSERT_TRUE(probe.WaitFor(fitsFirst ? "KEYPROBE" : "of at least 80 x 25.")) << probe.ScreenText();
    probe.SendKey("C-z");
    // STOPPED comes from bash after the probe has stopped, so the resize below cannot reach a
    // running probe.
    ASSERT_TRUE(probe.WaitFor("STOPPED")) << probe.ScreenText();
    probe.Resize(c.newCols, c.newRows);
    probe.SendKey("Enter");  // fg
    if (fitsFirst) {
      const std::string size = "This one is " + std::to_string(c.newCols) + " x " + std::to_string(c.newRows) + ".";
      EXPECT_TRUE(probe.WaitFor(size)) << probe.ScreenText();
      // With 0 seconds WaitFor looks once. That is enough here, since the size message has already
      // appeared.
      EXPECT_FALSE(probe.WaitFor("KEYPROBE", 0)) << probe.ScreenText();
    } else {
      ASSERT_TRUE(probe.WaitFor("KEYPROBE")) << probe.ScreenText();
      EXPECT_EQ(probe.Screen()[1], kGlyphRow);
      probe.SendBytes("a");
      // 97 is the code of 'a'. Being entry 001, it also shows that the earlier Ctrl+Z was not
      // recorded as a key.
      EXPECT_TRUE(probe.WaitFor("001: 1 97")) << probe.ScreenText();
    }
  }
}

TEST(HostTerminal, LargerWindowShowsTheScreenAtTheTopLeft) {
  TmuxSession probe(WEXA_KEYPROBE, Window(100, 30));
  ASSERT_TRUE(probe.WaitFor("KEYPROBE")) << probe.ScreenText();
  auto rows = probe.Screen();
  // rfind with position 0 can match only at the start of the row, so this also checks that nothing
  // is shifted to the right.
  EXPECT_EQ(rows[0].rfind("KEYPROBE", 0), 0u);
  EXPECT_EQ(rows[24], std::string(79, ' ') + "E");  // the last cell of 80 x 25
  // Index 25 is row 26, the first below the probe's screen. Trailing blanks are trimmed, so an
  // untouched row reads as empty.
  EXPECT_EQ(rows[25], "");
}

struct DescriptorLimit {
  int limit;
  const char* failed;
};

// Standard input, output and error take three descriptors; the pipe that
// tells of a resize needs two more and the terminal's description one.
TEST(HostTerminal, StartUpUnderADescriptorLimitSaysWhatFailed) {
  // A limit of 4 leaves one descriptor beside the standard three, too few for the pipe's two. A
  // limit of 5 leaves two, which the pipe uses up, so the terminal's description is the next thing
  // to fail.
  const std::vector<DescriptorLimit> cases = {
      {4, "cannot make the pipe that tells it of a resize"},
      {5, "cannot read the description of the terminal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    ScratchDir scratch("wexa-limit");
    SessionOptions options;
    options.workdir = scratch.path.string();
    // The limit is set in a subshell, so the outer shell can still open rc. `exec` puts the
    // program in the subshell's place, which makes $? the program's own status, and the final
    // `read x` keeps the pane from being blanked.
    TmuxSession session("(ulimit -n " + std::to_string(c.limit) + "; exec " + WEXA_BINARY +
                            ") 2> err; echo $? > rc; echo ENDED; read x",
                        options);
    ASSERT_TRUE(session.WaitFor("ENDED")) << session.ScreenText();
    EXPECT_EQ(ReadText(scratch.path / "rc"), "1\n");
    EXPECT_EQ(ReadText(scratch.path / "err"), std::string("wexa: ") + c.failed + ": " + std::strerror(EMFILE) + "\n");
  }
}

int ProbePid(TmuxSession& probe) {
  for (const auto& row : probe.Screen()) {
    std::size_t at = row.find("KEYPROBE pid ");
    // 13 is the length of "KEYPROBE pid ", so atoi starts at the first digit and stops after the
    // last one.
    if (at != std::string::npos) return std::atoi(row.c_str() + at + 13);
  }
  return -1;
}

// One way to end the probe. The shell reports 128 plus the signal number, so SIGTERM (15) gives
// 143 and SIGSEGV (11) gives 139; the newline comes from echo.
struct Ending {
  const char* name;
  int signal;  // 0: q, a normal end
  const char* status;
};

TEST(HostTerminal, TerminalModesAreGivenBackAtTheEndAndOnSignals) {
  const std::vector<Ending> endings = {
      {"normal end", 0, "0\n"},
      {"SIGTERM", SIGTERM, "143\n"},
      {"SIGINT", SIGINT, "130\n"},
      {"SIGHUP", SIGHUP, "129\n"},
      {"SIGSEGV", SIGSEGV, "139\n"},
  };
  for (const auto& ending : endings) {
    ScratchDir scratch("wexa-terminal");
    const fs::path& dir = scratch.path;
    SessionOptions options;
    options.workdir = dir.string();
    TmuxSession probe(std::string("stty -a > before; ") + WEXA_KEYPROBE +
                          "; echo $? > rc; stty -a > after; echo ENDED; read line",
                      options);
    ASSERT_TRUE(probe.WaitFor("KEYPROBE")) << ending.name;
    if (ending.signal == 0) {
      probe.SendKey("q");
    } else {
      int pid = ProbePid(probe);
      ASSERT_GT(pid, 0) << ending.name;
      // The signal goes to the probe alone. The shell around it lives on to write rc and the
      // second stty record.
      kill(pid, ending.signal);
    }
    ASSERT_TRUE(probe.WaitFor("ENDED")) << ending.name << "\n" << probe.ScreenText();
    EXPECT_FALSE(probe.WaitFor("KEYPROBE", 0)) << ending.name << ": still on the alternate screen";
    EXPECT_TRUE(probe.CursorPosition().visible) << ending.name;
    EXPECT_EQ(ReadText(dir / "rc"), ending.status) << ending.name;
    std::string before = ReadText(dir / "before");
    // A missing file also reads as empty, so without this check two failed stty runs would pass as
    // equal.
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(ReadText(dir / "after"), before) << ending.name;
  }
}

TEST(HostTerminal, CommandRunOutsideGetsTheTerminalAsFoundAndTheScreenComesBack) {
  ScratchDir scratch("wexa-outside");
  const fs::path& dir = scratch.path;
  SessionOptions options;
  options.workdir = dir.string();
  TmuxSession probe(std::string("stty -a > before; ") + WEXA_KEYPROBE, options);
  ASSERT_TRUE(probe.WaitFor("KEYPROBE"));
  probe.SendKey("s");
  ASSERT_TRUE(probe.WaitFor("OUTSIDE")) << probe.ScreenText();
  EXPECT_EQ(probe.Screen()[4], "OUTSIDE");  // at the probe's cursor, on its screen
  EXPECT_TRUE(probe.CursorPosition().visible);
  // The modes the outside command saw must be those from before the probe started, not the ones
  // the probe sets for itself.
  EXPECT_EQ(ReadText(dir / "outside.txt"), ReadText(dir / "before"));

  probe.Type("typed");
  ASSERT_TRUE(probe.WaitFor("OUTSIDE typed"));  // echoed by the terminal itself
  probe.SendKey("Enter");
  // Both rows are needed: row 5 turning empty shows that the command's text has been cleared away,
  // and the glyph row shows that the probe's own screen is there.
  ASSERT_TRUE(probe.WaitUntil([](const std::vector<std::string>& rows) {
    return rows[4].empty() && rows[1] == kGlyphRow;
  })) << probe.ScreenText();
  // The three bytes of the Up key go out as one keystroke. Its entry is 001, so the text typed for
  // the outside command was not recorded as keys.
  probe.SendBytes("\x1b[A");
  EXPECT_TRUE(probe.WaitFor("001: 2 72")) << probe.ScreenText();
  probe.SendKey("q");
  // WaitExit gives -1 for a command still running, so 0 means both that it ended and that it ended
  // well.
  EXPECT_EQ(probe.WaitExit(), 0);
}

}  // namespace
}  // namespace wexa::e2e

// The host terminal's key decoding through a real terminal: the key probe
// runs in tmux and shows the kind and code of every key sent to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tmux.h"

namespace wexa::e2e {
namespace {

// One row of the key table: the bytes as a terminal sends them and the kind and code the probe
// must show. In the table, kind 1 carries a character code, such as '7', and kind 2 stands for
// keys without a character, such as the arrows.
struct Sent {
  const char* name;
  // Where a letter that is also a hex digit follows an escape, the literal is split, as in "\x1b"
  // "d"; joined, the d would be read as part of the hex number.
  std::string bytes;
  int kind;
  int code;
};

const std::vector<Sent>& KeyTable() {
  // Rows named "swallowed" end in an x because the sequence itself must yield no line: a leaked
  // byte would take the number at which x is expected.
  static const std::vector<Sent> table = {
      {"Up", "\x1b[A", 2, 72},           {"Up SS3", "\x1bOA", 2, 72},
      {"Down", "\x1b[B", 2, 80},         {"Down SS3", "\x1bOB", 2, 80},
      {"Right", "\x1b[C", 2, 77},        {"Right SS3", "\x1bOC", 2, 77},
      {"Left", "\x1b[D", 2, 75},         {"Left SS3", "\x1bOD", 2, 75},
      {"Home 1~", "\x1b[1~", 2, 71},     {"Home 7~", "\x1b[7~", 2, 71},
      {"Home H", "\x1b[H", 2, 71},       {"Home SS3", "\x1bOH", 2, 71},
      {"End 4~", "\x1b[4~", 2, 79},      {"End 8~", "\x1b[8~", 2, 79},
      {"End F", "\x1b[F", 2, 79},        {"End SS3", "\x1bOF", 2, 79},
      {"PgUp", "\x1b[5~", 2, 73},        {"PgDn", "\x1b[6~", 2, 81},
      {"Ins", "\x1b[2~", 2, 82},         {"Del", "\x1b[3~", 2, 83},
      {"Shift+Tab", "\x1b[Z", 2, 15},    {"Alt+D", "\x1b" "d", 2, 32},
      {"Ctrl+Left", "\x1b[1;5D", 2, 115}, {"Ctrl+Right", "\x1b[1;5C", 2, 116},
      {"Ctrl+Home", "\x1b[1;5H", 2, 119}, {"Ctrl+End", "\x1b[1;5F", 2, 117},
      {"Ctrl+Ins", "\x1b[2;5~", 2, 146}, {"Ctrl+Del", "\x1b[3;5~", 2, 147},
      {"Backspace", "\x7f", 1, 8},       {"Ctrl+Backspace", "\b", 1, 127},
      {"Enter", "\r", 1, 13},            {"Tab", "\t", 1, 9},
      {"Esc alone", "\x1b", 1, 27},      {"digit", "7", 1, '7'},
      {"e acute", "\xc3\xa9", 1, 130},   {"box line", "\xe2\x94\x80", 1, 196},
      {"euro", "\xe2\x82\xac", 1, '?'},  {"F5 swallowed, then x", "\x1b[15~x", 1, 'x'},
      {"Alt+Up swallowed, then x", "\x1b[1;3Ax", 1, 'x'},
      {"X10 mouse report swallowed, then x", "\x1b[M 1!x", 1, 'x'},
      {"SGR mouse report swallowed, then x", "\x1b[<0;12;5Mx", 1, 'x'},
      {"OSC swallowed, then x", "\x1b]0;1 2\ax", 1, 'x'},
      {"DCS swallowed, then x", "\x1bP1$r0m\x1b\\x", 1, 'x'},
  };
  return table;
}

std::string Numbered(int n) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%03d: ", n);
  return prefix;
}

// The probe's line for the n-th key, e.g. "003: 2 72"; "" when none shows.
std::string KeyLine(TmuxSession& probe, int n) {
  // Zero padding and the colon keep key 1 from matching the line of key 10.
  std::string prefix = Numbered(n);
  std::string found;
  // Polls the screen, as the probe draws its line some time after the bytes are sent; on a timeout
  // found stays empty and the caller's comparison fails.
  probe.WaitUntil([&](const std::vector<std::string>& rows) {
    for (const auto& row : rows) {
      if (row.rfind(prefix, 0) == 0) {
        found = row;
        return true;
      }
    }
    return false;
  });
  return found;
}

class KeysThroughTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(KeysThroughTerminal, ByteSequencesBecomeTheirKeyCodes) {
  SessionOptions options;
  options.term = GetParam();
  TmuxSession probe(WEXA_KEYPROBE, options);
  ASSERT_TRUE(probe.Started());
  ASSERT_TRUE(probe.WaitFor("KEYPROBE")) << probe.ScreenText();

  int n = 0;
  for (const auto& key : KeyTable()) {
    probe.SendBytes(key.bytes);
    ++n;
    std::string expected = Numbered(n) + std::to_string(key.kind) + " " + std::to_string(key.code);
    // Waiting for each line before sending more keeps a lone Esc from merging with the following
    // digit. The first mismatch ends the test, since an extra or lost key would shift all later
    // numbers.
    ASSERT_EQ(KeyLine(probe, n), expected) << key.name << "\n" << probe.ScreenText();
  }
  // The cursor follows the probe's list: below the newest line, column 1.
  Cursor cursor = probe.CursorPosition();
  // The cursor row stops growing after 19 keys: 3 keys would give row 8, while the table's 43 give
  // row 24.
  EXPECT_EQ(cursor.row, 5 + std::min(n, 19));
  EXPECT_EQ(cursor.col, 1);
  EXPECT_TRUE(cursor.visible);

  probe.SendKey("q");
  EXPECT_EQ(probe.WaitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terms, KeysThroughTerminal,
                         ::testing::Values("xterm-256color", "screen", "linux"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names may not contain a hyphen, so "xterm-256color" becomes
                           // "xterm_256color".
                           for (auto& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// ESCDELAY (milliseconds, as terminal programs read it) holds the bytes of
// a key together that long: an Esc waits, and the "[A" that comes well after
// it still makes the Up arrow.
TEST(KeysThroughTerminal, EscDelayHoldsTheBytesOfASplitKeyTogether) {
  SessionOptions options;
  options.env = {{"ESCDELAY", "5000"}};
  TmuxSession probe(WEXA_KEYPROBE, options);
  ASSERT_TRUE(probe.WaitFor("KEYPROBE")) << probe.ScreenText();
  const int pid = probe.ProgramPid(WEXA_KEYPROBE);
  ASSERT_GT(pid, 0);
  const std::uint64_t read = BytesRead(pid);
  probe.SendBytes("\x1b");
  ASSERT_TRUE(probe.WaitUntil([&](const std::vector<std::string>&) { return BytesRead(pid) > read; }));
  EXPECT_FALSE(probe.WaitFor("001: ", 0.3)) << "the Esc waits for the rest of its key";
  probe.SendBytes("[A");
  EXPECT_EQ(KeyLine(probe, 1), "001: 2 72");
}

TEST(KeysThroughTerminal, BackspaceIsCtrlHWhereTheTerminalErasesWithIt) {
  // vt100's terminfo has kbs=^H; with the tty's erase character ^H too,
  // 0x08 is Backspace and 0x7F Ctrl+Backspace.
  SessionOptions options;
  options.term = "vt100";
  // stty must run first, so that the probe finds the erase character already set when it starts.
  TmuxSession probe(std::string("stty erase '^H'; exec ") + WEXA_KEYPROBE, options);
  ASSERT_TRUE(probe.WaitFor("KEYPROBE")) << probe.ScreenText();
  probe.SendBytes("\b");
  // The same two bytes give the opposite codes in the table above.
  EXPECT_EQ(KeyLine(probe, 1), "001: 1 8");
  probe.SendBytes("\x7f");
  EXPECT_EQ(KeyLine(probe, 2), "002: 1 127");
}

}  // namespace
}  // namespace wexa::e2e

/*
 * Feeds terminal bytes to the key decoder and checks which keystrokes come out, and when. The
 * decoder takes its clock as an argument: Feed gets the time at which bytes arrive and Next the
 * time at which a key is asked for, so delays are tested with made-up seconds and no real waiting.
 * Mostly a table of cases runs in a loop, with a new decoder for each case so that held bytes
 * cannot leak into the next one. Next hands out one key per call until it comes back empty, and
 * PendingDelay tells how long the decoder still holds what it has.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wexa {
namespace {

// Builds the two-byte text of a key without a character: a zero byte, then the scan code, so
// Ext(72) is the bytes 0 and 72. The zero has to come from the count constructor, because a "\0"
// literal would convert to an empty string.
std::string Ext(int scan) { return std::string(1, '\0') + char(scan); }

// Every keystroke the bytes decode into once the Esc delay has passed.
std::vector<RawKey> DecodeAll(KeyDecoder& decoder, std::string_view bytes) {
  // The keys are asked for a full second after the bytes arrive, well past the default Esc delay,
  // so a lone Esc or an unfinished sequence is settled rather than still held.
  decoder.Feed(bytes, 10.0);
  std::vector<RawKey> keys;
  while (auto key = decoder.Next(11.0)) keys.push_back(*key);
  return keys;
}

// Prints key texts as byte values, since they may hold zero or control bytes that would garble a
// failure message: Ext(72) shows as "[0 72 caught 0]".
std::string Describe(const std::vector<RawKey>& keys) {
  std::string out;
  for (const auto& k : keys) {
    out += "[";
    for (unsigned char c : k.text) out += std::to_string(c) + " ";
    out += "caught " + std::to_string(k.caught) + "]";
  }
  return out;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::string text;
  // Stays 0 unless a case sets it; in the key table only Ctrl+Ins (146) and Ctrl+Del (147) do.
  int caught = 0;
};

TEST(KeyDecoder, SequencesOfTheKeyTable) {
  // Several terminals' spellings of one key must give the same text, and Shift+Left falls back to
  // plain Left (75). Alt+D is written as two literals because a hex escape swallows every hex
  // digit after it, so "\x1bd" would be read as one number. Ctrl+2 sends a single zero byte and
  // needs the count constructor for the same reason as Ext.
  const std::vector<KeyCase> cases = {
      {"Up CSI", "\x1b[A", Ext(72)},           {"Up SS3", "\x1bOA", Ext(72)},
      {"Down CSI", "\x1b[B", Ext(80)},         {"Down SS3", "\x1bOB", Ext(80)},
      {"Right CSI", "\x1b[C", Ext(77)},        {"Right SS3", "\x1bOC", Ext(77)},
      {"Left CSI", "\x1b[D", Ext(75)},         {"Left SS3", "\x1bOD", Ext(75)},
      {"Home 1~", "\x1b[1~", Ext(71)},         {"Home 7~", "\x1b[7~", Ext(71)},
      {"Home CSI H", "\x1b[H", Ext(71)},       {"Home SS3 H", "\x1bOH", Ext(71)},
      {"End 4~", "\x1b[4~", Ext(79)},          {"End 8~", "\x1b[8~", Ext(79)},
      {"End CSI F", "\x1b[F", Ext(79)},        {"End SS3 F", "\x1bOF", Ext(79)},
      {"PgUp", "\x1b[5~", Ext(73)},            {"PgDn", "\x1b[6~", Ext(81)},
      {"Ins", "\x1b[2~", Ext(82)},             {"Del", "\x1b[3~", Ext(83)},
      {"Shift+Tab", "\x1b[Z", Ext(15)},        {"Alt+D", "\x1b" "d", Ext(32)},
      {"Ctrl+Left", "\x1b[1;5D", Ext(115)},    {"Ctrl+Right", "\x1b[1;5C", Ext(116)},
      {"Ctrl+Home", "\x1b[1;5H", Ext(119)},    {"Ctrl+End", "\x1b[1;5F", Ext(117)},
      {"Ctrl+Ins", "\x1b[2;5~", Ext(146), 146}, {"Ctrl+Del", "\x1b[3;5~", Ext(147), 147},
      {"Ctrl+Home 1;5~", "\x1b[1;5~", Ext(119)}, {"Ctrl+Left SS3", "\x1bO5D", Ext(115)},
      {"Ctrl+Left rxvt", "\x1bOd", Ext(115)},  {"Ctrl+Del rxvt", "\x1b[3^", Ext(147), 147},
      {"Shift+Left", "\x1b[1;2D", Ext(75)},    {"Ctrl+Up", "\x1b[1;5A", Ext(141)},
      {"Enter", "\r", "\r"},                   {"Tab", "\t", "\t"},
      {"letter", "a", "a"},                    {"tilde", "~", "~"},
      {"keypad Enter", "\x1bOM", "\r"},        {"keypad 7", "\x1bOw", "7"},
      {"Ctrl+2", std::string(1, '\0'), Ext(3)},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    auto keys = DecodeAll(decoder, c.bytes);
    // Must be an ASSERT: with no key decoded, the lines below would index an empty vector.
    ASSERT_EQ(keys.size(), 1u) << c.name << ": " << Describe(keys);
    EXPECT_EQ(keys[0].text, c.text) << c.name << ": " << Describe(keys);
    EXPECT_EQ(keys[0].caught, c.caught) << c.name;
  }
}

TEST(KeyDecoder, BackspaceFollowsWhatTheTerminalSends) {
  // Both bytes go in together to show that the two roles swap: the one that is not Backspace
  // becomes "\x7f" instead of a second Backspace.
  KeyDecoder delSends;  // 0x7F is Backspace
  auto keys = DecodeAll(delSends, "\x7f\b");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].text, "\b");
  EXPECT_EQ(keys[1].text, "\x7f");

  KeyDecoder hSends(false);  // 0x08 is Backspace
  keys = DecodeAll(hSends, "\x7f\b");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].text, "\x7f");
  EXPECT_EQ(keys[1].text, "\b");
}

TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 5.0);
  EXPECT_FALSE(decoder.Next(5.010));
  // A positive result is the time left: 10 ms after the Esc, the delay less 10 ms. Once the key
  // has been taken, a negative result means that nothing is held.
  EXPECT_NEAR(decoder.PendingDelay(5.010), KeyDecoder::kEscDelay - 0.010, 1e-9);
  auto key = decoder.Next(5.0 + KeyDecoder::kEscDelay);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->text, "\x1b");
  EXPECT_LT(decoder.PendingDelay(6.0), 0);
  EXPECT_FALSE(decoder.Next(6.0));
}

// Over a slow link (ssh) the bytes of an arrow key come apart: within the
// Esc delay they are still that key, and a lone Esc acts once it is over.
TEST(KeyDecoder, TheEscDelayHoldsTheBytesOfAKeyTogether) {
  // The delay is measured from the latest byte, not from the Esc. In the second case the bytes
  // come at 10.0, 10.25 and 10.5: half a second in all, yet each gap is under 0.3, so they make
  // one Up key. In the third, 20 ms pass against a delay of 10, so Esc is already a key when "["
  // arrives.
  const struct {
    const char* name;
    double delay;
    double gap;  // between ESC, "[" and "A"
    std::vector<std::string> keys;
  } cases[] = {
      {"the default over a slow link", KeyDecoder::kEscDelay, 0.060, {Ext(72)}},
      {"a longer delay asked for", 0.300, 0.250, {Ext(72)}},
      {"a shorter delay asked for", 0.010, 0.020, {"\x1b", "[", "A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder(true, c.delay);
    std::vector<std::string> keys;
    double at = 10.0;
    // Next is asked before each Feed, so a delay that has run out is acted on before the new bytes
    // can join the old ones.
    for (const char* piece : {"\x1b", "[", "A"}) {
      while (auto key = decoder.Next(at)) keys.push_back(key->text);
      decoder.Feed(piece, at);
      at += c.gap;
    }
    while (auto key = decoder.Next(at + c.delay)) keys.push_back(key->text);
    EXPECT_EQ(keys, c.keys);

    // The same decoder goes on from here, which also shows that the keys above left nothing
    // behind.
    decoder.Feed("\x1b", 20.0);
    EXPECT_FALSE(decoder.Next(20.0 + c.delay * 0.99));
    EXPECT_NEAR(decoder.PendingDelay(20.0), c.delay, 1e-9);
    const auto esc = decoder.Next(20.0 + c.delay);
    ASSERT_TRUE(esc) << "a lone Esc acts when the delay is over";
    EXPECT_EQ(esc->text, "\x1b");
  }
}

TEST(KeyDecoder, EscDelayIsReadInMillisecondsAsTerminalProgramsDo) {
  // Only a plain run of digits counts: a sign, a leading blank, a fraction or a unit gives the
  // default. Zero is a valid value, not a missing one. 60000 ms is cut to 10 seconds, while the
  // eleven-digit value falls back to the default instead of being cut.
  const struct {
    const char* value;
    double seconds;
  } cases[] = {
      {nullptr, KeyDecoder::kEscDelay}, {"", KeyDecoder::kEscDelay},   {"250", 0.25},
      {"0", 0.0},                       {"-5", KeyDecoder::kEscDelay}, {"25ms", KeyDecoder::kEscDelay},
      {" 25", KeyDecoder::kEscDelay},   {"0.5", KeyDecoder::kEscDelay}, {"99999999999", KeyDecoder::kEscDelay},
      {"60000", 10.0},
  };
  // The null value needs its own label, as streaming a null char pointer is undefined.
  for (const auto& c : cases) EXPECT_EQ(EscDelayOf(c.value), c.seconds) << (c.value ? c.value : "(unset)");

  KeyDecoder byDefault;
  byDefault.Feed("\x1b", 1.0);
  EXPECT_TRUE(byDefault.Next(1.1)) << "without ESCDELAY a lone Esc acts within 100 ms";
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWithinTheDelayIsOneKey) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 5.0);
  EXPECT_FALSE(decoder.Next(5.01));
  decoder.Feed("[1;", 5.02);
  EXPECT_FALSE(decoder.Next(5.03));  // the delay runs from the latest byte
  decoder.Feed("5D", 5.04);
  // Zero means that a key is ready now: the final D completes the sequence, so there is no delay
  // to sit out.
  EXPECT_EQ(decoder.PendingDelay(5.04), 0);
  auto key = decoder.Next(5.04);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->text, Ext(115));
  EXPECT_FALSE(decoder.Next(9.0));
}

TEST(KeyDecoder, TypeAheadDecodesInOrder) {
  KeyDecoder decoder;
  auto keys = DecodeAll(decoder, "a\x1b[A\x1b[2;5~" "b\r");
  ASSERT_EQ(keys.size(), 5u) << Describe(keys);
  EXPECT_EQ(keys[0].text, "a");
  EXPECT_EQ(keys[1].text, Ext(72));
  EXPECT_EQ(keys[2].caught, 146);
  EXPECT_EQ(keys[3].text, "b");
  EXPECT_EQ(keys[4].text, "\r");
}

TEST(KeyDecoder, Utf8CharacterIsOneKeystroke) {
  // Characters come out as their code page 437 byte, such as 130 for e acute. One without a code
  // gives a single "?", not one for each of its bytes. 0xE9 would open a three-byte character, but
  // "x" cannot continue it, so it is taken as Latin-1 and the "x" survives as a key.
  const std::vector<KeyCase> cases = {
      {"e acute", "\xc3\xa9", std::string(1, char(130))},
      {"box line", "\xe2\x94\x80", std::string(1, char(196))},
      {"pound", "\xc2\xa3", std::string(1, char(156))},
      {"euro has no code", "\xe2\x82\xac", "?"},
      {"emoji has no code", "\xf0\x9f\x98\x80", "?"},
      {"latin-1 byte", "\xe9x", std::string(1, char(130)) + "x"},
      {"stray continuation", "\x80", "?"},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    std::string got;
    for (const auto& k : DecodeAll(decoder, c.bytes)) got += k.text;
    EXPECT_EQ(got, c.text) << c.name;
  }

  KeyDecoder split;
  split.Feed("\xe2\x94", 1.0);
  // Two of the three bytes are here, so the decoder must hold them rather than answer "?" too
  // early.
  EXPECT_FALSE(split.Next(1.001));
  split.Feed("\x80", 1.002);
  auto key = split.Next(1.002);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->text, std::string(1, char(196)));
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  struct Unknown {
    const char* name;
    std::string bytes;
  };
  // The endings differ by kind. BEL closes an OSC string but is plain content in a DCS, where
  // ending at it would type "3.3". An X10 mouse report has three raw bytes after the M, which may
  // be above 0x7F and must not be read as UTF-8. The Linux console's F1 has a second "[" that must
  // not count as the end, or "A" would be typed.
  const std::vector<Unknown> cases = {
      {"F5", "\x1b[15~"},
      {"F1 SS3", "\x1bOP"},
      {"Alt+Up", "\x1b[1;3A"},
      {"Ctrl+Alt+Del", "\x1b[3;7~"},
      {"device attributes reply", "\x1b[?1;2c"},
      {"Linux console F1", "\x1b[[A"},
      {"Alt+x", "\x1bx"},
      {"Alt+Enter", "\x1b\r"},
      {"Alt+Up as ESC ESC", "\x1b\x1b[A"},
      {"Alt+e acute", "\x1b\xc3\xa9"},
      {"paste start", "\x1b[200~"},
      {"paste end", "\x1b[201~"},
      {"intermediate byte", "\x1b[1 q"},
      {"cursor position report", "\x1b[12;40R"},
      {"focus out", "\x1b[O"},
      {"mode report", "\x1b[?2004;1$y"},
      {"key with a private final", "\x1b[97;5u"},
      {"CSI longer than any key", "\x1b[?" + std::string(60, '1') + ";2c"},
      {"X10 mouse report", "\x1b[M !!"},
      {"X10 mouse report beyond column 95", "\x1b[M#\xe0\xc3"},
      {"SGR mouse press", "\x1b[<0;12;5M"},
      {"SGR mouse release", "\x1b[<0;112;45m"},
      {"urxvt mouse report", "\x1b[32;12;5M"},
      {"OSC ended by BEL", "\x1b]0;title\a"},
      {"OSC ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\"},
      {"OSC holding UTF-8 and controls", "\x1b]2;h\xc3\xa9\rllo\a"},
      {"DCS", "\x1bP1$r0m\x1b\\"},
      {"DCS holding BEL", "\x1bP>|tmux\a3.3\x1b\\"},
      {"APC", "\x1b_Gi=1;OK\x1b\\"},
      {"PM", "\x1b^note\x1b\\"},
      {"SOS", "\x1bXtext\x1b\\"},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    // The added "x" is a probe: it is the only key when the sequence takes exactly its own bytes.
    // One byte too few would show as an extra key, one too many would eat the "x".
    auto keys = DecodeAll(decoder, c.bytes + "x");
    ASSERT_EQ(keys.size(), 1u) << c.name << ": " << Describe(keys);
    EXPECT_EQ(keys[0].text, "x") << c.name;
  }
}

TEST(KeyDecoder, UnfinishedSequenceIsDroppedAfterTheDelay) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;", 1.0);
  EXPECT_FALSE(decoder.Next(1.01));
  EXPECT_GT(decoder.PendingDelay(1.01), 0);
  // Asking after the delay is what drops the held bytes, and they give no key, not even an Esc.
  EXPECT_FALSE(decoder.Next(2.0));
  EXPECT_LT(decoder.PendingDelay(2.0), 0);
  decoder.Feed("5D", 2.0);  // too late to finish it: plain keys now
  auto keys = std::vector<RawKey>{};
  while (auto k = decoder.Next(2.0)) keys.push_back(*k);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].text, "5");
  EXPECT_EQ(keys[1].text, "D");

  KeyDecoder broken;  // a control byte breaks a sequence off; it still counts
  auto got = DecodeAll(broken, "\x1b[1\r");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text, "\r");
}

struct Piece {
  double at;
  std::string bytes;
};

// Pieces as reads bring them, the decoder asked for keys before and after
// each as the terminal's wait does: keys within the Esc delay belong together.
TEST(KeyDecoder, SequencesAndStringsAcrossReads) {
  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<std::string> keys;
  };
  // In the cases that give way, the gap of 0.5 s outlasts the delay and the later bytes are plain
  // keys. An Esc within a string ends it only when a backslash follows; with "[A" after it, the
  // string is dropped and Up comes through. Paste markers vanish even when split between reads,
  // and the text between them arrives as ordinary keys.
  const std::vector<Case> cases = {
      {"OSC split", {{1.000, "\x1b]0;ti"}, {1.010, "tle\ax"}}, {"x"}},
      {"OSC split after its Esc", {{1.000, "\x1b]0;t\x1b"}, {1.010, "\\x"}}, {"x"}},
      {"X10 mouse report split", {{1.000, "\x1b[M "}, {1.010, "!!x"}}, {"x"}},
      {"long CSI split", {{1.000, "\x1b[" + std::string(40, '1')}, {1.010, "1;5Dx"}}, {"x"}},
      {"OSC without end gives way after the delay", {{1.000, "\x1b]0;title"}, {1.500, "ab"}}, {"a", "b"}},
      {"DCS ending in Esc gives way after the delay", {{1.000, "\x1bPq\x1b"}, {1.500, "a"}}, {"a"}},
      {"long CSI gives way after the delay", {{1.000, "\x1b[" + std::string(40, '1')}, {1.500, "1x"}}, {"1", "x"}},
      {"string broken off by a key", {{1.000, "\x1b]0;title\x1b[A"}}, {Ext(72)}},
      {"long CSI broken off by Enter", {{1.000, "\x1b[" + std::string(40, '1') + "\r"}}, {"\r"}},
      {"pasted text between the markers",
       {{1.000, "\x1b[200~19"}, {1.001, "90\r\x1b[20"}, {1.002, "1~"}},
       {"1", "9", "9", "0", "\r"}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    std::vector<RawKey> keys;
    auto take = [&](double now) {
      while (auto key = decoder.Next(now)) keys.push_back(*key);
    };
    for (const Piece& piece : c.pieces) {
      take(piece.at);
      decoder.Feed(piece.bytes, piece.at);
      take(piece.at);
    }
    // One more second settles whatever the last piece left held.
    take(c.pieces.back().at + 1);
    std::vector<std::string> texts;
    for (const auto& k : keys) texts.push_back(k.text);
    EXPECT_EQ(texts, c.keys) << c.name << ": " << Describe(keys);
    EXPECT_LT(decoder.PendingDelay(c.pieces.back().at + 1), 0) << c.name;
  }
}

// During a pause the terminal reads on without asking for keys: a string or
// sequence whose end has not come within the delay still gives way to them.
TEST(KeyDecoder, WhatWasLeftUnendedGivesWayWhileNoKeyIsAskedFor) {
  const std::vector<std::string> unended = {"\x1b]0;title", "\x1bPq\x1b", "\x1b[" + std::string(40, '1')};
  for (const std::string& start : unended) {
    KeyDecoder decoder;
    decoder.Feed(start, 1.0);
    // No Next comes between the two Feeds, so the gap of half a second can only be noticed from
    // the time given to Feed. Otherwise "ab" would be taken as more of the unended string.
    decoder.Feed("ab", 1.5);
    std::vector<RawKey> keys;
    while (auto key = decoder.Next(1.5)) keys.push_back(*key);
    ASSERT_EQ(keys.size(), 2u) << Describe(keys);
    EXPECT_EQ(keys[0].text + keys[1].text, "ab");
  }
}

TEST(KeyDecoder, EscEscIsTwoEscKeys) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> keys;
  };
  // Two Esc bytes also begin Alt+Up as some terminals send it, which is swallowed. In the last
  // case only the first Esc is a key, and the remaining "ESC ESC [ A" is that sequence.
  const std::vector<Case> cases = {
      {"two", "\x1b\x1b", {"\x1b", "\x1b"}},
      {"three", "\x1b\x1b\x1b", {"\x1b", "\x1b", "\x1b"}},
      {"four", "\x1b\x1b\x1b\x1b", {"\x1b", "\x1b", "\x1b", "\x1b"}},
      {"Esc, then Alt+Up", "\x1b\x1b\x1b[A", {"\x1b"}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    auto keys = DecodeAll(decoder, c.bytes);
    std::vector<std::string> texts;
    for (const auto& k : keys) texts.push_back(k.text);
    EXPECT_EQ(texts, c.keys) << c.name << ": " << Describe(keys);
  }
}

// `unit` over and over, about n bytes.
std::string Repeated(std::string_view unit, std::size_t n) {
  // Appends whole units only, so a sequence is not cut short and the result may pass n: the
  // 17-byte mouse unit gives 262157 bytes for 262144. The unit must not be empty, or the loop
  // would not end.
  std::string out;
  while (out.size() < n) out += unit;
  return out;
}

// Decodes the bytes fed in pieces of `piece` bytes (0: all at once), each
// taken as it comes; the keys, the last key and the bytes moved doing it.
struct Decoded {
  std::size_t keys = 0;
  std::string last;
  std::size_t moved = 0;
};
Decoded DecodeFlood(const std::string& bytes, std::size_t piece) {
  KeyDecoder decoder;
  Decoded d;
  auto take = [&](double now) {
    while (auto key = decoder.Next(now)) {
      ++d.keys;
      d.last = key->text;
    }
  };
  // The step is zero only for empty input fed all at once, and then the loop below does not run.
  const std::size_t step = piece == 0 ? bytes.size() : piece;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    decoder.Feed(std::string_view(bytes).substr(at, step), 10.0);
    // The clock stands still during the flood, so no delay can run out and cut a sequence short;
    // the call at 11.0 then releases an Esc still held.
    take(10.0);
  }
  take(11.0);
  d.moved = decoder.MovedBytes();
  return d;
}

// A paste or a flood of any length: constant stack, and the decoded bytes
// are dropped from the buffer moving fewer bytes than they are, so a byte
// costs the same however many wait behind it (a decoder that moves what
// waits at every key moves 32 GiB here; one that reads an unfinished string
// again from its start at every piece never ends). Its speed: scripts/bench.sh.
TEST(KeyDecoder, AFloodOfAnyLengthDecodesInConstantStackAndLinearTime) {
  constexpr std::size_t kFlood = 1 << 18;
  struct Flood {
    const char* name;
    std::string bytes;
    std::size_t piece;
    // True when each byte is a key of its own. Otherwise the whole flood is swallowed and only the
    // closing "y" counts, which also proves that the end was recognised.
    bool keyPerByte;
    std::string last;
  };
  const std::vector<Flood> cases = {
      {"Esc bytes", std::string(kFlood, '\x1b'), 0, true, "\x1b"},
      {"letters", std::string(kFlood, 'a'), 0, true, "a"},
      {"one endless sequence", "\x1b[" + std::string(kFlood, '1') + "xy", 0, false, "y"},
      {"one endless sequence, byte by byte", "\x1b[" + std::string(kFlood, '1') + "xy", 1, false, "y"},
      {"one endless OSC string, byte by byte", "\x1b]0;" + std::string(kFlood, 'a') + "\ay", 1, false, "y"},
      {"one endless DCS string, in reads", "\x1bP" + std::string(kFlood, 'a') + "\x1b\\y", 256, false, "y"},
      {"mouse reports", Repeated("\x1b[M !!\x1b[<0;80;25m", kFlood) + "y", 0, false, "y"},
  };
  for (const auto& c : cases) {
    const Decoded flood = DecodeFlood(c.bytes, c.piece);
    EXPECT_EQ(flood.keys, c.keyPerByte ? kFlood : 1) << c.name;
    EXPECT_EQ(flood.last, c.last) << c.name;
    EXPECT_LT(flood.moved, c.bytes.size()) << c.name;
  }
}

}  // namespace
}  // namespace wexa

#include "console/key_decoder.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "core/cp437.h"

namespace wexa {

namespace {

constexpr char kEsc = '\x1b';
constexpr char kBell = '\a';
// No key of the table is longer; a longer run of parameter bytes is noise
// (a paste, a flood) and is dropped as it comes, up to its final byte.
constexpr std::size_t kMaxSequence = 32;
// Decoded bytes are cut from the buffer once they are this many and at
// least half of it, so every byte is moved a bounded number of times.
constexpr std::size_t kCompactAt = 4096;
// A longer wait would leave Esc without use; the waits' time limits stay small.
constexpr int kLongestEscDelayMs = 10000;

RawKey Ordinary(std::uint8_t code) { return RawKey{std::string(1, char(code)), 0}; }

RawKey Extended(int scan, int caught = 0) {
  std::string text(1, '\0');
  text += char(scan);
  return RawKey{text, caught};
}

bool InRange(char c, int low, int high) {
  auto u = static_cast<unsigned char>(c);
  return u >= low && u <= high;
}

// Length of the UTF-8 character a lead byte begins; 0 when it begins none.
std::size_t Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A byte that begins no UTF-8 character is taken as Latin-1 (an 8-bit
// terminal); C1 controls have no character.
std::uint8_t Latin1Code(std::uint8_t byte) {
  if (byte < 0xA0) return '?';
  return UnicodeToCp437(byte).value_or('?');
}

enum class Mod { Plain, Ctrl, Other };

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8). Shift
// leaves these keys as they are, as on the PC.
Mod ModifierOf(int param) {
  if (param <= 2) return Mod::Plain;
  if (param == 5 || param == 6) return Mod::Ctrl;
  return Mod::Other;
}

// The scan codes of the cursor keys: plain and with Ctrl.
struct CursorKey {
  char final;
  int plain;
  int ctrl;
};
constexpr CursorKey kCursorKeys[] = {
    {'A', kScanUp, kScanCtrlUp},     {'B', kScanDown, kScanCtrlDown},
    {'C', kScanRight, kScanCtrlRight}, {'D', kScanLeft, kScanCtrlLeft},
    {'H', kScanHome, kScanCtrlHome}, {'F', kScanEnd, kScanCtrlEnd},
};

std::optional<RawKey> CursorKeyFor(char final, Mod mod) {
  if (mod == Mod::Other) return std::nullopt;
  for (const auto& k : kCursorKeys) {
    if (k.final == final) return Extended(mod == Mod::Ctrl ? k.ctrl : k.plain);
  }
  return std::nullopt;
}

// The editing keys of "ESC [ n ~": Home, Ins, Del, End, PgUp, PgDn.
std::optional<RawKey> TildeKeyFor(int number, Mod mod) {
  if (mod == Mod::Other) return std::nullopt;
  bool ctrl = mod == Mod::Ctrl;
  switch (number) {
    case 1:
    case 7: return Extended(ctrl ? kScanCtrlHome : kScanHome);
    case 4:
    case 8: return Extended(ctrl ? kScanCtrlEnd : kScanEnd);
    case 2: return ctrl ? Extended(kCaughtCtrlIns, kCaughtCtrlIns) : Extended(kScanIns);
    case 3: return ctrl ? Extended(kCaughtCtrlDel, kCaughtCtrlDel) : Extended(kScanDel);
    case 5: return Extended(ctrl ? kScanCtrlPgUp : kScanPgUp);
    case 6: return Extended(ctrl ? kScanCtrlPgDn : kScanPgDn);
    default: return std::nullopt;
  }
}

// Numeric parameters "n;m;..." (an empty one is -1); nullopt when the text
// holds anything else (private markers, sub-parameters).
std::optional<std::vector<int>> Numbers(std::string_view params) {
  std::vector<int> out;
  if (params.empty()) return out;
  int value = -1;
  for (char c : params) {
    if (c == ';') {
      out.push_back(value);
      value = -1;
    } else if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 100000) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  out.push_back(value);
  return out;
}

int NumberAt(const std::vector<int>& numbers, std::size_t i, int fallback) {
  return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : fallback;
}

std::optional<RawKey> CsiKey(std::string_view params, char final) {
  auto numbers = Numbers(params);
  if (!numbers) return std::nullopt;
  int first = NumberAt(*numbers, 0, 1);
  int second = NumberAt(*numbers, 1, 1);
  switch (final) {
    case '~': return TildeKeyFor(first, ModifierOf(second));
    case '^': return TildeKeyFor(first, Mod::Ctrl);  // rxvt's Ctrl+ form
    case 'Z': return ModifierOf(second) == Mod::Plain ? std::optional(Extended(kScanShiftTab)) : std::nullopt;
    default: break;
  }
  // "ESC [ 1 ; m X"; some terminals send the modifier alone, "ESC [ m X".
  int mod = numbers->size() >= 2 ? second : first;
  if (numbers->size() >= 2 && first != 1) return std::nullopt;
  return CursorKeyFor(final, ModifierOf(mod));
}

std::optional<RawKey> Ss3Key(std::string_view params, char final) {
  auto numbers = Numbers(params);
  if (!numbers) return std::nullopt;
  Mod mod = ModifierOf(numbers->empty() ? 1 : NumberAt(*numbers, numbers->size() - 1, 1));
  if (auto key = CursorKeyFor(final, mod)) return key;
  if (mod != Mod::Plain) return std::nullopt;
  switch (final) {
    case 'a': return Extended(kScanCtrlUp);  // rxvt's Ctrl+cursor keys
    case 'b': return Extended(kScanCtrlDown);
    case 'c': return Extended(kScanCtrlRight);
    case 'd': return Extended(kScanCtrlLeft);
    case 'M': return Ordinary('\r');  // keypad in application mode
    case 'X': return Ordinary('=');
    default: break;
  }
  if (final >= 'j' && final <= 'y') return Ordinary(std::string_view("*+,-./0123456789")[final - 'j']);
  return std::nullopt;
}

}  // namespace

double EscDelayOf(const char* escdelay) {
  if (escdelay == nullptr) return KeyDecoder::kEscDelay;
  const std::string_view text(escdelay);
  int ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || ms < 0) return KeyDecoder::kEscDelay;
  return std::min(ms, kLongestEscDelayMs) / 1000.0;
}

void KeyDecoder::Feed(const std::uint8_t* bytes, std::size_t count, double now) {
  if (count == 0) return;
  EndStale(now);  // before the new bytes can count as its own
  pending_.append(reinterpret_cast<const char*>(bytes), count);
  lastByteTime_ = now;
  DropComplete();
}

void KeyDecoder::Feed(std::string_view bytes, double now) {
  Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), now);
}

KeyDecoder::Parsed KeyDecoder::PlainByte(std::uint8_t byte) const {
  switch (byte) {
    case 0x7F: return {Parsed::Key, 1, Ordinary(backspaceIsDel_ ? 8 : 127)};
    case 0x08: return {Parsed::Key, 1, Ordinary(backspaceIsDel_ ? 127 : 8)};
    case 0x00: return {Parsed::Key, 1, Extended(kScanCtrl2)};  // Ctrl+2, as on the PC
    default: return {Parsed::Key, 1, Ordinary(byte)};
  }
}

KeyDecoder::Parsed KeyDecoder::Parse(std::string_view s, Inside inside) const {
  switch (inside) {
    case Inside::Csi: return CsiRest(s);
    case Inside::Osc:
    case Inside::String: return StringRest(s, inside);
    case Inside::Nothing: break;
  }
  auto lead = static_cast<std::uint8_t>(s[0]);
  if (lead == 0x1B) return ParseEscape(s);
  if (lead < 0x80) return PlainByte(lead);
  std::size_t length = Utf8Length(lead);
  if (length == 0) return {Parsed::Key, 1, Ordinary(Latin1Code(lead))};
  char32_t ch = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return {Parsed::Incomplete};
    if (!InRange(s[i], 0x80, 0xBF)) return {Parsed::Key, 1, Ordinary(Latin1Code(lead))};
    ch = (ch << 6) | (static_cast<std::uint8_t>(s[i]) & 0x3F);
  }
  bool overlong = (length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000);
  if (overlong || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
    return {Parsed::Key, 1, Ordinary(Latin1Code(lead))};
  }
  return {Parsed::Key, length, Ordinary(UnicodeToCp437(ch).value_or('?'))};
}

KeyDecoder::Parsed KeyDecoder::ParseEscape(std::string_view s) const {
  if (s.size() < 2) return {Parsed::Incomplete};
  const char second = s[1];
  switch (second) {
    case '[':
    case 'O': return ParseCsi(s);
    case ']': return {Parsed::Drop, 2, Inside::Osc};
    case 'P':  // DCS, SOS, PM, APC
    case 'X':
    case '^':
    case '_': return {Parsed::Drop, 2, Inside::String};
    case kEsc: return EscapeEscape(s);
    case 'd':
    case 'D': return {Parsed::Key, 2, Extended(kScanAltD)};
    default: break;
  }
  auto byte = static_cast<std::uint8_t>(second);
  if (byte >= 0x80) {  // Alt with a character beyond ASCII
    Parsed ch = Parse(s.substr(1), Inside::Nothing);
    if (ch.kind == Parsed::Incomplete) return ch;
    return {Parsed::Drop, ch.length + 1};
  }
  return {Parsed::Drop, 2};
}

// CSI ("ESC [") or SS3 ("ESC O"): parameters, intermediates (CSI only) and
// a final byte; the cursor and editing keys are among them.
KeyDecoder::Parsed KeyDecoder::ParseCsi(std::string_view s) const {
  const bool csi = s[1] == '[';
  if (csi && s.size() > 2 && s[2] == '[') {  // the Linux console's F1-F5
    return s.size() < 4 ? Parsed{Parsed::Incomplete} : Parsed{Parsed::Drop, 4};
  }
  if (csi && s.size() > 2 && s[2] == 'M') {  // an X10 mouse report: button, column and row bytes
    return s.size() < 6 ? Parsed{Parsed::Incomplete} : Parsed{Parsed::Drop, 6};
  }
  std::size_t i = 2;
  while (i < s.size() && i < kMaxSequence && InRange(s[i], 0x30, 0x3F)) ++i;
  std::size_t paramsEnd = i;
  while (csi && i < s.size() && i < kMaxSequence && InRange(s[i], 0x20, 0x2F)) ++i;
  if (i >= kMaxSequence) return {Parsed::Drop, i, Inside::Csi};
  if (i >= s.size()) return {Parsed::Incomplete};
  if (!InRange(s[i], 0x40, 0x7E)) return {Parsed::Drop, i};  // broken off: drop what came
  std::string_view params = s.substr(2, paramsEnd - 2);
  bool intermediates = i != paramsEnd;
  auto key = intermediates ? std::nullopt : csi ? CsiKey(params, s[i]) : Ss3Key(params, s[i]);
  if (key) return {Parsed::Key, i + 1, *key};
  return {Parsed::Drop, i + 1};
}

// The rest of a sequence too long for a key, up to its final byte; any
// other byte breaks it off and is decoded anew.
KeyDecoder::Parsed KeyDecoder::CsiRest(std::string_view s) const {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (InRange(s[i], 0x40, 0x7E)) return {Parsed::Drop, i + 1, Inside::Nothing};
    if (!InRange(s[i], 0x20, 0x3F)) return {Parsed::Drop, i, Inside::Nothing};
  }
  return {Parsed::Drop, s.size(), Inside::Csi};
}

// The rest of a control string, up to ESC "\" or, after OSC, BEL. Any other
// Esc ends it as well and begins what follows, as on a VT100.
KeyDecoder::Parsed KeyDecoder::StringRest(std::string_view s, Inside inside) const {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == kBell && inside == Inside::Osc) return {Parsed::Drop, i + 1, Inside::Nothing};
    if (s[i] != kEsc) continue;
    if (i + 1 < s.size()) return {Parsed::Drop, s[i + 1] == '\\' ? i + 2 : i, Inside::Nothing};
    if (i == 0) return {Parsed::Incomplete};  // the Esc of ESC "\", or of what follows
    return {Parsed::Drop, i, inside};
  }
  return {Parsed::Drop, s.size(), inside};
}

// ESC ESC "[" or ESC ESC "O" is Alt with a cursor or editing key, dropped
// whole; any other ESC ESC is an Esc key and whatever the second one begins.
KeyDecoder::Parsed KeyDecoder::EscapeEscape(std::string_view s) const {
  if (s.size() < 3) return {Parsed::Incomplete};
  if (s[2] != '[' && s[2] != 'O') return {Parsed::Key, 1, Ordinary(27)};
  Parsed inner = ParseEscape(s.substr(1));  // one level: s[1..] starts ESC "[" or ESC "O"
  if (inner.kind == Parsed::Incomplete) return inner;
  return {Parsed::Drop, inner.length + 1, inner.next};
}

KeyDecoder::Parsed KeyDecoder::Expire(std::string_view s, Inside inside) const {
  if (inside != Inside::Nothing) return {Parsed::Drop, s.size(), Inside::Nothing};  // a string's last Esc
  if (s == "\x1b" || (s.size() > 1 && s[0] == kEsc && s[1] == kEsc)) return {Parsed::Key, 1, Ordinary(27)};
  if (s[0] == kEsc) return {Parsed::Drop, s.size()};
  return {Parsed::Key, 1, Ordinary(Latin1Code(static_cast<std::uint8_t>(s[0])))};
}

void KeyDecoder::Consume(const Parsed& parsed) {
  head_ += parsed.length;
  inside_ = parsed.next;
  if (head_ >= pending_.size()) {
    pending_.clear();
    head_ = 0;
  } else if (head_ >= kCompactAt && head_ * 2 >= pending_.size()) {
    moved_ += pending_.size() - head_;
    pending_.erase(0, head_);
    head_ = 0;
  }
}

void KeyDecoder::DropComplete() {
  while (head_ < pending_.size()) {
    Parsed p = Parse(std::string_view(pending_).substr(head_), inside_);
    if (p.kind != Parsed::Drop) return;
    Consume(p);
  }
}

std::optional<RawKey> KeyDecoder::Next(double now) {
  const bool late = now >= EscDeadline();
  while (head_ < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(head_);
    Parsed p = Parse(rest, inside_);
    if (p.kind == Parsed::Incomplete) {
      if (!late) return std::nullopt;
      p = Expire(rest, inside_);
    }
    Consume(p);
    if (p.kind == Parsed::Key) return p.key;
  }
  EndStale(now);
  return std::nullopt;
}

void KeyDecoder::EndStale(double now) {
  if (inside_ == Inside::Nothing || now < EscDeadline()) return;
  Consume(Expire(std::string_view(pending_).substr(head_), inside_));
}

double KeyDecoder::PendingDelay(double now) const {
  std::string_view rest = std::string_view(pending_).substr(head_);
  Inside inside = inside_;
  while (!rest.empty()) {
    Parsed p = Parse(rest, inside);
    if (p.kind == Parsed::Key) return 0;
    if (p.kind == Parsed::Incomplete) break;
    rest.remove_prefix(p.length);
    inside = p.next;
  }
  if (rest.empty() && inside == Inside::Nothing) return -1;
  double left = EscDeadline() - now;
  return left > 0 ? left : 0;
}

}  // namespace wexa

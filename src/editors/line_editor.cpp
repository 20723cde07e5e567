#include "editors/line_editor.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/terminal.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/glyphs.h"
#include "core/state.h"
#include "editors/layer_reset.h"

namespace wexa {

namespace {

constexpr int kLineMax = 76;
constexpr char kSpaceDot = kMiddleDot;     // a space shown in the line
constexpr char kBonepileDot = kBulletDot;  // a space shown in the bonepile

// Ordinary key codes the editor acts on.

// ------------------------------------------------------------ one edit

struct LineEdit {
  int row = 0;
  EditLineMode mode = EditLineMode::PlainText;
  std::string entry;  // the caller's text
  std::string work;
  int pos = 1;  // 1-based; the cursor's column is pos + 2
  bool insert = false;
  std::string bonepile;
  bool bonepileInUse = false;  // a character has been taken from it
  std::string zap;
  bool lastKeyDel = false;
  bool leave = false;
  bool keep = false;  // the caller's text becomes the work text
};

int Length(const LineEdit& e) { return static_cast<int>(e.work.size()); }

KeyPress ExtendedKey(int code) { return {KeyKind::Extended, std::string(1, '\0') + char(code), code}; }

void EmptyBonepile(LineEdit& e) {
  e.bonepile.clear();
  e.bonepileInUse = false;
}

// A cursor movement ends the use of the bonepile.
void MovingClears(LineEdit& e) {
  if (e.bonepileInUse) EmptyBonepile(e);
}

// A cursor movement, when it is allowed.
void MoveBy(LineEdit& e, bool allowed, int to) {
  if (!allowed) return;
  e.pos = to;
  MovingClears(e);
}

void StartOver(LineEdit& e, std::string_view text) {
  e.work = text;
  e.pos = 1;
  EmptyBonepile(e);
  e.insert = false;
}

// ------------------------------------------------------------ drawing

void DrawEditingKeys() {
  const std::vector<std::string>& texts = BuiltinLines(BuiltinFile::EditKeys);
  if (texts.empty()) return;
  Locate(17, 2);
  PrintText(texts[0]);
  for (std::size_t i = 1; i < texts.size(); ++i) {
    Locate(18 + static_cast<int>((i - 1) / 2), i % 2 == 1 ? 2 : 47);  // pairs of entries
    PrintText(texts[i]);
  }
}

void DrawEditorScreen(const LineEdit& e) {
  SetColor(gColors.NormalText, gColors.Background);
  CenterText(e.row - 4, 0, "The line of text currently reads:-");
  SetColor(gColors.Bright);
  CenterText(e.row - 3, 0, e.entry);
  DrawEditingKeys();
  KeyHelp(e.mode == EditLineMode::Header ? KeyHelpLine::Header : KeyHelpLine::Accept);
  SetColor(gColors.Bright, gColors.Background);
  DrawBox(e.row - 2, 1, e.row + 2, 80, BoxStyle::Double);
}

// Spaces before the first character and behind the last show as dots; the
// first space behind the last word stays plain while typing at the end.
std::string MarkSpaces(const LineEdit& e) {
  std::string shown = e.work;
  const int len = Length(e);
  int last = 0;
  for (int i = 1; i <= len; ++i) {
    if (e.work[i - 1] != ' ') last = i;
  }
  const int trail = len >= e.pos ? last + 1 : last + 2;
  int first = len + 1;
  for (int i = 1; i <= len; ++i) {
    if (static_cast<unsigned char>(e.work[i - 1]) > 32) {
      first = i;
      break;
    }
    shown[i - 1] = kSpaceDot;
  }
  const bool noDots = len < trail && first == 1;
  CenterText(e.row - 1, 0, noDots || e.lastKeyDel ? std::string(19, ' ') : "Dots denote spaces.");
  for (int i = trail; i <= len; ++i) shown[i - 1] = kSpaceDot;
  return shown;
}

std::string Fitted(std::string text) {
  text.resize(kLineMax, ' ');
  return text;
}

void ShowBonepile(LineEdit& e) {
  std::string line(kLineMax, ' ');
  if (e.bonepile.empty()) {
    EmptyBonepile(e);
  } else {
    std::string shown = e.bonepile.substr(0, kLineMax);
    for (char& ch : shown) {
      if (ch == ' ') ch = kBonepileDot;
    }
    line.replace(line.size() - shown.size(), shown.size(), shown);
  }
  Locate(e.row + 1, 3);
  SetColor(gColors.Bright, gColors.Background);
  PrintLine(line);
}

void ShowPass(LineEdit& e) {
  std::string shown = e.work;
  if (!e.work.empty()) {
    SetColor(gColors.NormalText, gColors.Background);
    shown = MarkSpaces(e);
  } else {
    e.pos = 1;
  }
  Locate(e.row, 3);
  SetColor(gColors.FieldText, gColors.FieldBackground);
  PrintLine(Fitted(shown));
  ShowBonepile(e);
  Locate(e.row - 1, 3);
  SetColor(e.insert ? gColors.Bright : gColors.NormalText);
  PrintLine(e.insert ? "Insert  " : "Overtype");
  // The cursor stops at both ends of the field.
  if (e.pos < 1 || e.pos > kLineMax) {
    e.pos = e.pos < 1 ? 1 : kLineMax;
    Chirp();
  }
  Locate(e.row - 1, 72);
  SetColor(gColors.NormalText);
  PrintLine(FormatUsing(" Col ##", {static_cast<double>(e.pos)}));
  SetColor(gColors.FieldText, gColors.FieldBackground);
  Locate(e.row, e.pos + 2, 1);
}

// ------------------------------------------------------------ ordinary keys

void TypeCharacter(LineEdit& e, char ch) {
  const int len = Length(e);
  const auto at = static_cast<std::size_t>(e.pos - 1);
  if (!e.insert) {
    if (e.pos <= len && len < kLineMax) {
      e.work[at] = ch;
      ++e.pos;
    } else if (e.pos > len && len < kLineMax) {
      e.work += ch;
      ++e.pos;
    } else if (len == kLineMax) {
      e.work[at] = ch;
    } else {
      Chirp();
    }
  } else if (e.pos <= len && len < kLineMax) {
    e.work.insert(at, 1, ch);
    ++e.pos;
  } else if (e.pos > len) {
    e.work += ch;
    ++e.pos;
  } else {
    e.insert = false;  // a full line takes no more characters
    Chirp();
  }
}

void EraseLeft(LineEdit& e) {
  if (e.pos == 1) {
    Chirp();
    return;
  }
  if (e.pos - 1 <= Length(e)) e.work.erase(static_cast<std::size_t>(e.pos - 2), 1);
  --e.pos;
  MovingClears(e);
}

// Enter with the cursor in the line first brings it to the start, then asks.
bool Enter(LineEdit& e) {
  if (e.work == e.entry) {
    e.leave = true;
    return false;
  }
  if (e.pos > 1) {
    e.pos = 1;
    return true;
  }
  KeyHelp(KeyHelpLine::Blank);
  SetColor(gColors.Highlight, gColors.Background);
  Chirp();
  CenterText(kBottomRow, 0, " Keep this revision? (Y/n): Y ");
  Locate(kBottomRow, CursorColumn() - 2);
  e.keep = YesNo(YesNoMode::EnterYes).Yes();
  e.leave = true;
  return false;
}

// The line and the zap buffer change places; a line zapped away leaves an
// empty line, an empty line brings the zapped text back.
void ZapOrUnzap(LineEdit& e) {
  e.work.swap(e.zap);
  if (!e.zap.empty()) e.work.clear();
}

// ------------------------------------------------------------ extended keys

// A space at position i followed by a character above code 32: a word starts at i + 1.
bool WordStartsAfter(const LineEdit& e, int i) {
  return i >= 1 && i < Length(e) && e.work[i - 1] == ' ' && static_cast<unsigned char>(e.work[i]) > 32;
}

void WordRight(LineEdit& e) {
  const int len = Length(e);
  if (len <= e.pos) return;
  int i = e.pos + 1;
  while (i < len && !WordStartsAfter(e, i)) ++i;
  MoveBy(e, true, i < len ? i + 1 : len + 1);
}

void WordLeft(LineEdit& e) {
  if (e.pos <= 1) return;
  int i = e.pos - 2;  // a word that starts under the cursor is passed over
  while (i >= 1 && !WordStartsAfter(e, i)) --i;
  MoveBy(e, true, i >= 1 ? i + 1 : 1);
}

void EndOfLine(LineEdit& e) {
  const int len = Length(e);
  if (len >= e.pos && len < kLineMax) {
    e.pos = len + 1;
  } else if (len > e.pos && len == kLineMax) {
    e.pos = kLineMax;
  } else {
    return;
  }
  MovingClears(e);
}

void DeleteToBonepile(LineEdit& e) {
  if (e.bonepileInUse) EmptyBonepile(e);
  if (e.pos <= Length(e)) {
    e.bonepile += e.work[static_cast<std::size_t>(e.pos - 1)];
    e.work.erase(static_cast<std::size_t>(e.pos - 1), 1);
  }
}

void InsertFromBonepile(LineEdit& e) {
  if (e.bonepile.empty()) return;
  if (Length(e) >= kLineMax) {
    Chirp();
    return;
  }
  const auto at = static_cast<std::size_t>(std::min(e.pos, Length(e) + 1) - 1);
  e.work.insert(at, 1, e.bonepile[0]);
  e.bonepile.erase(0, 1);
  e.bonepileInUse = true;
  ++e.pos;
}

// Returns the key to handle again on the next pass, if any.
std::optional<KeyPress> HandleExtendedKey(LineEdit& e, int code) {
  const int len = Length(e);
  switch (code) {
    case kScanIns: e.insert = !e.insert; break;
    case kScanRight: MoveBy(e, e.pos <= len && e.pos < kLineMax, e.pos + 1); break;
    case kScanLeft: MoveBy(e, e.pos > 1, e.pos - 1); break;
    case kScanHome: MoveBy(e, e.pos > 1, 1); break;
    case kScanEnd: EndOfLine(e); break;
    case kScanCtrlRight: WordRight(e); break;
    case kScanShiftTab: return ExtendedKey(kScanCtrlLeft);
    case kScanCtrlLeft: WordLeft(e); break;
    case kScanDel: DeleteToBonepile(e); break;
    case kCaughtCtrlIns: InsertFromBonepile(e); break;
    case kScanCtrlEnd:
      if (e.pos <= len) e.work.resize(static_cast<std::size_t>(e.pos - 1));
      break;
    case kCaughtCtrlDel: e.bonepile.clear(); break;
    case kScanCtrlHome: StartOver(e, e.entry); break;
    case kScanAltD:
      if (e.mode == EditLineMode::Header) StartOver(e, kTexts.Title);
      break;
    default: break;
  }
  return std::nullopt;
}

std::optional<KeyPress> HandleOrdinaryKey(LineEdit& e, const KeyPress& key) {
  switch (key.code) {
    case kCodeBackspace: EraseLeft(e); break;
    case kCodeTab: return ExtendedKey(kScanCtrlRight);
    case kCodeEnter:
      if (Enter(e)) return key;
      break;
    case kCodeEsc: e.leave = true; break;
    case kCodeCtrlBackspace: ZapOrUnzap(e); break;
    default:
      if (key.code >= 32 && key.code <= 126) TypeCharacter(e, static_cast<char>(key.code));
      break;
  }
  return std::nullopt;
}

std::optional<KeyPress> HandleKey(LineEdit& e, const KeyPress& key) {
  if (key.kind == KeyKind::Ordinary) return HandleOrdinaryKey(e, key);
  if (key.kind == KeyKind::Extended) return HandleExtendedKey(e, key.code);
  e.leave = true;  // no keyboard: nothing can be edited
  return std::nullopt;
}

}  // namespace

void EditLine(int row, std::string& text, EditLineMode mode) {
  LineEdit e;
  e.row = row;
  e.mode = mode;
  e.entry = text;
  DrawEditorScreen(e);
  StartOver(e, text);
  std::optional<KeyPress> again;
  while (!e.leave) {
    ShowPass(e);
    KeyPress key;
    if (again) {
      key = *again;
      again.reset();
    } else {
      key = GetKey();
      Locate(kKeep, kKeep, 0);
    }
    again = HandleKey(e, key);
    e.lastKeyDel = key.kind == KeyKind::Extended && key.code == kScanDel;
  }
  if (e.keep) text = e.work;
  Locate(1, 1, 0);
}

// The editors keep no state of their own.
void ClearEditorsState() {}

void ResetEditorsState() { ClearEditorsAndBeneath(); }

}  // namespace wexa

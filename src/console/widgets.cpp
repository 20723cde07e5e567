#include "console/widgets.h"

#include <algorithm>
#include <cstdlib>

#include "console/console.h"
#include "console/key_codes.h"
#include "core/ascii.h"
#include "core/builtin.h"

namespace wexa {

KeyHelpState gKeyHelp;

namespace {

constexpr int kKeyHelpWidth = 78;

struct Frame {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, leftSide, rightSide;
};

Frame FrameOf(int style) {
  switch (std::abs(style)) {
    case 1:
      return {char(218), char(191), char(192), char(217), char(196), char(179), char(179)};
    case 2:
      return {char(201), char(187), char(200), char(188), char(205), char(186), char(186)};
    case 3:
      return {0, 0, 0, 0, 0, char(222), char(221)};
    default:
      return {0, 0, 0, 0, 0, 0, 0};
  }
}

void PrintAt(int row, int col, std::string_view text) {
  Locate(row, col);
  PrintText(text);
}

std::string Repeat(int count, char ch) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ch); }

void BuildKeyHelpLines() {
  gKeyHelp.KeyHelpLines.assign(1, std::string(kKeyHelpWidth, ' '));
  for (const std::string& text : BuiltinList(BuiltinFile::Keyhelp)) {
    std::string line = text.substr(0, kKeyHelpWidth);
    line.resize(kKeyHelpWidth, ' ');
    gKeyHelp.KeyHelpLines.push_back(std::move(line));
  }
  gKeyHelp.EnterSymbol = {char(17), char(196), char(217)};
}

}  // namespace

void CenterText(int row, int offset, std::string_view text) {
  if (text.empty()) return;
  PrintAt(row, offset + 41 - static_cast<int>(text.size()) / 2, text);
}

void DrawBox(int top, int left, int bottom, int right, int style) {
  const int w = right - left - 1;
  const Frame f = FrameOf(style);
  if (style == 3) {
    PrintAt(top, left + 1, Repeat(w, char(223)));
    PrintAt(bottom, left + 1, Repeat(w, char(220)));
  } else if (style == 4) {
    PrintAt(top, left, Repeat(w + 2, char(220)));
    PrintAt(bottom, left, Repeat(w + 2, char(223)));
  } else {
    PrintAt(top, left, f.topLeft + Repeat(w, f.horizontal) + f.topRight);
    PrintAt(bottom, left, f.bottomLeft + Repeat(w, f.horizontal) + f.bottomRight);
  }
  if (style == 1 || style == 2) {
    for (int row = top + 1; row <= bottom - 1; ++row) {
      PrintAt(row, left, std::string(1, f.leftSide));
      PrintAt(row, right, std::string(1, f.rightSide));
    }
  } else if (style == 3) {
    for (int row = top; row <= bottom; ++row) {
      PrintAt(row, left, std::string(1, char(222)));
      PrintAt(row, right, std::string(1, char(221)));
    }
  } else if (style == 4) {
    for (int row = top + 1; row <= bottom - 1; ++row) {
      PrintAt(row, left, std::string(1, char(219)));
      PrintAt(row, right, std::string(1, char(219)));
    }
  } else {
    for (int row = top + 1; row <= bottom - 1; ++row) {
      PrintAt(row, left, f.leftSide + Repeat(w, ' ') + f.rightSide);
    }
  }
}

void ClearRow(int row) {
  for (int k = 0; k < kScreenCols; ++k) PokeScreen(CellOffset(row, 1 + k), ' ');
}

bool YesNo(int mode, std::string& letters) {
  const int row = CursorRow();
  const int col = CursorColumn();
  const char shown = static_cast<char>(CharAt(row, col));
  const std::string accepted = AsciiUpper(letters);
  letters.clear();
  for (;;) {
    Locate(row, col, 1);
    KeyPress key = GetKey();
    // Without a keyboard the default letter stands as the answer.
    if (key.kind == kKeyNone) return AsciiUpper(shown) == 'Y';
    bool answer = false;
    bool ok = false;
    if (key.kind == kKeyOrdinary) {
      const char letter = AsciiUpper(key.text[0]);
      if (letter == 'Y') {
        answer = ok = true;
      } else if (letter == 'N') {
        ok = true;
      } else if ((mode == kYesNoLettersOnly || mode == kYesNoLetters) && accepted.find(letter) != std::string::npos) {
        letters = std::string(1, letter);
        ok = true;
      } else if (key.code == kCodeEnter) {
        answer = ok = mode == kYesNoEnterYes || mode == kYesNoLetters;
        key.text.clear();
      }
    }
    Locate(row, col, 0);
    if (ok) return answer;
    PrintText(key.text);
    Chirp();
    Pause(0.125f);
    Locate(row, col);
    PrintUsing("& ", {std::string(1, shown)});
  }
}

void KeyHelp(int line) {
  if (gKeyHelp.EnterSymbol.empty()) BuildKeyHelpLines();
  const auto& lines = gKeyHelp.KeyHelpLines;
  const std::string& text = line >= 0 && line < static_cast<int>(lines.size()) ? lines[line] : lines[0];
  const std::string down(1, kDownArrow), up(1, kUpArrow), right(1, kRightArrow), left(1, kLeftArrow);
  const std::string& enter = gKeyHelp.EnterSymbol;
  Locate(25, 2);
  SetColor(0, 7);
  switch (line) {
    case 5:
    case 7:
    case 13:
      PrintUsing(text, {down, up, enter});
      break;
    case 6:
    case 8:
    case 14:
      PrintUsing(text, {enter});
      break;
    case 9:
    case 10:
      PrintUsing(text, {down, right, left, up, enter});
      break;
    case 11:
    case 12:
      PrintUsing(text, {down, up});
      break;
    default:
      PrintText(text);
      break;
  }
}

}  // namespace wexa

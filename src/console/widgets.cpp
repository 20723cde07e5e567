/*
 * Draws the shared parts of the screens and asks their one-key questions. The drawing goes to the
 * console's current position and colours, mostly through PrintAt, so it moves the cursor; ClearRow
 * writes the screen image directly instead. YesNo takes both its place and its default from what
 * already stands at the cursor. KeyHelp builds its texts in gKeyHelp at its first call and reuses
 * them from then on.
 */
#include "console/widgets.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "console/console.h"
#include "console/key_codes.h"
#include "core/ascii.h"
#include "core/builtin.h"
#include "core/glyphs.h"
#include "core/state.h"

namespace wexa {

KeyHelpState gKeyHelp;

namespace {

// Printed from column 2, a line of this width ends at column 79, leaving the edge columns alone.
constexpr int kKeyHelpWidth = 78;

struct Frame {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, leftSide, rightSide;
};

// The sign of a style only says whether the inside is filled, so -2 and 2 share the double frame.
// Blank gets code 0 throughout, which code page 437 shows as a space.
Frame FrameOf(BoxStyle style) {
  switch (std::abs(static_cast<int>(style))) {
    case 1:
      return {kBoxTopLeft, kBoxTopRight, kBoxBottomLeft, kBoxBottomRight,
              kBoxHorizontal, kBoxVertical, kBoxVertical};
    case 2:
      return {kDoubleTopLeft, kDoubleTopRight, kDoubleBottomLeft, kDoubleBottomRight,
              kDoubleHorizontal, kDoubleVertical, kDoubleVertical};
    case 3:
      return {0, 0, 0, 0, 0, kRightHalfBlock, kLeftHalfBlock};
    default:
      return {0, 0, 0, 0, 0, 0, 0};
  }
}

void PrintAt(int row, int col, std::string_view text) {
  Locate(row, col);
  PrintText(text);
}

// A box with left equal to right asks for -1 characters; without the lower bound the cast would
// turn that into a huge length.
std::string Repeat(int count, char ch) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ch); }

void BuildKeyHelpLines() {
  // Element 0 is the blank line, so the first text of the list becomes element 1 and the positions
  // match the KeyHelpLine values.
  gKeyHelp.KeyHelpLines.assign(1, std::string(kKeyHelpWidth, ' '));
  for (const std::string& text : BuiltinList(BuiltinFile::Keyhelp)) {
    std::string line = text.substr(0, kKeyHelpWidth);
    line.resize(kKeyHelpWidth, ' ');
    gKeyHelp.KeyHelpLines.push_back(std::move(line));
  }
  // Set last, because a filled EnterSymbol is what tells KeyHelp that the lines are built.
  gKeyHelp.EnterSymbol = {kLeftTriangle, kBoxHorizontal, kBoxBottomRight};
}

}  // namespace

void CenterText(int row, int offset, std::string_view text) {
  if (text.empty()) return;
  // With offset 0, ten characters start at 41 - 5 = 36 and end at 45, leaving 35 columns on both
  // sides. An odd length leaves the spare column on the left.
  PrintAt(row, offset + 41 - static_cast<int>(text.size()) / 2, text);
}

void DrawBox(int top, int left, int bottom, int right, BoxStyle style) {
  const int w = right - left - 1;
  const Frame f = FrameOf(style);
  // Half blocks run their sides through the corner rows, so the top and bottom edges cover only
  // the columns between them.
  if (style == BoxStyle::HalfBlock) {
    PrintAt(top, left + 1, Repeat(w, kUpperHalfBlock));
    PrintAt(bottom, left + 1, Repeat(w, kLowerHalfBlock));
  } else if (style == BoxStyle::FullBlock) {
    PrintAt(top, left, Repeat(w + 2, kLowerHalfBlock));
    PrintAt(bottom, left, Repeat(w + 2, kUpperHalfBlock));
  } else {
    PrintAt(top, left, f.topLeft + Repeat(w, f.horizontal) + f.topRight);
    PrintAt(bottom, left, f.bottomLeft + Repeat(w, f.horizontal) + f.bottomRight);
  }
  if (style == BoxStyle::Single || style == BoxStyle::Double) {
    for (int row = top + 1; row <= bottom - 1; ++row) {
      PrintAt(row, left, std::string(1, f.leftSide));
      PrintAt(row, right, std::string(1, f.rightSide));
    }
  } else if (style == BoxStyle::HalfBlock) {
    for (int row = top; row <= bottom; ++row) {
      PrintAt(row, left, std::string(1, kRightHalfBlock));
      PrintAt(row, right, std::string(1, kLeftHalfBlock));
    }
  } else if (style == BoxStyle::FullBlock) {
    for (int row = top + 1; row <= bottom - 1; ++row) {
      PrintAt(row, left, std::string(1, kFullBlock));
      PrintAt(row, right, std::string(1, kFullBlock));
    }
  } else {
    // Blank and the two filled styles come here: each inner row is printed whole, which wipes what
    // stood inside. Single and Double print only the two sides and keep it.
    for (int row = top + 1; row <= bottom - 1; ++row) {
      PrintAt(row, left, f.leftSide + Repeat(w, ' ') + f.rightSide);
    }
  }
}

void ClearRow(int row) {
  // Only the character bytes change; the cells keep their attributes and the cursor stays where it
  // is.
  for (int k = 0; k < kScreenCols; ++k) PokeScreen(CellOffset(row, 1 + k), ' ');
}

void ClearScreenUnderTitle() {
  ClearScreen();
  CenterText(kTitleRow, 0, kTexts.Title);
}

// The caller must print the default letter and put the cursor back on it first. That letter is
// only restored after a wrong key or used when there is no keyboard; Enter means Yes, in the modes
// that take it, whatever letter is shown.
YesNoAnswer YesNo(YesNoMode mode, std::string_view letters) {
  const int row = CursorRow();
  const int col = CursorColumn();
  const char shown = static_cast<char>(CharAt(row, col));
  const std::string accepted = AsciiUpper(letters);
  const bool takesLetters = mode == YesNoMode::LettersOnly || mode == YesNoMode::Letters;
  const bool takesEnter = mode == YesNoMode::EnterYes || mode == YesNoMode::Letters;
  for (;;) {
    Locate(row, col, 1);
    KeyPress key = GetKey();
    // Without a keyboard the default letter stands as the answer.
    if (key.kind == KeyKind::None) return {AsciiUpper(shown) == 'Y' ? YesNoKind::Yes : YesNoKind::No};
    std::optional<YesNoAnswer> answer;
    if (key.kind == KeyKind::Ordinary) {
      const char letter = AsciiUpper(key.text[0]);
      // Y and N are tested before the caller's letters, so either one in `letters` still comes
      // back as Yes or No.
      if (letter == 'Y') {
        answer = {YesNoKind::Yes};
      } else if (letter == 'N') {
        answer = {YesNoKind::No};
      } else if (takesLetters && accepted.find(letter) != std::string::npos) {
        answer = {YesNoKind::Letter, letter};
      } else if (key.code == kCodeEnter) {
        if (takesEnter) answer = {YesNoKind::Yes};
        // A refused Enter must not be echoed, as its text is a control character; the chirp still
        // follows.
        key.text.clear();
      }
    }
    Locate(row, col, 0);
    if (answer) return *answer;
    PrintText(key.text);
    Chirp();
    Pause(0.125f);
    Locate(row, col);
    // Puts the default letter back over the echoed key and blanks the cell to its right.
    PrintUsing("& ", {std::string(1, shown)});
  }
}

void KeyHelp(KeyHelpLine line) {
  if (gKeyHelp.EnterSymbol.empty()) BuildKeyHelpLines();
  const auto& lines = gKeyHelp.KeyHelpLines;
  const auto n = static_cast<std::size_t>(line);
  const std::string& text = n < lines.size() ? lines[n] : lines[0];
  const std::string down(1, kDownArrow), up(1, kUpArrow), right(1, kRightArrow), left(1, kLeftArrow);
  const std::string& enter = gKeyHelp.EnterSymbol;
  Locate(kBottomRow, 2);
  SetColor(kReverseColors);
  // The arguments fill the fields of the text in order, so each group must match the order in
  // which its built-in lines name the keys. The reverse colours remain set on return.
  switch (line) {
    case KeyHelpLine::Menu:
    case KeyHelpLine::ExtendDatabase:
    case KeyHelpLine::Markers:
      PrintUsing(text, {down, up, enter});
      break;
    case KeyHelpLine::DatabaseView:
    case KeyHelpLine::Accept:
    case KeyHelpLine::Header:
      PrintUsing(text, {enter});
      break;
    case KeyHelpLine::PrinterParameters:
    case KeyHelpLine::ChooseTable:
      PrintUsing(text, {down, right, left, up, enter});
      break;
    case KeyHelpLine::TableBrowse:
    case KeyHelpLine::Documentation:
      PrintUsing(text, {down, up});
      break;
    default:
      PrintText(text);
      break;
  }
}

}  // namespace wexa

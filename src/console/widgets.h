#pragma once
// The small procedures that give all screens their common look.
#include <string>
#include <string_view>
#include <vector>

#include "console/rows.h"

namespace wexa {

enum class YesNoMode {
  Strict = 0,       // Y or N only
  EnterYes = 1,     // Y, N, or Enter for Y
  LettersOnly = 2,  // Y, N, or the caller's letters; Enter not taken
  Letters = 3,      // as EnterYes, and the caller's letters
};

// KeyHelp lines, by the screen that shows them.
enum class KeyHelpLine {
  Blank = 0,
  YearField = 1,
  AmountField = 2,
  Latched = 3,
  Again = 4,
  Menu = 5,
  DatabaseView = 6,
  ExtendDatabase = 7,
  Accept = 8,
  PrinterParameters = 9,
  ChooseTable = 10,
  TableBrowse = 11,
  Documentation = 12,
  Markers = 13,
  Header = 14,
  FiguresPrintout = 15,
  DatabasePrintout = 16,  // the A/T choice of four pages
  DatabasePrintoutFive = 17,
  DatabasePrintoutSix = 18,
};

// DrawBox styles; the filled ones clear the inside of their frame.
enum class BoxStyle {
  FilledDouble = -2,
  FilledSingle = -1,
  Blank = 0,  // the whole rectangle blanked
  Single = 1,
  Double = 2,
  HalfBlock = 3,
  FullBlock = 4,
};

void CenterText(int row, int offset, std::string_view text);
void DrawBox(int top, int left, int bottom, int right, BoxStyle style);
void ClearRow(int row);
// Clears the screen in the current colours and centres the title on its row.
void ClearScreenUnderTitle();
// What YesNo accepted: Y (and Enter where it counts as Y), N, or one of the
// caller's letters.
enum class YesNoKind { No, Yes, Letter };
struct YesNoAnswer {
  YesNoKind kind = YesNoKind::No;
  char letter = 0;  // with Letter: the caller's letter, in upper case
  bool Yes() const { return kind == YesNoKind::Yes; }
};
// letters: the extra letters the letter modes take, in either case.
YesNoAnswer YesNo(YesNoMode mode, std::string_view letters = {});
void KeyHelp(KeyHelpLine line);

struct KeyHelpState {
  std::vector<std::string> KeyHelpLines;  // elements 0-18, 78 characters each
  std::string EnterSymbol;                // "" until the first KeyHelp
};
extern KeyHelpState gKeyHelp;

}  // namespace wexa

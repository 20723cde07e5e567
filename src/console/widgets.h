#pragma once
// The small procedures that give all screens their common look.
#include <string>
#include <string_view>
#include <vector>

namespace wexa {

enum class YesNoMode {
  Strict = 0,       // Y or N only
  EnterYes = 1,     // Y, N, or Enter for Y
  LettersOnly = 2,  // Y, N, or the caller's letters; Enter not taken
  Letters = 3,      // as EnterYes, and the caller's letters
};

// KeyHelp lines, by the screen that shows them.
inline constexpr int kKeyHelpBlank = 0;
inline constexpr int kKeyHelpYearField = 1;
inline constexpr int kKeyHelpAmountField = 2;
inline constexpr int kKeyHelpLatched = 3;
inline constexpr int kKeyHelpAgain = 4;
inline constexpr int kKeyHelpMenu = 5;
inline constexpr int kKeyHelpDatabaseView = 6;
inline constexpr int kKeyHelpExtendDatabase = 7;
inline constexpr int kKeyHelpAccept = 8;
inline constexpr int kKeyHelpPrinterParameters = 9;
inline constexpr int kKeyHelpChooseTable = 10;
inline constexpr int kKeyHelpTableBrowse = 11;
inline constexpr int kKeyHelpDocumentation = 12;
inline constexpr int kKeyHelpMarkers = 13;
inline constexpr int kKeyHelpHeader = 14;
inline constexpr int kKeyHelpFiguresPrintout = 15;
inline constexpr int kKeyHelpDatabasePrintout = 16;

void CenterText(int row, int offset, std::string_view text);
void DrawBox(int top, int left, int bottom, int right, int style);
void ClearRow(int row);
// letters: in, the extra letters of the letter modes; out, "" or the accepted letter.
bool YesNo(YesNoMode mode, std::string& letters);
void KeyHelp(int line);

struct KeyHelpState {
  std::vector<std::string> KeyHelpLines;  // elements 0-16, 78 characters each
  std::string EnterSymbol;                // "" until the first KeyHelp
};
extern KeyHelpState gKeyHelp;

// The arrow characters the key-help and step-help lines insert.
inline constexpr char kUpArrow = 24;
inline constexpr char kDownArrow = 25;
inline constexpr char kRightArrow = 26;
inline constexpr char kLeftArrow = 27;

}  // namespace wexa

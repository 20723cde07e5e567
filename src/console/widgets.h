#pragma once
// The small procedures that give all screens their common look.
#include <string>
#include <string_view>
#include <vector>

namespace wexa {

void CenterText(int row, int offset, std::string_view text);
void DrawBox(int top, int left, int bottom, int right, int style);
void ClearRow(int row);
// letters: in, the extra letters mode 3 accepts; out, "" or the accepted letter.
bool YesNo(int mode, std::string& letters);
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

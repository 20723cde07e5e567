#pragma once
// The configuration screen of the six table formats (hot key T).
#include <string_view>

namespace wexa {

// A format's box on the configuration screen and the two lines inside it.
struct FormatBoxRecord {
  int top;
  int left;
  int bottom;
  int right;
  std::string_view label1;
  std::string_view label2;
};
inline constexpr FormatBoxRecord FormatBox[] = {
    {2, 8, 12, 39, "  COMPARE", "  DOLLARS"}, {2, 43, 12, 74, "  COMPARE", "  DOLLARS"},
    {14, 8, 24, 39, "", "PERCENTAGES"},       {14, 43, 24, 74, "", "PERCENTAGES"},
    {2, 8, 12, 39, "  RATIOS", ""},           {2, 43, 12, 74, "  RATIOS", ""},
};

// Shows the formats, runs the chosen tables, and gives the caller's screen
// back on Esc.
void ChooseTable();

// The selection after an extended key (scan code); other keys keep it.
int MoveSelection(int selection, int code);

// This subsystem's state and every layer's below it.
void ResetTablesState();

}  // namespace wexa

#pragma once
// The one-line text editor of the printout header and the text printout.
#include <string>

namespace wexa {

inline constexpr int kEditPlainText = 0;
inline constexpr int kEditHeader = 1;  // key-help line 14, Alt+D loads the title

// Edits text (at most 76 characters) on screen row `row` (14 or less); text
// changes only when the user keeps the revision.
void EditLine(int row, std::string& text, int mode);

// The editors' state and every layer's below it.
void ResetEditorsState();

}  // namespace wexa

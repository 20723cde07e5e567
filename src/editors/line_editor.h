#pragma once
// The one-line text editor of the printout header and the text printout.
#include <string>

namespace wexa {

enum class EditLineMode {
  PlainText = 0,
  Header = 1,  // the header's key-help line, and Alt+D loads the title
};

// Edits text (at most 76 characters) on screen row `row` (14 or less); text
// changes only when the user keeps the revision.
void EditLine(int row, std::string& text, EditLineMode mode);

// The editors' state and every layer's below it.
void ResetEditorsState();

}  // namespace wexa

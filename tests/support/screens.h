#pragma once
// Screens a run presented, found by what they show.
#include <string_view>
#include <vector>

#include "support/scripted_terminal.h"

namespace wexa::test {

// Where the screen shows the text FindScreen looks for, and which of the
// screens that show it to take.
struct Showing {
  int row = 0;                     // the row that holds it; 0: any row
  int col = 0;                     // the column it starts at; 0: anywhere in the row
  bool last = false;               // the last such screen rather than the first
  const Snapshot* from = nullptr;  // only this screen of the list and those after it
};

// The screen of `screens` (a terminal's Waits(), or every screen a recording
// terminal was shown) that shows `text` (UTF-8) as `where` says; nullptr
// when none does.
const Snapshot* FindScreen(const std::vector<Snapshot>& screens, std::string_view text, const Showing& where = {});

}  // namespace wexa::test

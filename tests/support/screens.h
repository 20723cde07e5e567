#pragma once
// Screens a run presented: found by what they show, and compared whole.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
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

// A screen drawn as text, one line a row from row 1 (a leading line break is
// left out, so that a picture may start on the line after its opening
// quote). Trailing blanks do not count, and rows after the last line are
// blank.
using Picture = std::string_view;

// The screen's 25 rows, as UTF-8, against the picture; a mismatch names the
// first row that differs and shows the whole screen.
::testing::AssertionResult SameScreen(Picture expected, const Snapshot& actual);

// The letters a colour picture is drawn in, each for an attribute
// (foreground + 16 x background); two letters may stand for one attribute.
// The blank is the colour most of the screen has: it fills each row after
// its last letter.
using ColourLetters = std::vector<std::pair<char, int>>;

// The screen's colours against a picture drawn in the letters; a mismatch
// names the first row and column that differ and shows the colours of the
// whole screen in the letters ('?' for an attribute none stands for).
::testing::AssertionResult SameColours(Picture expected, const Snapshot& actual, const ColourLetters& letters);

// Two screens compared whole, every cell's character and attribute, but for
// the rows left out; a mismatch names the first row and column that differ.
::testing::AssertionResult SameScreen(const Snapshot& expected, const Snapshot& actual,
                                      const std::vector<int>& rowsLeftOut = {});

}  // namespace wexa::test

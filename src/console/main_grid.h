#pragma once
// The main screen's grid and the box below it: where each figure stands.
// The calculator draws, fills and clears them; the grid printout reads the
// grid back, and the options menu rewrites the percentage when the rounding
// changes, so the places are named here, beneath all three.
#include <cstddef>

namespace wexa {

// The grid: its heading on the top row, its frame down to the bottom row.
inline constexpr int kGridTopRow = 3;
inline constexpr int kGridBottomRow = 8;
inline constexpr int kGridLeftColumn = 11;

inline constexpr int kBaseRow = 5;     // BASE: its year, amount and index
inline constexpr int kRatioRow = 6;    // the ratio
inline constexpr int kCompareRow = 7;  // COMPARE: its year, amount and index
inline constexpr int kPercentRow = kCompareRow;
inline constexpr int kLabelColumn = 13;       // "BASE", "COMPARE"
inline constexpr int kRatioLabelColumn = 56;  // "COMPARE:BASE", on the BASE row

// A column of cells between two of the grid's vertical lines. Its figures
// start at `figure` and may fill the columns up to the right-hand line; the
// latch frame takes the two lines and the rows above and below the cell.
struct GridColumn {
  int leftLine;
  int rightLine;
  int figure;
  constexpr std::size_t Room() const { return static_cast<std::size_t>(rightLine - figure); }
  constexpr int Width() const { return rightLine - leftLine; }
};
inline constexpr GridColumn kYearColumn{21, 28, 23};
inline constexpr GridColumn kAmountColumn{28, 45, 29};
inline constexpr GridColumn kIndexColumn{45, 54, 47};
inline constexpr GridColumn kResultColumn{54, 69, 59};  // the ratio above the percentage

// The amount field: the last twelve columns of the amount's picture.
inline constexpr int kAmountFieldColumn = 32;

// The monochrome intensity test box, below the grid's left part.
inline constexpr int kMonoBoxTop = 19;
inline constexpr int kMonoBoxBottom = 22;
inline constexpr int kMonoBoxLeft = 2;
inline constexpr int kMonoBoxRight = 46;

}  // namespace wexa

#pragma once
// The state every table screen shares, and the browse loop that runs a table
// once it is on screen.
#include <string>

#include "tables/table_cells.h"
#include "tables/table_formats.h"

namespace wexa {

// A table screen shows this many data rows, screen rows 7 to 24.
inline constexpr int kVisibleRows = 18;
inline constexpr int kFirstDataRow = 7;
inline constexpr int kLastDataRow = kFirstDataRow + kVisibleRows - 1;
inline constexpr int kHeadingRow = 5;
// A printed page holds at most this many table rows.
inline constexpr int kRowsPerPage = 48;

struct TableViewState {
  int TableFormat = 0;         // the format last chosen, a TableFormatId
  std::string BaseAmountText;  // " $1,234.56"
  int TopRowYear = 0;          // the year on screen row 7
  int HomeRowYear = 0;
  int HomeColumnYear = 0;
  int FirstColumnYear = 0;     // the leftmost column shown
  // The layout of the table on screen.
  int ColumnCount = 7;
  int FirstCellColumn = 0;
  int ColumnStride = 0;
  int HeaderOffset = 0;
  int RowLabelColumn = 0;
  std::string CellPicture;
  std::string SelfText;
  std::string BottomLine;
  // Print-range marking.
  bool Marking = false;
  bool PrintRequested = false;
  bool BackToOrigin = false;
  int HighMarker = 0;
  int LowMarker = 0;
  bool HighSelected = true;
  TableCells Cells;  // the cells of the table on screen; empty between tables
};
extern TableViewState gTableView;

// Draws the 18 visible rows for a top year.
using RowRenderer = void (*)(int top);

// The home position from the figures: home row and column, the first
// column and the top year that puts the home row on screen row 15.
void PlaceHome();
// The column headings on row 5, the home column's in reverse video.
void DrawColumnHeadings();

// Browses the table on screen until Esc; renderer draws its rows.
void TableBrowse(RowRenderer renderer);
// One keystroke step of a table screen; exit becomes true on Esc in browse mode.
void TableKeys(bool& exit);

// A year printed as a number: a blank, the digits, a blank.
std::string NumberText(int n);
// The number with one leading blank, as sentences show a year.
std::string YearText(int n);

}  // namespace wexa

#pragma once
// The cells of a table, computed in one pass before the table is shown:
// every year of the database down the side, seven years across the top.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wexa {

inline constexpr int kComputedColumns = 7;
inline constexpr int kCellTextWidth = 9;

struct TableCells {
  int FirstRowYear = 0;      // FirstYear
  int LastRowYear = -1;      // LastDataYear; below FirstRowYear when empty
  int FirstColumnYear = 0;   // c1, the first of the seven computed columns
  bool HoldsDollars = false;
  std::vector<double> Dollars;     // compare amounts in cents, 0 without data
  std::vector<std::string> Texts;  // percentage or ratio texts, 9 characters
  double Largest = 0;              // the largest dollar cell
};

// The first of the seven computed column years of a format.
int FirstComputedColumn(int format, int baseYear, int compareYear);

// All cells of a table of the format for the figures, over the years of the
// index database as it stands; columnDone runs after each computed column.
TableCells ComputeTableCells(int format, int baseYear, int compareYear, int baseCents,
                             const std::function<void()>& columnDone = {});

// A cell by its row and column year; 0 or blanks for a year outside the table.
double DollarCell(const TableCells& cells, int rowYear, int columnYear);
std::string_view TextCell(const TableCells& cells, int rowYear, int columnYear);

}  // namespace wexa

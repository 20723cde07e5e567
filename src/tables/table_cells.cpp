/*
 * Computes a table's cells column by column and hands them out by row and column year.
 * ComputeTableCells appends one column after another from the year FirstComputedColumn picks, and
 * the two lookups find a cell again through CellIndex, so the append order and the index formula
 * must agree. A table fills either Dollars or Texts, and the other vector stays empty.
 */
#include "tables/table_cells.h"

#include <algorithm>
#include <string_view>

#include "core/compare.h"
#include "core/index_db.h"
#include "tables/table_formats.h"

namespace wexa {

namespace {

constexpr std::string_view kBlankCell = "         ";
static_assert(kBlankCell.size() == kCellTextWidth);

// The position of a cell in the storage, or -1 outside the table.
long CellIndex(const TableCells& cells, int rowYear, int columnYear) {
  const int rows = cells.LastRowYear - cells.FirstRowYear + 1;
  const int row = rowYear - cells.FirstRowYear;
  const int column = columnYear - cells.FirstColumnYear;
  if (rows <= 0 || row < 0 || row >= rows || column < 0 || column >= kComputedColumns) return -1;
  // Columns lie one after another: with 100 rows, the sixth row of the third column is at 2 * 100
  // + 5 = 205.
  return static_cast<long>(column) * rows + row;
}

// Exactly nine characters: shorter texts padded on the right, the one wider
// ratio text loses a trailing blank so that it stays inside its column.
std::string CellText(std::string text) {
  text.resize(kCellTextWidth, ' ');
  return text;
}

// The cell of a base and a compare year, appended to the column in hand.
void AddCell(TableCells& cells, const TableKindEntry& kind, int base, int compare, int baseCents) {
  if (cells.HoldsDollars) {
    const double v = CompareAmount(base, compare, static_cast<double>(baseCents));
    cells.Dollars.push_back(v);
    cells.Largest = std::max(cells.Largest, v);
  } else {
    cells.Texts.push_back(CellText(kind.cellText(base, compare)));
  }
}

}  // namespace

// The figure's year comes fourth of the seven unless an end of the data is too near. With data to
// 2000 and a base year of 1999, columns from 1996 would reach 2002, so they start at 1994. The
// upper limit is applied last and wins when the data hold fewer than seven years.
int FirstComputedColumn(int format, int baseYear, int compareYear) {
  int c1 = (BaseYearsAcross(format) ? baseYear : compareYear) - 3;
  if (c1 < FirstYear) c1 = FirstYear;
  if (c1 + kComputedColumns - 1 > gIndexDb.LastDataYear) c1 = gIndexDb.LastDataYear - (kComputedColumns - 1);
  return c1;
}

TableCells ComputeTableCells(int format, int baseYear, int compareYear, int baseCents,
                             const std::function<void()>& columnDone) {
  TableCells cells;
  cells.FirstRowYear = FirstYear;
  cells.LastRowYear = gIndexDb.LastDataYear;
  cells.FirstColumnYear = FirstComputedColumn(format, baseYear, compareYear);
  const TableKindEntry& kind = KindOfFormat(format);
  cells.HoldsDollars = kind.kind == TableKind::Dollars;
  // A negative row count would turn into a huge size in the cast.
  const std::size_t count = static_cast<std::size_t>(std::max(cells.LastRowYear - cells.FirstRowYear + 1, 0)) *
                            kComputedColumns;
  if (cells.HoldsDollars) cells.Dollars.reserve(count);
  if (!cells.HoldsDollars) cells.Texts.reserve(count);
  const bool baseAcross = BaseYearsAcross(format);
  for (int c = cells.FirstColumnYear; c < cells.FirstColumnYear + kComputedColumns; ++c) {
    for (int r = cells.FirstRowYear; r <= cells.LastRowYear; ++r) {
      AddCell(cells, kind, baseAcross ? c : r, baseAcross ? r : c, baseCents);
    }
    // Calling an empty std::function throws, and the default argument is one.
    if (columnDone) columnDone();
  }
  return cells;
}

double DollarCell(const TableCells& cells, int rowYear, int columnYear) {
  const long at = CellIndex(cells, rowYear, columnYear);
  return at < 0 || at >= static_cast<long>(cells.Dollars.size()) ? 0 : cells.Dollars[static_cast<std::size_t>(at)];
}

// The view points into cells.Texts, so it holds only while cells lives unchanged.
std::string_view TextCell(const TableCells& cells, int rowYear, int columnYear) {
  const long at = CellIndex(cells, rowYear, columnYear);
  if (at < 0 || at >= static_cast<long>(cells.Texts.size())) return kBlankCell;
  return cells.Texts[static_cast<std::size_t>(at)];
}

}  // namespace wexa

// The cells of a table: which years they cover, what they hold, what lies
// outside them, and what a whole table costs.
#include <gtest/gtest.h>

#include "support/index_table.h"
#include "tables/table_cells.h"
#include "tables/table_generation.h"
#include "tables/tables_fixture.h"

namespace wexa::test {
namespace {

// What TextCell gives for a cell with no value: nine blanks, the width of a percentage or ratio
// cell.
const std::string kBlank(9, ' ');

// The database extended to 2001, with 1992 left empty.
void ExtendTo2001() {
  // The list starts at 1990, so the 0 falls on 1992; the loop then gives 1993 to 2001 the values
  // 4400 to 5200, such as 5000 for 1999.
  std::vector<std::int32_t> stored = {4000, 4200, 0};
  for (int y = 1993; y <= 2001; ++y) stored.push_back(4400 + 100 * (y - 1993));
  SetIndexTable(2001, stored);
}

TEST_F(TablesTest, ComputedColumnsStayInTheDatabase) {
  struct Case {
    int format, base, compare, first;
  };
  // The year across is the base year in even formats and the compare year in odd ones. It goes in
  // the middle of seven columns, so the first is that year less 3, held between 1749 and six years
  // before the last: 1940 gives 1937, 1751 gives 1749 and 1990 gives 1984. Years far outside the
  // data, such as 0 and 30000, end at the same limits.
  const Case cases[] = {
      {0, 1940, 1990, 1937}, {0, 1749, 1990, 1749}, {0, 1751, 1990, 1749}, {0, 1990, 1940, 1984},
      {1, 1940, 1990, 1984}, {1, 1990, 1940, 1937}, {2, 1988, 1800, 1984}, {5, 1800, 1750, 1749},
      {0, 0, 0, 1749},       {0, 30000, 0, 1984},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstComputedColumn(c.format, c.base, c.compare), c.first)
        << "format " << c.format << ", " << c.base << " against " << c.compare;
  }
  ExtendTo2001();
  EXPECT_EQ(FirstComputedColumn(0, 1999, 1990), 1995);
  EXPECT_EQ(FirstComputedColumn(1, 1940, 2001), 1995);
}

TEST_F(TablesTest, CellsHoldWhatTheMainScreenShows) {
  const TableCells dollars = ComputeTableCells(0, 1940, 1990, 10000);
  EXPECT_EQ(dollars.FirstRowYear, 1749);
  EXPECT_EQ(dollars.LastRowYear, 1990);
  // The arguments are the row year, then the column year. A cell is the compare index over the
  // base index times the amount in cents, here about 95238.1, or $952.38. In the swapped table
  // below the same quotient sits at row 1940, column 1990.
  EXPECT_DOUBLE_EQ(DollarCell(dollars, 1990, 1940), 4000.0 / 420 * 10000);
  EXPECT_DOUBLE_EQ(DollarCell(dollars, 1940, 1943), 420.0 / 518 * 10000);
  EXPECT_DOUBLE_EQ(dollars.Largest, 4000.0 / 416 * 10000) << "1990 against 1939";
  const TableCells swapped = ComputeTableCells(1, 1940, 1990, 10000);
  EXPECT_DOUBLE_EQ(DollarCell(swapped, 1940, 1990), 4000.0 / 420 * 10000) << "base years down";

  struct Case {
    int format, base, compare, row, column;
    std::string text;
  };
  // The 1990 index is four times that of 1967, so the percentage is 400 one way and 25.0 the
  // other, and a ratio below 1 is written as 1:4.00. The last two cases have a year without an
  // index, once across and once down.
  const Case cases[] = {
      {2, 1967, 1990, 1990, 1967, " 400     "}, {3, 1990, 1967, 1990, 1967, "  25.0   "},
      {4, 1967, 1990, 1990, 1967, "4.00:1   "}, {5, 1990, 1967, 1990, 1967, "   1:4.00"},
      {2, 1967, 1967, 1967, 1967, " 100     "}, {4, 1782, 1990, 1990, 1782, kBlank},
      {2, 1940, 1792, 1792, 1940, kBlank},
  };
  for (const Case& c : cases) {
    const TableCells cells = ComputeTableCells(c.format, c.base, c.compare, 10000);
    EXPECT_EQ(TextCell(cells, c.row, c.column), c.text) << "format " << c.format << ", row " << c.row;
  }
}

TEST_F(TablesTest, MissingOrDamagedIndicesGiveEmptyCells) {
  // A negative index counts as missing, whether its year is across or down; dividing by it would
  // give a negative amount.
  gIndexDb.IndexTable[1940 - FirstYear] = -50;  // as a damaged file might hold
  const TableCells dollars = ComputeTableCells(0, 1940, 1990, 10000);
  EXPECT_EQ(DollarCell(dollars, 1990, 1940), 0);
  EXPECT_EQ(DollarCell(dollars, 1940, 1941), 0);
  EXPECT_EQ(DollarCell(dollars, 1782, 1941), 0);
  const TableCells ratios = ComputeTableCells(4, 1940, 1990, 10000);
  EXPECT_EQ(TextCell(ratios, 1990, 1940), kBlank);
}

TEST_F(TablesTest, NothingIsReadOutsideTheTable) {
  ExtendTo2001();
  const TableCells dollars = ComputeTableCells(0, 1999, 2001, 10000);
  const TableCells percents = ComputeTableCells(2, 1999, 2001, 10000);
  EXPECT_EQ(dollars.LastRowYear, 2001);
  EXPECT_DOUBLE_EQ(DollarCell(dollars, 2001, 1999), 5200.0 / 5000 * 10000);
  EXPECT_EQ(DollarCell(dollars, 1992, 1999), 0) << "an extension year left empty";
  EXPECT_EQ(TextCell(percents, 1992, 1999), kBlank);
  struct Outside {
    int row, column;
  };
  // The columns run from 1995 to 2001 and the rows from 1749 to 2001. Four pairs step one year
  // past an edge, and the last lies far beyond both.
  for (const Outside& o : {Outside{1748, 1995}, Outside{2002, 1995}, Outside{1990, 1994}, Outside{1990, 2002},
                           Outside{-32768, 32767}}) {
    EXPECT_EQ(DollarCell(dollars, o.row, o.column), 0) << o.row << ", " << o.column;
    EXPECT_EQ(TextCell(percents, o.row, o.column), kBlank) << o.row << ", " << o.column;
    EXPECT_EQ(TextCell(dollars, o.row, o.column), kBlank) << "a dollar table has no texts";
  }
  const TableCells empty;
  EXPECT_EQ(DollarCell(empty, 1990, 1990), 0);
}

TEST_F(TablesTest, ATableExtendedTo2001) {
  ExtendTo2001();
  SetFigures(1995, 2001, 10000);
  Snapshot latest, earliest;
  term.Press(keys::Down).Press(keys::Enter);
  Capture(latest).Press(keys::End);
  Capture(earliest).Press(keys::Esc).Press(keys::Esc);
  ASSERT_TRUE(RunScript(ChooseTable));
  EXPECT_EQ(latest.Text(5, 13, 6), " 1992 ") << "columns 1992 to 1998";
  EXPECT_EQ(latest.Text(7, 3, 6), " 2001 ");
  EXPECT_EQ(latest.Text(16, 3, 6), " 1992 ");
  // With 2001 on row 7, 1992 is on row 16. Its index is 0, so its row and its column are blank
  // except for "self", where they cross.
  for (int k = 1; k < 7; ++k) EXPECT_EQ(latest.Text(16, 11 + 10 * k, 9), kBlank) << "row 1992, column " << k;
  for (int row = 7; row <= 24; ++row) EXPECT_EQ(latest.Text(row, 11, 9), row == 16 ? "  self   " : kBlank);
  EXPECT_EQ(earliest.Text(24, 3, 6), " 1749 ");
}

TEST_F(TablesTest, OneFaceForEachComputedColumn) {
  for (int format : {0, 3, 4}) {
    int faces = 0;
    ComputeTableCells(format, 1749, 1990, 10000, [&] { ++faces; });
    EXPECT_EQ(faces, 7) << "format " << format << ", also when the first column is 1749";
  }
}

TEST(LayoutChoice, ByTheWidthOfTheLargestDollarCell) {
  struct Case {
    double cents;
    int width;
    int layout;
  };
  // The width is that of the amount written with commas and cents after rounding: 99999.4 is still
  // 999.99, six characters, while 100000 is 1,000.00, eight. In these cases layout A goes with
  // widths up to 6, B with 8 and 10, and C with 12 and 14.
  const Case cases[] = {
      {0, 4, kLayoutA},        {96153.846, 6, kLayoutA},   {99999, 6, kLayoutA},      {99999.4, 6, kLayoutA},
      {100000, 8, kLayoutB},   {160000, 8, kLayoutB},      {168776.37, 8, kLayoutB},  {99999999, 10, kLayoutB},
      {100000000, 12, kLayoutC}, {160000000, 12, kLayoutC}, {1e10, 14, kLayoutC},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LargestValueWidth(c.cents), c.width) << c.cents;
    EXPECT_EQ(DollarLayout(c.cents), c.layout) << c.cents;
  }
}

// The cost of a table: each cell computed once, seven columns over the rows,
// however far the database reaches (the time that takes: scripts/bench.sh).
TEST_F(TablesTest, AWholeTableComputesEachCellOnce) {
  // The table to 1990 comes first, as the extension is not undone within the test: 242 rows of
  // seven make 1694 cells, then 253 rows make 1771.
  for (const bool extended : {false, true}) {
    if (extended) ExtendTo2001();
    const auto rows = static_cast<std::size_t>(gIndexDb.LastDataYear - FirstYear + 1);
    for (int format = 0; format < 6; ++format) {
      const TableCells cells = ComputeTableCells(format, 1940, 1990, 10000);
      EXPECT_EQ(cells.Dollars.size() + cells.Texts.size(), rows * kComputedColumns)
          << "format " << format << ", rows to " << gIndexDb.LastDataYear;
    }
  }
}

}  // namespace
}  // namespace wexa::test

/*
 * Builds a table on the screen and redraws its rows for any position of the window. PrepareTable
 * computes the cells under a progress display, chooses a layout, and draws the frame and axis
 * titles; GenerateTable then passes the matching renderer to TableBrowse. The renderers take only
 * the top year and read all else from gTableView, so the cells and the layout fields must be set
 * before one runs. Years fall by one with each screen row.
 */
#include "tables/table_generation.h"

#include <string_view>

#include "console/console.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/compare.h"
#include "core/picture.h"

namespace wexa {

namespace {

// ---------------------------------------------------------------- layouts

struct LayoutFields {
  int columnCount;
  // Screen column of the first cell; cell k starts k * columnStride further right.
  int firstCellColumn;
  int columnStride;
  // Added to a cell's column to place the year heading above it.
  int headerOffset;
  int rowLabelColumn;
  // Its length is also the number of blanks that clear a cell without data; empty for texts, which
  // are printed as they are.
  std::string_view cellPicture;
  // Printed where row and column year are the same, and as wide as the layout's other cells so
  // that it covers whatever stood there.
  std::string_view selfText;
  int acrossTitleColumn;  // of the axis title over the column headings
};

// Indexed by kLayoutA to kLayoutD, so the order must match those numbers. The stride and count
// must keep the last cell on the 80-column screen: layout C starts its cells at 12, 26, 40, 54 and
// 68, and the last ends at column 78.
constexpr LayoutFields kLayouts[] = {
    {7, 15, 9, 1, 6, "###.##", " self ", 40},
    {5, 15, 13, 3, 5, "######,.##", "   self   ", 41},
    {5, 12, 14, 3, 3, "##########,", "   self    ", 40},
    {7, 11, 10, 2, 3, "", "  self   ", 39},
};
constexpr int kLayoutLineCount = 6;
constexpr int kCellRowLine = 4;  // line 5, an empty row of cells
constexpr int kBottomLine = 5;   // line 6, kept for the printout

// ------------------------------------------------------------- generation

constexpr int kProgressWordRow = 13;
constexpr int kProgressSymbolRow = 14;
constexpr int kProgressSymbolColumn = 37;
constexpr char kFace = 1;
constexpr int kFrameTopRow = 3;
constexpr int kAxisTitleRow = 4;

void PrintAt(int row, int col, std::string_view text) {
  Locate(row, col);
  PrintText(text);
}

void DrawTitles(const TableKindEntry& kind) {
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreenUnderTitle();
  SetColor(gColors.Highlight, gColors.Background);
  const bool namesAmount = kind.kind == TableKind::Dollars;
  CenterText(2, 0, std::string(kind.caption) + (namesAmount ? gTableView.BaseAmountText + "." : ""));
  KeyHelp(KeyHelpLine::TableBrowse);
}

// The progress word and symbols while the cells are computed; the symbols
// turn into faces, one per computed column.
void ComputeWithProgress(const TableKindEntry& kind) {
  SetColor(kEmphasis, gColors.Background);
  CenterText(kProgressWordRow, 0, kind.progressWord);
  if (kind.wordPause > 0) Pause(kind.wordPause);
  Locate(kProgressSymbolRow, kProgressSymbolColumn, 0);
  PrintText(std::string(kComputedColumns, kind.progressSymbol));
  if (kind.symbolPause > 0) Pause(kind.symbolPause);
  // Back to the first symbol, so that the faces printed during the computation overwrite the
  // symbols from left to right.
  Locate(kProgressSymbolRow, kProgressSymbolColumn);
  // The callback prints wherever the cursor stands, so nothing run by the computation may move it.
  // It is called once per column, seven times for the seven symbols.
  gTableView.Cells = ComputeTableCells(gTableView.TableFormat, gFigures.BaseYear, gFigures.CompareYear,
                                       gFigures.BaseCents, [] { PrintText(std::string(1, kFace)); });
  Pause(kind.donePause);
  ClearRow(kProgressSymbolRow);
}

void DrawFrame(int layout) {
  const std::vector<std::string>& lines = LayoutLines(layout);
  SetColor(gColors.Bright, gColors.Background);
  for (int row = kFrameTopRow; row <= kLastDataRow; ++row) {
    // Rows 3 to 6 take the first four frame lines, and each row from 7 down repeats the fifth.
    PrintAt(row, 1, lines[static_cast<std::size_t>(std::min(row - kFrameTopRow, kCellRowLine))]);
  }
  gTableView.BottomLine = lines[kBottomLine];
}

void WriteAxisTitles(int layout) {
  SetColor(gColors.Bright, gColors.Background);
  const AxisTitles& titles = FormatOf(gTableView.TableFormat).titles;
  // An empty title leaves the frame's own text in place.
  if (!titles.down.empty()) PrintAt(kAxisTitleRow, gTableView.RowLabelColumn, titles.down);
  if (!titles.across.empty()) PrintAt(kAxisTitleRow, kLayouts[layout].acrossTitleColumn, titles.across);
}

// ---------------------------------------------------------------- rows


bool IsHomeCell(int rowYear, int columnYear) {
  return rowYear == gTableView.HomeRowYear && columnYear == gTableView.HomeColumnYear;
}

// Every visible cell: its cursor and colours set, then write (row year,
// column year) prints it.
template <typename Write>
void RenderCells(int top, Write write) {
  RenderRowLabels(top);
  for (int s = kFirstDataRow; s <= kLastDataRow; ++s) {
    // With 1990 on top, row 7 shows 1990 and row 24 shows 1973.
    const int y = top - (s - kFirstDataRow);
    for (int k = 0; k < gTableView.ColumnCount; ++k) {
      const int c = gTableView.FirstColumnYear + k;
      Locate(s, gTableView.FirstCellColumn + k * gTableView.ColumnStride);
      // Set afresh for each cell, because the home cell before it may have left the reverse
      // colours on.
      SetColor(gColors.Highlight, gColors.Background);
      if (IsHomeCell(y, c)) SetColor(kReverseColors);
      write(y, c);
    }
  }
}

}  // namespace

// Measures the amount as printed, without the picture's leading blanks: 99999 cents show as
// 999.99, six characters, which DollarLayout gives layout A. The inner minimum makes the width 0
// if the text is all blanks.
int LargestValueWidth(double largestCents) {
  const std::string shown = FormatUsing("###########,.##", {largestCents / 100});
  return static_cast<int>(shown.size() - std::min(shown.find_first_not_of(' '), shown.size()));
}

int DollarLayout(double largestCents) {
  const int w = LargestValueWidth(largestCents);
  return w < 8 ? kLayoutA : w < 12 ? kLayoutB : kLayoutC;
}

const std::vector<std::string>& LayoutLines(int layout) {
  // Cut up once, on the first call; the returned references stay valid because the static vector
  // is never changed afterwards.
  static const std::vector<std::vector<std::string>> layouts = [] {
    std::vector<std::vector<std::string>> all;
    const std::vector<std::string>& lines = BuiltinLines(BuiltinFile::TableLayouts);
    // Takes whole groups of six lines only; a shorter group at the end is left out, and asking for
    // its number makes at() throw.
    for (std::size_t first = 0; first + kLayoutLineCount <= lines.size(); first += kLayoutLineCount) {
      all.emplace_back(lines.begin() + static_cast<long>(first),
                       lines.begin() + static_cast<long>(first + kLayoutLineCount));
    }
    return all;
  }();
  return layouts.at(static_cast<std::size_t>(layout));
}

void SetTableLayout(int layout) {
  // The index is not checked, so kLayoutByWidth (-1) has to be resolved to a real layout before
  // the call, as PrepareTable does.
  const LayoutFields& f = kLayouts[layout];
  gTableView.ColumnCount = f.columnCount;
  gTableView.FirstCellColumn = f.firstCellColumn;
  gTableView.ColumnStride = f.columnStride;
  gTableView.HeaderOffset = f.headerOffset;
  gTableView.RowLabelColumn = f.rowLabelColumn;
  gTableView.CellPicture = f.cellPicture;
  gTableView.SelfText = f.selfText;
}

void PrepareTable() {
  const TableKindEntry& kind = KindOfFormat(gTableView.TableFormat);
  DrawTitles(kind);
  ComputeWithProgress(kind);
  // Largest is known only once all cells are computed, so the layout, and with it the frame, has
  // to wait until then.
  const int layout = kind.layout == kLayoutByWidth ? DollarLayout(gTableView.Cells.Largest) : kind.layout;
  SetTableLayout(layout);
  DrawFrame(layout);
  WriteAxisTitles(layout);
}

void GenerateTable() {
  PrepareTable();
  TableBrowse(RendererOf(gTableView.TableFormat));
  // Frees the cells; until the next table is computed, lookups give 0 or blanks.
  gTableView.Cells = {};
}

void RenderRowLabels(int top) {
  bool homeRowVisible = false;
  for (int s = kFirstDataRow; s <= kLastDataRow; ++s) {
    const int y = top - (s - kFirstDataRow);
    SetColor(gColors.Highlight, gColors.Background);
    if (y == gTableView.HomeRowYear) {
      SetColor(kReverseColors);
      homeRowVisible = true;
    }
    PrintAt(s, gTableView.RowLabelColumn, NumberText(y));
  }
  // The home column's heading is reversed only while the home row is in view.
  if (homeRowVisible) {
    SetColor(kReverseColors);
  } else {
    SetColor(gColors.Highlight, gColors.Background);
  }
  for (int k = 0; k < gTableView.ColumnCount; ++k) {
    // Only the home year's heading is rewritten here, and none when that year is scrolled out of
    // the columns. In layout B a home year in the third column is printed at 15 + 3 + 2 * 13 = 44.
    if (gTableView.FirstColumnYear + k != gTableView.HomeColumnYear) continue;
    PrintAt(kHeadingRow, gTableView.FirstCellColumn + gTableView.HeaderOffset + k * gTableView.ColumnStride,
            NumberText(gTableView.HomeColumnYear));
    break;
  }
}

void RenderDollarRows(int top) {
  RenderCells(top, [](int y, int c) {
    // Cells hold cents while the pictures show dollars. A 0 means no data and comes out as blanks,
    // which also wipe the value of an earlier window.
    const double v = DollarCell(gTableView.Cells, y, c) / 100;
    if (v > 0 && y != c) {
      PrintUsing(gTableView.CellPicture, {v});
    } else if (y == c) {
      PrintText(gTableView.SelfText);
    } else {
      PrintText(std::string(gTableView.CellPicture.size(), ' '));  // no data
    }
  });
}

void RenderTextRows(int top) {
  RenderCells(top, [](int y, int c) {
    // The computed text of a year against itself is never shown; selfText takes its place.
    PrintText(y != c ? TextCell(gTableView.Cells, y, c) : std::string_view(gTableView.SelfText));
  });
}

RowRenderer RendererOf(int format) {
  return FormatOf(format).kind == TableKind::Dollars ? RenderDollarRows : RenderTextRows;
}

}  // namespace wexa

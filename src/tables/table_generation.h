#pragma once
// The three table procedures, their layouts and the renderers of their rows.
#include <string>
#include <vector>

#include "tables/table_view.h"

namespace wexa {

// Layouts of the table frame.
inline constexpr int kLayoutA = 0;  // dollars, up to 7 characters: 7 columns with cents
inline constexpr int kLayoutB = 1;  // dollars, 8 to 11 characters: 5 columns with cents
inline constexpr int kLayoutC = 2;  // dollars, 12 characters and more: 5 columns, no cents
inline constexpr int kLayoutD = 3;  // percentages and ratios

// Generate, show and browse a table of TableFormat; return when it is left.
void DollarTable();
void PercentTable();
void RatioTable();
// The steps before browsing: titles, progress while the cells of TableFormat
// are computed, layout, frame and axis titles.
void PrepareTable();

// The characters of the largest dollar cell shown through "###########,.##".
int LargestValueWidth(double largestCents);
// The layout a dollar table takes for its largest cell.
int DollarLayout(double largestCents);
// The six frame lines of a layout (code page 437).
const std::vector<std::string>& LayoutLines(int layout);
// Sets the layout fields of gTableView.
void SetTableLayout(int layout);

// Rows top down to top - 17 on screen rows 7 to 24.
void RenderRowLabels(int top);
void RenderDollarRows(int top);
void RenderPercentRows(int top);
void RenderRatioRows(int top);
// The renderer that belongs to a format.
RowRenderer RendererOf(int format);

}  // namespace wexa

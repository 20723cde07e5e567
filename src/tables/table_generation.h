#pragma once
// Generating a table of any format, its layouts and the renderers of its rows.
#include <string>
#include <vector>

#include "tables/table_formats.h"
#include "tables/table_view.h"

namespace wexa {

// Generates, shows and browses the table of TableFormat; returns when it is left.
void GenerateTable();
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
// Percentages and ratios alike: their cells are texts.
void RenderTextRows(int top);
// The renderer that belongs to a format.
RowRenderer RendererOf(int format);

}  // namespace wexa

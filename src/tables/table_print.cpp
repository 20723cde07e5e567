#include "tables/table_print.h"

#include <algorithm>

#include "console/console.h"
#include "console/widgets.h"
#include "core/glyphs.h"
#include "core/index_db.h"
#include "core/picture.h"
#include "core/state.h"
#include "print/printer.h"
#include "tables/table_generation.h"
#include "tables/table_markers.h"
#include "tables/table_view.h"

namespace wexa {

namespace {

constexpr int kLastHeadingRow = 6;  // rows 3-6: frame top, titles, years, rule
constexpr int kFooterIndent = 38;

// The lowest top year a table screen can show: 18 rows down to FirstYear.
constexpr int LowestTop() { return FirstYear + kVisibleRows - 1; }

void ShowHeaderRow() {
  ClearRow(kTitleRow);
  CenterText(kTitleRow, 0, PrintoutHeader());
}

bool SendPageHead(int channel) {
  if (gPrinter.IncludeHeader) PrintScreenRows(channel, 0, 1, 1, kScreenCols, 1);
  PrintScreenRows(channel, 0, 1, 3, kScreenCols, kLastHeadingRow);
  return PrinterOk(channel);
}

// The bottom frame and the caption row, then the page end.
bool SendPageFoot(int channel, int page, bool severalPages) {
  SetColor(gColors.Bright, gColors.Background);
  ClearRow(kTitleRow);  // no header characters may outlast a shorter frame line
  Locate(kTitleRow, 1);
  PrintText(gTableView.BottomLine);
  PrintScreenRows(channel, 0, 1, 1, kScreenCols, 2);
  if (severalPages) {
    PrinterSend(channel, "\r\n");
    PrinterSend(channel, FormatUsing("&- # -", {std::string(kFooterIndent, ' '), static_cast<double>(page)}));
    PrinterSend(channel, "\r\f");
  } else if (gPrinter.FormFeedAfter) {
    PrinterSend(channel, "\r\f");
  }
  ShowHeaderRow();
  return PrinterOk(channel);
}

// Where a printout stands: the screen's top year, the rows sent so far.
struct PrintRun {
  int high;
  int total;  // the years to print
  int top;
  bool newPage = true;
  bool firstChunk = true;
  int page = 1;
  int done = 0;
  int onPage = 0;
  int skip = 0;
};

// The screen row where the next chunk of rows starts.
int StartOfChunk(PrintRun& run) {
  if (run.firstChunk) {
    run.firstChunk = false;
    return kFirstDataRow + run.top - run.high;  // rows above the high year stay unprinted
  }
  // The last screen cannot scroll below FirstYear: the rest starts further down on it.
  run.skip = std::max(LowestTop() - run.top, 0);
  if (run.skip > 0) run.top = LowestTop();
  return kFirstDataRow + run.skip;
}

// The last screen row of the chunk: the rows left, within the screen and the page.
int EndOfChunk(PrintRun& run, int firstRow) {
  int lastRow = std::min(firstRow + (run.total - run.done) - 1, kLastDataRow);
  if (run.onPage + (lastRow - firstRow + 1) > kRowsPerPage) {
    lastRow = firstRow + kRowsPerPage - 1 - run.onPage;
    run.newPage = true;
  }
  return lastRow;
}

// After a chunk of rows went out: the page closed when it is full or the
// printout complete, and the top year of the next chunk.
bool FinishChunk(int channel, PrintRun& run, int rows) {
  run.done += rows;
  if (run.done == run.total) run.newPage = true;
  if (!run.newPage) {
    run.onPage += rows;
    run.top -= kVisibleRows;
    return true;
  }
  if (!SendPageFoot(channel, run.page, run.page > 1 || run.done < run.total)) return false;
  run.top = run.top - run.skip - rows;
  run.onPage = 0;
  ++run.page;
  return true;
}

}  // namespace

std::string PrintoutHeader() { return std::string(gPrinter.Header.empty() ? kTexts.Title : gPrinter.Header); }

bool PrintTablePages(int channel, int high, int low) {
  Locate(1, 1, 0);
  SetColor(gColors.Highlight, gColors.Background);
  ClearRow(kBottomRow);
  CenterText(kBottomRow, 0, std::string(" ") + kRightTriangle + " PRINTING " + kLeftTriangle + " ");
  PrintRun run{high, high - low + 1, std::max(high, LowestTop())};
  if (gPrinter.IncludeHeader) {
    SetColor(gColors.Bright);
    ShowHeaderRow();
  }
  const RowRenderer render = RendererOf(gTableView.TableFormat);
  bool ok = true;
  while (ok && run.done < run.total) {
    if (run.newPage) {
      run.newPage = false;
      ok = SendPageHead(channel);
      if (!ok) break;
    }
    const int firstRow = StartOfChunk(run);
    render(run.top);
    const int lastRow = EndOfChunk(run, firstRow);
    PrintScreenRows(channel, 0, 1, firstRow, kScreenCols, lastRow);
    ok = PrinterOk(channel) && FinishChunk(channel, run, lastRow - firstRow + 1);
  }
  if (!ok) ReportPrintoutStopped(kBottomRow, run.page, PageCount(high, low));
  Locate(1, 1, 0);
  return ok;
}

}  // namespace wexa

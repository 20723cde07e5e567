#include "tables/table_print.h"

#include <algorithm>

#include "console/console.h"
#include "console/widgets.h"
#include "core/index_db.h"
#include "core/picture.h"
#include "core/state.h"
#include "print/printer.h"
#include "tables/table_generation.h"
#include "tables/table_view.h"

namespace wexa {

namespace {

constexpr int kStatusRow = 25;
constexpr int kLastHeadingRow = 6;  // rows 3-6: frame top, titles, years, rule
constexpr int kFooterIndent = 38;

// The lowest top year a table screen can show: 18 rows down to FirstYear.
constexpr int LowestTop() { return FirstYear + kVisibleRows - 1; }

void ShowHeaderRow() {
  ClearRow(1);
  CenterText(1, 0, PrintoutHeader());
}

bool SendPageHead(int channel) {
  if (gPrinter.IncludeHeader) PrintScreenRows(channel, 0, 1, 1, kScreenCols, 1);
  PrintScreenRows(channel, 0, 1, 3, kScreenCols, kLastHeadingRow);
  return PrinterOk(channel);
}

// The bottom frame and the caption row, then the page end.
bool SendPageFoot(int channel, int page, bool severalPages) {
  SetColor(gColors.Bright, gColors.Background);
  ClearRow(1);  // no header characters may outlast a shorter frame line
  Locate(1, 1);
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

}  // namespace

std::string PrintoutHeader() { return gPrinter.Header.empty() ? gTexts.Title : gPrinter.Header; }

bool PrintTablePages(int channel, int high, int low) {
  Locate(1, 1, 0);
  SetColor(gColors.Highlight, gColors.Background);
  ClearRow(kStatusRow);
  CenterText(kStatusRow, 0, std::string(" ") + kRightTriangle + " PRINTING " + kLeftTriangle + " ");
  const int total = high - low + 1;
  int top = std::max(high, LowestTop());
  if (gPrinter.IncludeHeader) {
    SetColor(gColors.Bright);
    ShowHeaderRow();
  }
  const RowRenderer render = RendererOf(gTableView.TableFormat);
  bool newPage = true;
  bool firstChunk = true;
  bool ok = true;
  int page = 1;
  int done = 0;
  int onPage = 0;
  int skip = 0;
  while (ok && done < total) {
    if (newPage) {
      newPage = false;
      ok = SendPageHead(channel);
      if (!ok) break;
    }
    int firstRow = kFirstDataRow;
    if (firstChunk) {
      firstRow = kFirstDataRow + top - high;  // rows above the high year stay unprinted
      firstChunk = false;
    } else {
      // The last screen of the table cannot scroll below FirstYear: the rest
      // starts further down on it.
      skip = std::max(LowestTop() - top, 0);
      if (skip > 0) top = LowestTop();
      firstRow = kFirstDataRow + skip;
    }
    render(top);
    int lastRow = std::min(firstRow + (total - done) - 1, kLastDataRow);
    if (onPage + (lastRow - firstRow + 1) > kRowsPerPage) {
      lastRow = firstRow + kRowsPerPage - 1 - onPage;
      newPage = true;
    }
    PrintScreenRows(channel, 0, 1, firstRow, kScreenCols, lastRow);
    ok = PrinterOk(channel);
    const int rows = lastRow - firstRow + 1;
    done += rows;
    if (done == total) newPage = true;
    if (newPage) {
      ok = ok && SendPageFoot(channel, page, page > 1 || done < total);
      top = top - skip - rows;
      onPage = 0;
      ++page;
    } else {
      onPage += rows;
      top -= kVisibleRows;
    }
  }
  Locate(1, 1, 0);
  return ok;
}

}  // namespace wexa

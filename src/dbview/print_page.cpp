/*
 * Prints one database page by copying rows off the screen, so the screen is first redrawn the way
 * the paper should look and put back afterwards. PrintDatabasePage does that drawing, settles the
 * events question and the channel, then hands over to SendPage. IncludeEvents and the caller's
 * channel carry from page to page, so a run over all pages must start at page 0.
 */
#include "dbview/print_page.h"

#include "dbview/database_view.h"

#include "console/console.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/glyphs.h"
#include "core/state.h"
#include "print/printer.h"

namespace wexa {

namespace {

constexpr const char* kEventsQuestion = "Include the events? (Y/N):  ";

void ShowEventsBright(const std::vector<std::string>& eventLines) {
  SetColor(gColors.Bright, gColors.Background);
  CenterText(21, 0, EventLine(eventLines, 2 * gDbview.IndexPage));
  CenterText(22, 0, EventLine(eventLines, 2 * gDbview.IndexPage + 1));
}

void AskIncludeEvents() {
  SetColor(gColors.Highlight, gColors.Background);
  CenterText(kLowerMessageRow, -1, kEventsQuestion);
  const int after = CursorColumn();
  Locate(kLowerMessageRow, after - 1, 1);
  Chirp();
  // Only a yes writes the flag; a no leaves it as it was.
  if (YesNo(YesNoMode::Strict).Yes()) gDbview.IncludeEvents = true;
}

void ShowPrintingAllPages() {
  ClearRow(kLowerMessageRow);
  Locate(kBottomRow, 36);
  SetColor(gColors.Highlight, gColors.Background);
  PrintText(std::string(1, kRightTriangle) + " PRINTING " + kLeftTriangle);
}

// The page's 22 printer lines; false as soon as a send has failed.
bool SendPage(int channel) {
  // The line count stays the same in either case: 2 for the header, 17 from screen rows 4 to 20, 2
  // for the events and 1 closing line make 22.
  if (gPrinter.IncludeHeader) {
    if (!PrinterSend(channel, "\n")) return false;
    PrintScreenRows(channel, 0, 1, 1, 80, 1);
  } else if (!PrinterSend(channel, "\n\n")) {
    return false;
  }
  if (!PrinterOk(channel)) return false;
  PrintScreenRows(channel, 2, 3, 4, 78, 20);
  if (!PrinterOk(channel)) return false;
  if (gDbview.IncludeEvents) {
    PrintScreenRows(channel, 0, 1, 21, 80, 22);
    if (!PrinterOk(channel)) return false;
  } else if (!PrinterSend(channel, "\n\n")) {
    return false;
  }
  return PrinterSend(channel, "\r\n");
}

}  // namespace

void PrintDatabasePage(const std::vector<std::string>& eventLines, int& channel) {
  ScreenStack(ScreenCommand::Save);
  KeyHelp(KeyHelpLine::Blank);
  ClearRow(kLowerMessageRow);
  if (!gPrinter.Header.empty()) {
    ClearRow(kTitleRow);
    SetColor(gColors.NormalText, gColors.Background);
    CenterText(kTitleRow, 0, gPrinter.Header);
  }
  // Must come before SendPage, which takes the events from screen rows 21 and 22.
  ShowEventsBright(eventLines);
  if (gDbview.IndexPage == 0 || !gDbview.PrintAllPages) {
    AskIncludeEvents();
    ClearRow(kLowerMessageRow);
    Pause(0.3f);
    OpenPrinter(kLowerMessageRow, channel);
  }
  if (gPrinterChannel.PrinterReady && channel > 0) {
    if (gDbview.PrintAllPages) ShowPrintingAllPages();
    // A printer that stops taking bytes ends the printout here.
    if (!SendPage(channel)) {
      ClosePrinter(channel);
      // The zero tells the caller that no channel is left for further pages.
      channel = 0;
      ReportDatabasePrintoutStopped();
    }
  } else {
    channel = 0;
  }
  ScreenStack(ScreenCommand::Restore);
}

void ReportDatabasePrintoutStopped() {
  if (gDbview.PrintAllPages) {
    // IndexPage counts from 0, so index 2 is reported as page 3.
    ReportPrintoutStopped(kLowerMessageRow, gDbview.IndexPage + 1, DatabasePageCount());
  } else {
    ReportPrintoutStopped(kLowerMessageRow);
  }
}

}  // namespace wexa

#include "dbview/database_view.h"

#include <algorithm>
#include <iterator>

#include "dbview/print_page.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/index_db.h"
#include "core/picture.h"
#include "core/state.h"
#include "dbview/layer_reset.h"
#include "print/printer.h"

namespace wexa {

DbviewState gDbview;

namespace {

constexpr int kEventLineWidth = 78;
constexpr int kRowsPerColumn = 13;
constexpr int kFirstEntryRow = 6;
constexpr int kFrameColumn = 3;
constexpr int kBasisRow = 20;
constexpr int kBasisYear = 1967;
constexpr const char* kBlankEntry = "            ";
constexpr const char* kFiveLineFeeds = "\n\n\n\n\n";
constexpr const char* kFormFeed = "\f";

// What follows a page: the next page, the start again, or leaving the view.
enum class Next { NextPage, Start, Leave };

// The locals of one call: the page to come back to after printing all pages.
struct ViewRun {
  // Valid only while resume is set; StartPages uses it once and clears resume.
  int returnPage = 0;
  bool resume = false;
  // Above 0 while a printer channel is open; set to 0 whenever it is closed here.
  int channel = 0;
};

// Frame rows 5-19: the top line, thirteen inside lines and the bottom line.
void DrawFrame() {
  const std::vector<std::string>& frame = BuiltinLines(BuiltinFile::DbFrame);
  // With fewer than three lines the view goes on without a frame.
  if (frame.size() < 3) return;
  for (int row = 5; row <= 19; ++row) {
    Locate(row, kFrameColumn);
    PrintText(row == 5 ? frame[0] : row == 19 ? frame[2] : frame[1]);
  }
}

// Steps 1-6: the parts of the screen that stay while the pages change.
void DrawViewScreen() {
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreen();
  CenterText(kLowerMessageRow, 0, kTexts.NoticeLine);
  CenterText(kTitleRow, 0, gPrinter.Header.empty() ? kTexts.Title : gPrinter.Header);
  KeyHelp(KeyHelpLine::DatabaseView);
  Locate(4, 5, 0);
  SetColor(gColors.NormalText, gColors.Background);
  PrintLine("YEAR   INDEX");
  DrawFrame();
  SetColor(gColors.Highlight);
  CenterText(4, 0, "WEXA DATABASE");
}

void SetBasisYearColor() {
  if (gColors.MonoMode) {
    SetColor(kReverseColors);
  } else {
    SetColor(kEmphasis);
  }
}

void DrawEntry(int k, int yearCount) {
  const int i = k - 1;
  const int year = FirstYear + i;
  if (year == kBasisYear) SetBasisYearColor();
  Locate(i % kRowsPerColumn + kFirstEntryRow, (i % kDbviewYearsPerPage) / kRowsPerColumn * 15 + 5);
  if (k <= yearCount) {
    PrintUsing(kYearIndexPicture, {double(year), double(IndexValue(year))});
  } else {
    PrintText(kBlankEntry);
  }
  if (year == kBasisYear) {
    CenterText(kBasisRow, 0, kTexts.BasisLine);
    SetColor(gColors.Highlight, gColors.Background);
  }
}

// Step 9: the basis line, the events, the page number and the 65 entries.
void DrawIndexPage(const std::vector<std::string>& eventLines) {
  const int page = gDbview.IndexPage;
  SetColor(gColors.NormalText, gColors.Background);
  CenterText(kBasisRow, 0, kTexts.BasisLine);
  ClearRow(21);
  CenterText(21, 0, EventLine(eventLines, 2 * page));
  ClearRow(22);
  CenterText(22, 0, EventLine(eventLines, 2 * page + 1));
  Locate(4, 66);
  PrintLine(FormatUsing("Page # of " + std::to_string(DatabasePageCount()) + ".", {double(page + 1)}));
  SetColor(gColors.Highlight);
  const int yearCount = static_cast<int>(gIndexDb.IndexTable.size());
  const int first = kDbviewYearsPerPage * page + 1;
  for (int k = first; k < first + kDbviewYearsPerPage; ++k) DrawEntry(k, yearCount);
}

// Step 8: page 1, or the page a finished print-all run came back to.
void StartPages(ViewRun& run) {
  if (run.resume) {
    run.resume = false;
    gDbview.IndexPage = run.returnPage;
  } else {
    gDbview.IndexPage = 0;
  }
}

void HideCursorAtTop() {
  Locate(1, 1, 0);
  SetColor(gColors.Highlight, gColors.Background);
}

// Sends bytes between or after pages; a failed send closes the channel and says so.
void SendOrClose(ViewRun& run, const char* bytes) {
  if (run.channel > 0 && !PrinterSend(run.channel, bytes)) {
    ClosePrinter(run.channel);
    run.channel = 0;
    ReportDatabasePrintoutStopped();
  }
}

// The printer answer: A, T or Esc; other keys chirp again.
enum class PrintChoice { AllPages, ThisPage, Withdraw };

// The A/T line that names the page count; one line for each count the years
// up to 2138 can fill.
KeyHelpLine PrintChoiceHelp() {
  constexpr KeyHelpLine kLines[] = {KeyHelpLine::DatabasePrintout, KeyHelpLine::DatabasePrintoutFive,
                                    KeyHelpLine::DatabasePrintoutSix};
  return kLines[std::clamp(DatabasePageCount() - 4, 0, int(std::size(kLines)) - 1)];
}

PrintChoice AskPrintChoice() {
  ScreenStack(ScreenCommand::Save);
  ClearRow(kLowerMessageRow);
  KeyHelp(PrintChoiceHelp());
  gDbview.IncludeEvents = false;
  PrintChoice choice = PrintChoice::Withdraw;
  for (;;) {
    Chirp();
    const KeyPress key = GetKey();
    if (key.kind == KeyKind::None) break;
    if (key.kind != KeyKind::Ordinary) continue;
    const char ch = key.text[0];
    if (ch == 'A' || ch == 'a') {
      choice = PrintChoice::AllPages;
      break;
    }
    if (ch == 'T' || ch == 't') {
      choice = PrintChoice::ThisPage;
      break;
    }
    if (ch == kCodeEsc) break;
  }
  ScreenStack(ScreenCommand::Restore);
  return choice;
}

void PrintThisPage(const std::vector<std::string>& eventLines, ViewRun& run) {
  PrintDatabasePage(eventLines, run.channel);
  if (gPrinter.FormFeedAfter) SendOrClose(run, kFormFeed);
  // The channel may already be closed and zeroed by a failed form feed, so it is tested again.
  if (run.channel > 0) ClosePrinter(run.channel);
  run.channel = 0;
  Chirp();
}

// The P key; true when all pages are to be printed now.
bool PrintRequest(const std::vector<std::string>& eventLines, ViewRun& run) {
  const PrintChoice choice = AskPrintChoice();
  if (choice == PrintChoice::AllPages) {
    run.returnPage = gDbview.IndexPage;
    gDbview.PrintAllPages = true;
  } else if (choice == PrintChoice::ThisPage) {
    PrintThisPage(eventLines, run);
  }
  HideCursorAtTop();
  return choice == PrintChoice::AllPages;
}

// Step 10: the keys of a page shown for browsing.
Next PageKeys(const std::vector<std::string>& eventLines, ViewRun& run) {
  for (;;) {
    const KeyPress key = GetKey();
    if (key.kind == KeyKind::None) return Next::Leave;
    const char ch = key.kind == KeyKind::Ordinary ? key.text[0] : '\0';
    if (ch == kCodeEnter) return Next::NextPage;
    if (ch == kCodeEsc) return Next::Leave;
    if (ch == 'P' || ch == 'p') {
      if (PrintRequest(eventLines, run)) return Next::Start;
    } else {
      Chirp();
    }
  }
}

// Step 11: prints the page just drawn as part of an all-pages run. Two pages
// share a sheet: five line feeds after the first of a sheet, a form feed
// after the second.
Next PrintAllStep(const std::vector<std::string>& eventLines, ViewRun& run) {
  PrintDatabasePage(eventLines, run.channel);
  const int page = gDbview.IndexPage;
  if (run.channel > 0) {
    if (page + 1 < DatabasePageCount()) {
      SendOrClose(run, page % 2 == 0 ? kFiveLineFeeds : kFormFeed);
    } else {
      if (gPrinter.FormFeedAfter) SendOrClose(run, kFormFeed);
      if (run.channel > 0) {
        ClosePrinter(run.channel);
        run.channel = 0;
        ForcedChirp();
      }
      run.resume = true;
    }
  }
  if (run.channel <= 0) run.resume = true;
  if (run.resume) gDbview.PrintAllPages = false;
  HideCursorAtTop();
  return run.resume ? Next::Start : Next::NextPage;
}

}  // namespace

int DatabasePageCount() {
  const int years = static_cast<int>(gIndexDb.IndexTable.size());
  return std::max(1, (years + kDbviewYearsPerPage - 1) / kDbviewYearsPerPage);
}

std::vector<std::string> ReadEventLines() {
  std::vector<std::string> lines = BuiltinList(BuiltinFile::DbEvents);
  for (std::string& line : lines) line.resize(kEventLineWidth, ' ');
  return lines;
}

std::string EventLine(const std::vector<std::string>& eventLines, int k) {
  if (k < 0 || k >= static_cast<int>(eventLines.size())) return "";
  const std::string& line = eventLines[k];
  // The padding is taken off so that centring goes by the visible text; for a blank line npos + 1
  // is 0 and the result is empty.
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

void DatabaseView() {
  ScreenStack(ScreenCommand::Save);
  DrawViewScreen();
  const std::vector<std::string> eventLines = ReadEventLines();
  ViewRun run;
  StartPages(run);
  for (;;) {
    DrawIndexPage(eventLines);
    const Next next = gDbview.PrintAllPages ? PrintAllStep(eventLines, run) : PageKeys(eventLines, run);
    if (next == Next::Leave) break;
    if (next == Next::NextPage && gDbview.IndexPage + 1 < DatabasePageCount()) {
      ++gDbview.IndexPage;
    } else {
      StartPages(run);
    }
  }
  ScreenStack(ScreenCommand::Restore);
  SetColor(gColors.Bright, gColors.Background);
}

void ClearDbviewState() { gDbview = {}; }

void ResetDbviewState() { ClearDbviewAndBeneath(); }

}  // namespace wexa

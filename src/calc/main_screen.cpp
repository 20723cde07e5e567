#include "calc/main_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/latch.h"

#include "console/console.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/picture.h"
#include "core/state.h"
#include "options/status_box.h"
#include "persist/config.h"

namespace wexa {

MainScreenState gMainScreen;

namespace {

constexpr const char* kMoneyPicture = "$##########,.##";
// An amount wider than its cell is printed whole and covers the grid past
// it: with the indices the table may hold ($%9,999,900,000.00 at the most)
// the frame line and the blank before the index, up to this column.
constexpr int kPastAmountLast = 46;

void DrawMonoBox() {
  SetColor(gColors.Bright, gColors.Background);
  DrawBox(kMonoBoxTop, kMonoBoxLeft, kMonoBoxBottom, kMonoBoxRight, BoxStyle::Single);
  Locate(kMonoBoxTop + 1, kMonoBoxLeft + 2);
  PrintText("This line should be of normal intensity.");
  SetColor(kEmphasis);
  Locate(kMonoBoxTop + 2, kMonoBoxLeft + 3);
  PrintText("This line should be at high intensity.");
}

void DrawGrid() {
  SetColor(gColors.Bright, gColors.Background);
  int row = kGridTopRow;
  for (const std::string& line : BuiltinLines(BuiltinFile::MainGrid)) {
    if (row > kGridBottomRow) break;
    Locate(row++, kGridLeftColumn);
    PrintText(line);
  }
  SetColor(gColors.Highlight);
  Locate(kBaseRow, kLabelColumn);
  PrintText("BASE");
  Locate(kCompareRow, kLabelColumn);
  PrintText("COMPARE");
  Locate(kBaseRow, kRatioLabelColumn);
  PrintText("COMPARE:BASE");
}

// The grid's own character in a cell of its rows.
int GridChar(int row, int col) {
  const std::vector<std::string>& grid = BuiltinLines(BuiltinFile::MainGrid);
  const std::size_t line = static_cast<std::size_t>(row - kGridTopRow), at = static_cast<std::size_t>(col - kGridLeftColumn);
  return line < grid.size() && at < grid[line].size() ? static_cast<unsigned char>(grid[line][at]) : ' ';
}

// An amount's text in its cell, blanks after it to the cell's end, and the
// grid drawn again where a wider amount before covered it.
void ShowInAmountCell(int row, const std::string& text) {
  const std::size_t width = std::max(text.size(), kAmountColumn.Room());
  const int end = kAmountColumn.figure + static_cast<int>(width);
  const int fore = gConsole.Foreground, back = gConsole.BackgroundColor;
  SetColor(gColors.Bright, gColors.Background);
  for (int col = end; col <= kPastAmountLast; ++col) {
    Locate(row, col);
    PrintText(std::string(1, static_cast<char>(GridChar(row, col))));
  }
  SetColor(fore, back);
  Locate(row, kAmountColumn.figure);
  PrintText(FitToCell(text, width));
}

}  // namespace

void PrintYearAt(int row, int year) {
  Locate(row, kYearColumn.figure);
  PrintText(FitToCell(FormatUsing("####", {double(year)}), kYearColumn.Room()));
}

void PrintAmountAt(int row, double amount) { ShowInAmountCell(row, FormatUsing(kMoneyPicture, {amount})); }

void PrintIndexAt(int row, int year) {
  Locate(row, kIndexColumn.figure);
  PrintText(FitToCell(FormatUsing(kIndexPicture, {double(IndexValue(year))}), kIndexColumn.Room()));
}

void PrintCompareAmount() {
  const double amount = gFigures.BaseCents / 100.0;
  PrintAmountAt(kCompareRow, CompareAmount(gFigures.BaseYear, gFigures.CompareYear, amount));
}

void PrintRatioAndPercent() {
  Locate(kRatioRow, kResultColumn.figure);
  PrintText(FitToCell(RatioText(gFigures.BaseYear, gFigures.CompareYear), kResultColumn.Room()));
  Locate(kPercentRow, kResultColumn.figure);
  PrintText(FitToCell(PercentText(gFigures.BaseYear, gFigures.CompareYear) + "%", kResultColumn.Room()));
}

namespace {

// The amount after the cell's own "$", over all the room the figure may
// fill and whatever of the grid past it a wider amount covers.
std::string AmountShownAt(int row) {
  int last = kAmountColumn.figure + static_cast<int>(kAmountColumn.Room()) - 1;
  while (last < kPastAmountLast && CharAt(row, last + 1) != GridChar(row, last + 1)) ++last;
  Locate(row, kAmountColumn.figure + 1);
  return DollarText(std::string(static_cast<std::size_t>(last - kAmountColumn.figure), '#'));
}

std::string ResultShownAt(int row) {
  std::string text;
  for (int col = kResultColumn.figure; col < kResultColumn.rightLine; ++col) {
    text.push_back(static_cast<char>(CharAt(row, col)));
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ShownResults ResultsShown() {
  return {AmountShownAt(kBaseRow), AmountShownAt(kCompareRow), ResultShownAt(kRatioRow),
          ResultShownAt(kPercentRow)};
}

int WithinLaterYears(int year) {
  return year > kLastStoredYear && year > gIndexDb.LastDataYear ? gIndexDb.LastDataYear : year;
}

void LoadConfigurationAndIndices() {
  // The settings are read once per run; later drawings only reload the
  // indices, so what the options changed in memory stays.
  bool readWhole = false;
  if (!gConfig.Loaded && ConfigExists()) readWhole = ReadConfiguration();
  if (!readWhole) ReloadIndexTable();
  gFigures.BaseYear = WithinLaterYears(gFigures.BaseYear);
  gFigures.CompareYear = WithinLaterYears(gFigures.CompareYear);
}

void DrawMainScreen() {
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreenUnderTitle();
  if (HoldTimerRunning()) {
    CenterText(kBottomRow, 0, kTexts.RightsLine);
    CenterText(kLowerMessageRow, 0, kTexts.NoticeLine);
  } else {
    CenterText(kBottomRow, 0, kTexts.NoticeLine);
  }

  SetColor(kEmphasis);
  CenterText(kQuestionRow, 0, gConfig.Loaded ? "REFRESHIN'" : "One moment, please.  Loading data.");

  LoadConfigurationAndIndices();

  ScreenStack(ScreenCommand::Save);
  ScreenStack(ScreenCommand::RePaint);
  ScreenStack(ScreenCommand::Forget);

  if (gColors.MonoMode) DrawMonoBox();
  DrawGrid();

  // Without a file the defaults come in once; a later drawing must not undo
  // what the options changed for this run.
  if (!gConfig.Loaded && !gMainScreen.DrawnBefore) ApplyConfigDefaults();

  SetColor(gColors.Highlight, gColors.Background);
  PrintYearAt(kBaseRow, gFigures.BaseYear);
  PrintYearAt(kCompareRow, gFigures.CompareYear);
  PrintAmountAt(kBaseRow, gFigures.BaseCents / 100.0);
  PrintCompareAmount();
  PrintIndexAt(kBaseRow, gFigures.BaseYear);
  PrintIndexAt(kCompareRow, gFigures.CompareYear);
  PrintRatioAndPercent();
  ClearRow(kQuestionRow);

  gMainScreen.PreselectedBaseYear = gFigures.BaseYear;
  gMainScreen.PreselectedCompareYear = gFigures.CompareYear;
  gIndexDb.LastDataYearText = std::to_string(gIndexDb.LastDataYear);

  HoldTimer(0, HoldTimerMode::Finish);
  ClearRow(kLowerMessageRow);

  if (!gMainScreen.DrawnBefore) {
    Locate(19, 58);
    SetColor(gColors.NormalText, gColors.Background);
    StatusBox(true);
  }
  gMainScreen.DrawnBefore = true;
}

void BlankResults(BlankScope scope) {
  SetColor(gColors.Highlight, gColors.Background);
  ShowInAmountCell(kCompareRow, "$           .  ");
  if (scope == BlankScope::All) {
    // The decimal points and the colon stay where the values put theirs.
    Locate(gLatch.EditingBaseYear ? kBaseRow : kCompareRow, kIndexColumn.figure);
    PrintText("    . ");
    Locate(kRatioRow, kResultColumn.figure);
    PrintText("    :    ");
    Locate(kPercentRow, kResultColumn.figure);
    PrintText("    .    ");
  }
}

void EditingKeysLine(bool withPoint) {
  SetColor(gColors.NormalText, gColors.Background);
  CenterText(kLowerMessageRow, 0,
             withPoint ? "EDITING KEYS   <0>-<9>   <.>   <Backspace>"
                       : "EDITING KEYS   <0>-<9>   <Backspace>");
}

}  // namespace wexa

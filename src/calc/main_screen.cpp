#include "calc/main_screen.h"

#include <string>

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
// The cells each figure may fill, up to the grid's next frame line.
constexpr std::size_t kYearRoom = 5;     // columns 23-27
constexpr std::size_t kAmountRoom = 16;  // columns 29-44
constexpr std::size_t kIndexRoom = 7;    // columns 47-53
constexpr std::size_t kResultRoom = 10;  // columns 59-68

void DrawMonoBox() {
  SetColor(gColors.Bright, gColors.Background);
  DrawBox(19, 2, 22, 46, BoxStyle::Single);
  Locate(20, 4);
  PrintText("This line should be of normal intensity.");
  SetColor(15);
  Locate(21, 5);
  PrintText("This line should be at high intensity.");
}

void DrawGrid() {
  SetColor(gColors.Bright, gColors.Background);
  int row = 3;
  for (const std::string& line : BuiltinLines(BuiltinFile::MainGrid)) {
    if (row > 8) break;
    Locate(row++, 11);
    PrintText(line);
  }
  SetColor(gColors.Highlight);
  Locate(5, 13);
  PrintText("BASE");
  Locate(7, 13);
  PrintText("COMPARE");
  Locate(5, 56);
  PrintText("COMPARE:BASE");
}

}  // namespace

void PrintYearAt(int row, int year) {
  Locate(row, 23);
  PrintText(FitToCell(FormatUsing("####", {double(year)}), kYearRoom));
}

void PrintAmountAt(int row, double amount) {
  Locate(row, 29);
  PrintText(FitToCell(FormatUsing(kMoneyPicture, {amount}), kAmountRoom));
}

void PrintIndexAt(int row, int year) {
  Locate(row, 47);
  PrintText(FitToCell(FormatUsing(kIndexPicture, {double(IndexValue(year))}), kIndexRoom));
}

void PrintCompareAmount() {
  const double amount = gFigures.BaseCents / 100.0;
  PrintAmountAt(7, CompareAmount(gFigures.BaseYear, gFigures.CompareYear, amount));
}

void PrintRatioAndPercent() {
  Locate(6, 59);
  PrintText(FitToCell(RatioText(gFigures.BaseYear, gFigures.CompareYear), kResultRoom));
  Locate(7, 59);
  PrintText(FitToCell(PercentText(gFigures.BaseYear, gFigures.CompareYear) + "%", kResultRoom));
}

namespace {

// The amount after the cell's own "$", over all the room the figure may fill.
std::string AmountShownAt(int row) {
  Locate(row, 30);
  return DollarText(std::string(kAmountRoom - 1, '#'));
}

std::string ResultShownAt(int row) {
  std::string text;
  for (int col = 59; col < 59 + static_cast<int>(kResultRoom); ++col) {
    text.push_back(static_cast<char>(CharAt(row, col)));
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ShownResults ResultsShown() {
  return {AmountShownAt(5), AmountShownAt(7), ResultShownAt(6), ResultShownAt(7)};
}

int WithinLaterYears(int year) {
  return year > LastStoredYear && year > gIndexDb.LastDataYear ? gIndexDb.LastDataYear : year;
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
  ClearScreen();
  CenterText(kTitleRow, 0, kTexts.Title);
  if (HoldTimerRunning()) {
    CenterText(kBottomRow, 0, kTexts.RightsLine);
    CenterText(kLowerMessageRow, 0, kTexts.NoticeLine);
  } else {
    CenterText(kBottomRow, 0, kTexts.NoticeLine);
  }

  SetColor(15);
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
  PrintYearAt(5, gFigures.BaseYear);
  PrintYearAt(7, gFigures.CompareYear);
  PrintAmountAt(5, gFigures.BaseCents / 100.0);
  PrintCompareAmount();
  PrintIndexAt(5, gFigures.BaseYear);
  PrintIndexAt(7, gFigures.CompareYear);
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
  Locate(7, 29);
  PrintText("$           .  ");
  if (scope == BlankScope::All) {
    // The decimal points and the colon stay where the values put theirs.
    Locate(gLatch.EditingBaseYear ? 5 : 7, 47);
    PrintText("    . ");
    Locate(6, 59);
    PrintText("    :    ");
    Locate(7, 59);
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

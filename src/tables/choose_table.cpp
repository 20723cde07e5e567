#include "tables/choose_table.h"

#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/compare.h"
#include "print/printer.h"
#include "tables/layer_reset.h"
#include "tables/table_generation.h"
#include "tables/table_view.h"

namespace wexa {

namespace {

constexpr int kFirstFormat = static_cast<int>(TableFormatId::DollarsBaseAcross);
constexpr int kLastFormat = kFormatCount - 1;
constexpr TableKind kFirstKind = TableKind::Dollars;
constexpr TableKind kLastKind = static_cast<TableKind>(kKindCount - 1);
constexpr int kFirstPage = 1;
constexpr int kLabelWidth = 12;
constexpr int kLabelOffset = 12;  // from the box's left side
constexpr int kPictureColumn = 11;
constexpr int kFirstPictureRow = 3;
constexpr int kPageDigitColumn = 54;
// Rows 14-24: the lower row of boxes of the first page.
constexpr int kLowerBoxesTop = 14;
constexpr int kLowerBoxesBottom = 24;
constexpr int kComparingRow = 13;
constexpr char kAmountPicture[] = "########,.##";

// DollarText gets the picture but no amount, so the steps keep their order: the amount printed at
// column 35, the cursor put back there, then the call. BaseAmountText is used again in the caption
// of a dollar table.
void ShowComparingLine() {
  Locate(kComparingRow, 35, 0);
  PrintUsing(kAmountPicture, {gFigures.BaseCents / 100.0});
  Locate(kComparingRow, 35);
  gTableView.BaseAmountText = std::string(" ").append(DollarText(kAmountPicture));
  SetColor(gColors.Bright);
  CenterText(kComparingRow, 0,
             "Currently comparing" + YearText(gFigures.CompareYear) + " dollars against" +
                 gTableView.BaseAmountText + " in" + YearText(gFigures.BaseYear) + ".");
}

void DrawTitleBar() {
  Locate(1, 9);
  PrintText(std::string(4, ' ') + "SELECT A CONFIGURATION." + std::string(12, ' '));
  PrintText("(Page   of 2 pages.)" + std::string(6, ' '));
}

void DrawBoxOf(int format, BoxStyle style) {
  const FormatBoxRecord& b = FormatOf(format).box;
  DrawBox(b.top, b.left, b.bottom, b.right, style);
}

// An empty label becomes twelve blanks, which wipe that part of the drawing beneath.
std::string Label(std::string_view text) {
  std::string label(text);
  label.resize(kLabelWidth, ' ');
  return label;
}

bool OnPage(int format, int page) { return FormatOf(format).page == page; }

// The axis drawings of a page, one under the top of each row of boxes; a
// drawing spans both boxes of its row.
void DrawPictures(int page) {
  Locate(kFirstPictureRow, 1, 0);
  SetColor(gColors.Highlight, gColors.Background);
  const std::vector<std::string>& picture = BuiltinLines(BuiltinFile::TablePictures);
  for (int f = kFirstFormat; f <= kLastFormat; ++f) {
    if (!OnPage(f, page) || !BaseYearsAcross(f)) continue;
    const int first = FormatOf(f).box.top + 1;
    for (std::size_t i = 0; i < picture.size(); ++i) {
      Locate(first + static_cast<int>(i), kPictureColumn);
      PrintText(picture[i]);
    }
  }
}

// The two lines inside a format's box, below the middle of its drawing.
void DrawLabels(int format) {
  const FormatBoxRecord& b = FormatOf(format).box;
  const int row = b.top + 5;
  const int col = b.left + kLabelOffset;
  Locate(row, col);
  PrintText(Label(b.label1));
  Locate(row + 1, col);
  PrintText(Label(b.label2));
}

// One page of format pictures with the formats' labels and boxes.
void DrawPage(int page) {
  Locate(1, kPageDigitColumn);
  SetColor(kReverseColors);
  PrintUsing("#", {static_cast<double>(page)});
  DrawPictures(page);
  for (int f = kFirstFormat; f <= kLastFormat; ++f) {
    if (OnPage(f, page)) DrawLabels(f);
  }
  SetColor(gColors.NormalText);
  for (int f = kFirstFormat; f <= kLastFormat; ++f) {
    if (OnPage(f, page)) DrawBoxOf(f, BoxStyle::Single);
  }
}

void RunFormat(int format) {
  KeyHelp(KeyHelpLine::Blank);
  gTableView.TableFormat = format;
  GenerateTable();
  ScreenStack(ScreenCommand::Restore);  // the configuration screen
  Locate(1, 1, 0);
}

enum class Choice { Enter, Esc, Page, Stay };

// The selection moves over the page until Enter, Esc or a page change.
Choice SelectOnPage(int& selection, int& page) {
  const int shown = page;
  for (;;) {
    SetColor(gColors.Highlight, gColors.Background);
    const int previous = selection;
    DrawBoxOf(selection, BoxStyle::HalfBlock);
    const KeyPress key = GetKey();
    Choice choice = Choice::Stay;
    if (key.kind == KeyKind::Extended) {
      selection = MoveSelection(selection, key.code);
      page = FormatOf(selection).page;
    } else if (key.kind == KeyKind::Ordinary && key.code == '\r') {
      choice = Choice::Enter;
    } else if (key.kind == KeyKind::None || (key.kind == KeyKind::Ordinary && key.code == kCodeEsc)) {
      choice = Choice::Esc;
    }
    if (page == shown) {
      SetColor(gColors.NormalText);
      DrawBoxOf(previous, BoxStyle::Single);
    } else {
      return Choice::Page;
    }
    if (choice != Choice::Stay) return choice;
  }
}

}  // namespace

// The boxes stand in a grid, a row per kind and a column per orientation:
// Up and Down step the kind, Left and Right choose the orientation; Home and
// PgUp in the first kind, End and PgDn in the last, go to the first or last
// format.
int MoveSelection(int selection, int code) {
  const TableFormatEntry& f = FormatOf(selection);
  const auto kindBy = [&f](int step) { return static_cast<TableKind>(static_cast<int>(f.kind) + step); };
  const bool firstKind = f.kind == kFirstKind;
  const bool lastKind = f.kind == kLastKind;
  switch (code) {
    case kScanRight: return FormatNumber(f.kind, Orientation::CompareAcross);
    case kScanLeft: return FormatNumber(f.kind, Orientation::BaseAcross);
    case kScanDown: return lastKind ? selection : FormatNumber(kindBy(1), f.orientation);
    case kScanUp: return firstKind ? selection : FormatNumber(kindBy(-1), f.orientation);
    case kScanHome: return firstKind ? kFirstFormat : FormatNumber(kFirstKind, f.orientation);
    case kScanEnd:
    case kScanPgDn: return lastKind ? kLastFormat : FormatNumber(kLastKind, f.orientation);
    case kScanPgUp: return firstKind ? kFirstFormat : FormatNumber(kindBy(-1), f.orientation);
    default: return selection;
  }
}

void ChooseTable() {
  ScreenStack(ScreenCommand::Save);  // the caller's screen
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreen();
  ShowComparingLine();
  KeyHelp(KeyHelpLine::ChooseTable);
  DrawTitleBar();
  int selection = kFirstFormat;
  int page = FormatOf(selection).page;
  for (;;) {
    const int oldPage = page;
    DrawPage(page);
    Choice choice;
    do {
      ScreenStack(ScreenCommand::Save);  // the configuration screen without highlight
      choice = SelectOnPage(selection, page);
      if (choice == Choice::Enter) RunFormat(selection);
    } while (choice == Choice::Enter);
    ScreenStack(ScreenCommand::Forget);
    if (choice == Choice::Esc) {
      ScreenStack(ScreenCommand::Restore);  // the caller's screen
      return;
    }
    if (oldPage == kFirstPage) {
      for (int row = kLowerBoxesTop; row <= kLowerBoxesBottom; ++row) ClearRow(row);
    }
  }
}

void ClearTablesState() { gTableView = {}; }

void ResetTablesState() { ClearTablesAndBeneath(); }

}  // namespace wexa

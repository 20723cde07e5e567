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

constexpr int kLastFormat = kFormatCount - 1;
constexpr int kFirstPageFormats = 4;  // formats 0-3 on page 1, 4-5 on page 2
constexpr int kLabelWidth = 12;
constexpr int kPictureColumn = 11;
constexpr int kUpperPictureRow = 3;
constexpr int kLowerPictureRow = 15;
constexpr int kPageDigitColumn = 54;
constexpr int kComparingRow = 13;
constexpr char kAmountPicture[] = "########,.##";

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
  const FormatBoxRecord& b = FormatBox[format];
  DrawBox(b.top, b.left, b.bottom, b.right, style);
}

std::string Label(std::string_view text) {
  std::string label(text);
  label.resize(kLabelWidth, ' ');
  return label;
}

// The axis drawings of one or two rows of boxes.
void DrawPictures(int boxRows) {
  Locate(kUpperPictureRow, 1, 0);
  SetColor(gColors.Highlight, gColors.Background);
  const std::vector<std::string>& picture = BuiltinLines(BuiltinFile::TablePictures);
  for (int pass = 0; pass < boxRows; ++pass) {
    const int first = pass == 0 ? kUpperPictureRow : kLowerPictureRow;
    for (std::size_t i = 0; i < picture.size(); ++i) {
      Locate(first + static_cast<int>(i), kPictureColumn);
      PrintText(picture[i]);
    }
  }
}

// The two lines inside a format's box, below the middle of its drawing.
void DrawLabels(int format) {
  const FormatBoxRecord& b = FormatBox[format];
  const int row = b.top + 5;
  const int col = format % 2 == 0 ? 20 : 55;
  Locate(row, col);
  PrintText(Label(b.label1));
  Locate(row + 1, col);
  PrintText(Label(b.label2));
}

// One page of format pictures: page 1 has two rows of boxes, page 2 one.
void DrawPage(int boxRows) {
  Locate(1, kPageDigitColumn);
  SetColor(kReverseForeground, kReverseBackground);
  PrintUsing("#", {static_cast<double>(3 - boxRows)});
  DrawPictures(boxRows);
  const int firstFormat = boxRows == 2 ? 0 : kFirstPageFormats;
  const int lastFormat = boxRows == 2 ? kFirstPageFormats - 1 : kLastFormat;
  for (int f = firstFormat; f <= lastFormat; ++f) DrawLabels(f);
  SetColor(gColors.NormalText);
  for (int f = firstFormat; f <= lastFormat; ++f) DrawBoxOf(f, BoxStyle::Single);
}

void RunFormat(int format) {
  KeyHelp(KeyHelpLine::Blank);
  gTableView.TableFormat = format;
  switch (format / 2) {
    case 0: DollarTable(); break;
    case 1: PercentTable(); break;
    default: RatioTable(); break;
  }
  ScreenStack(ScreenCommand::Restore);  // the configuration screen
  Locate(1, 1, 0);
}

enum class Choice { Enter, Esc, Page, Stay };

// Step 9's loop: the selection moves over the page until Enter, Esc or a
// page change.
Choice SelectOnPage(int& selection, int& boxRows) {
  const int pageRows = boxRows;
  for (;;) {
    SetColor(gColors.Highlight, gColors.Background);
    const int previous = selection;
    DrawBoxOf(selection, BoxStyle::HalfBlock);
    const KeyPress key = GetKey();
    Choice choice = Choice::Stay;
    if (key.kind == KeyKind::Extended) {
      selection = MoveSelection(selection, key.code);
      boxRows = selection < kFirstPageFormats ? 2 : 1;
    } else if (key.kind == KeyKind::Ordinary && key.code == '\r') {
      choice = Choice::Enter;
    } else if (key.kind == KeyKind::None || (key.kind == KeyKind::Ordinary && key.code == kCodeEsc)) {
      choice = Choice::Esc;
    }
    if (boxRows == pageRows) {
      SetColor(gColors.NormalText);
      DrawBoxOf(previous, BoxStyle::Single);
    } else {
      return Choice::Page;
    }
    if (choice != Choice::Stay) return choice;
  }
}

}  // namespace

int MoveSelection(int selection, int code) {
  int s = selection;
  switch (code) {
    case kScanRight: if (s % 2 == 0) ++s; break;
    case kScanLeft: if (s % 2 == 1) --s; break;
    case kScanDown: if (s < kFirstPageFormats) s += 2; break;
    case kScanUp: if (s > 1) s -= 2; break;
    case kScanHome: s = s == 1 ? 0 : s % 2; break;
    case kScanEnd: s = s == 4 ? 5 : s % 2 + 4; break;
    case kScanPgDn: s = s < kFirstPageFormats ? s % 2 + 4 : 5; break;
    case kScanPgUp: s -= 2; break;
    default: break;
  }
  if (s < 0) s = 0;
  if (s > kLastFormat) s = s % 2 + 4;
  return s;
}

void ChooseTable() {
  ScreenStack(ScreenCommand::Save);  // the caller's screen
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreen();
  ShowComparingLine();
  KeyHelp(KeyHelpLine::ChooseTable);
  DrawTitleBar();
  int selection = 0;
  int boxRows = 2;
  for (;;) {
    const int oldRows = boxRows;
    DrawPage(boxRows);
    Choice choice;
    do {
      ScreenStack(ScreenCommand::Save);  // the configuration screen without highlight
      choice = SelectOnPage(selection, boxRows);
      if (choice == Choice::Enter) RunFormat(selection);
    } while (choice == Choice::Enter);
    ScreenStack(ScreenCommand::Forget);
    if (choice == Choice::Esc) {
      ScreenStack(ScreenCommand::Restore);  // the caller's screen
      return;
    }
    if (oldRows == 2) {
      for (int row = 14; row <= 24; ++row) ClearRow(row);
    }
  }
}

void ClearTablesState() { gTableView = {}; }

void ResetTablesState() { ClearTablesAndBeneath(); }

}  // namespace wexa

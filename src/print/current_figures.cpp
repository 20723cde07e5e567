/*
 * Turns the current comparison of amounts into a printout, either the grid as it stands on the
 * screen or one sentence that can be edited first. PrintCurrentFigures saves the screen, builds
 * and shows the sentence, lets ChooseFiguresPrintout loop over keys and hands the outcome to
 * PrintFigures before it restores the screen. The screen doubles as working storage: amounts are
 * formatted by printing them and reading them back, and the grid is sent from the displayed cells,
 * so drawing has to come before reading.
 */
#include "print/current_figures.h"

#include <utility>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/main_grid.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/ascii.h"
#include "core/builtin.h"
#include "core/compare.h"
#include "core/glyphs.h"
#include "core/state.h"
#include "editors/line_editor.h"
#include "print/printer.h"

namespace wexa {

namespace {

enum class FiguresPrintout { Grid, Text, Withdrawn };

// Compared with CharAt after a cast to unsigned char, because a plain char may be signed and a
// code above 127 would then be negative.
constexpr char kFrameDoubleBar = kDoubleVertical;

void ShowGridLabel(bool shown) {
  const char* label[] = {" WEXA data", " in grid", " format."};
  for (int i = 0; i < 3; ++i) {
    Locate(5 + i, 1);
    if (shown) {
      PrintLine(label[i]);
    } else {
      // Ten blanks cover the longest label, " WEXA data", which is ten characters wide.
      PrintText(std::string(10, ' '));
    }
  }
}

// An amount printed in the line's own row and taken back in its compact form.
std::string AmountText(const char* picture, double amount) {
  Locate(22, 35);
  PrintUsing(picture, {amount});
  Locate(22, 35);
  return DollarText(picture);
}

std::string BuildFiguresLine() {
  for (int row = 19; row <= 24; ++row) ClearRow(row);
  SetColor(gColors.NormalText, gColors.Background);
  CenterText(20, 0, "Current WEXA data in text format.");
  ShowGridLabel(true);
  // BaseCents counts hundredths, so 123456 becomes 1234.56.
  const double amount = gFigures.BaseCents / 100.0;
  Locate(22, 35, 0);
  SetColor(kReverseColors);
  const std::string base = AmountText("########,.##", amount);
  // The first amount leaves the row before the wider second picture is printed at the same place
  // and read back.
  ClearRow(22);
  const std::string compare =
      AmountText("##########,.##", CompareAmount(gFigures.BaseYear, gFigures.CompareYear, amount));
  return base + " in " + std::to_string(gFigures.BaseYear) + " equates to " + compare + " in " +
         std::to_string(gFigures.CompareYear) + ".";
}

void EditFiguresLine(std::string& line) {
  ScreenStack(ScreenCommand::Save);
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreenUnderTitle();
  SetColor(kEmphasis, gColors.Background);
  int row = 10;
  for (const std::string& text : BuiltinLines(BuiltinFile::FiguresEdit)) {
    Locate(row++, 12);
    PrintLine(text);
  }
  SetColor(gColors.Bright);
  std::string copy = line;
  EditLine(7, copy, EditLineMode::PlainText);
  ScreenStack(ScreenCommand::Restore);
  Locate(kKeep, kKeep, 0);
  // Restore has brought back the screen with the old line, so an unchanged text needs no redraw. A
  // changed one must be drawn after Restore, which would otherwise wipe it.
  if (copy != line) {
    line = std::move(copy);
    ShowFiguresLine(line);
  }
}

// The key-help line of the choice, a chirp before every key, until G, T or Esc.
FiguresPrintout ChooseFiguresPrintout(std::string& line) {
  KeyHelp(KeyHelpLine::FiguresPrintout);
  for (;;) {
    Chirp();
    const KeyPress key = GetKey();
    if (key.kind == KeyKind::None) return FiguresPrintout::Withdrawn;  // no keyboard
    if (key.kind != KeyKind::Ordinary) continue;
    switch (AsciiUpper(key.text[0])) {
      case 'E':
        EditFiguresLine(line);
        break;
      case 'G':
        ScreenStack(ScreenCommand::BoilerPlate);
        return FiguresPrintout::Grid;
      case 'T':
        SetColor(gColors.Bright, gColors.Background);
        // The built sentence is never empty, but an edit can leave it so; the loop then goes on
        // and E can supply a new text.
        if (!line.empty()) {
          ShowGridLabel(false);
          return FiguresPrintout::Text;
        }
        CenterText(22, 0, "Sorry, there is no text to print!");
        Chirp();
        break;
      case kCodeEsc:
        return FiguresPrintout::Withdrawn;
      default:
        break;
    }
  }
}

// The outer frame of the grid on the BASE row; the whole row when there is none.
std::pair<int, int> GridFrame() {
  // With bars in columns 11 and 70 the scans stop there. With no bar c1 runs to 80 and meets c2;
  // with a single bar c2 comes back to c1. Equal columns therefore mean that no frame was found.
  int c1 = 1;
  while (c1 < 80 && CharAt(kBaseRow, c1) != static_cast<unsigned char>(kFrameDoubleBar)) ++c1;
  int c2 = 80;
  while (c2 > c1 && CharAt(kBaseRow, c2) != static_cast<unsigned char>(kFrameDoubleBar)) --c2;
  if (c1 == c2) return {1, 80};
  return {c1, c2};
}

// Stops at the first send that fails; false then.
bool PrintGrid(int channel) {
  if (!gPrinter.Header.empty()) {
    ClearRow(kTitleRow);
    CenterText(kTitleRow, 0, gPrinter.Header);
  }
  if (!PrinterSend(channel, "\n")) return false;
  if (gPrinter.IncludeHeader) PrintScreenRows(channel, 0, 1, 1, 80, 1);
  if (!PrinterOk(channel)) return false;
  const auto [c1, c2] = GridFrame();
  // The margin centres the frame on 80 columns: columns 11 to 70 are 60 wide and get 40 - 30 = 10
  // blanks, the full row gets none.
  PrintScreenRows(channel, 40 - (c2 - c1 + 1) / 2, c1, kGridTopRow, c2, kGridBottomRow);
  if (!PrinterOk(channel)) return false;
  const std::string basis(kTexts.BasisLine);
  const std::string indent(static_cast<std::size_t>(40 - static_cast<int>(basis.size()) / 2), ' ');
  if (!PrinterSend(channel, indent + basis + "\r")) return false;
  return PrinterSend(channel, gPrinter.FormFeedAfter ? "\f" : "\n");
}

void PrintFigures(FiguresPrintout printout, const std::string& line) {
  int channel = 0;
  bool sent = true;
  if (OpenPrinter(kLowerMessageRow, channel)) {
    sent = printout == FiguresPrintout::Text ? PrinterSend(channel, line) : PrintGrid(channel);
  }
  // Also reached when OpenPrinter returned false: channel is then 0, which is ignored, and sent is
  // still true, so nothing is reported. The port is released before the report waits for a key.
  ClosePrinter(channel);
  if (!sent) ReportPrintoutStopped(kLowerMessageRow);
  Chirp();
}

}  // namespace

void ShowFiguresLine(const std::string& line) {
  for (int row = 21; row <= 23; ++row) ClearRow(row);
  SetColor(gColors.NormalText, gColors.Background);
  const int length = static_cast<int>(line.size());
  const int c = 41 - length / 2;
  // A text of 41 characters starts in column 21 and ends in 61, with the frame in columns 20 and
  // 62. At 78 characters the frame takes columns 1 to 80.
  DrawBox(21, c - 1, 23, length + c, BoxStyle::Single);
  Locate(22, c);
  SetColor(gColors.Bright);
  PrintText(line);
}

void PrintCurrentFigures() {
  ScreenStack(ScreenCommand::Save);
  std::string line = BuildFiguresLine();
  ShowFiguresLine(line);
  const FiguresPrintout printout = ChooseFiguresPrintout(line);
  KeyHelp(KeyHelpLine::Blank);
  if (printout != FiguresPrintout::Withdrawn) PrintFigures(printout, line);
  ScreenStack(ScreenCommand::Restore);
}

}  // namespace wexa

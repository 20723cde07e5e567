/*
 * Lets the user choose the printer settings in a grid of five lines by up to three columns. The
 * dialog works on a copy: moving sideways changes the line's setting at once, moving up or down
 * only goes to another line's current choice. Each turn shows the choices, draws the cursor cell,
 * takes one key and removes the cursor again. Enter takes the copy over and saves it if it differs
 * from the settings; Esc drops it.
 */
#include "options/printer_parameters.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/glyphs.h"
#include "core/state.h"
#include "options/option_bits.h"
#include "persist/config.h"

namespace wexa {

namespace {

constexpr int kFirstRow = 10;
constexpr int kLastRow = 18;
constexpr int kCellWidth = 7;
// The values match LineOf and the order of the cells in the built-in list; Lines is their count.
enum Line { PortLine, EmulationLine, QualityLine, HeaderLine, FormFeedLine, Lines };
// Each emulation and quality has its column, in the order of their enumerators.
constexpr int kColumns = 3;
// A fourth kind would run into the cells of the next line, since CellText counts three to a line.
static_assert(kEmulationKinds.size() <= kColumns && kQualityKinds.size() <= kColumns);

// The dialog's copies of the settings; they become the settings on Enter.
struct Working {
  int Port = 0;
  // An empty value stays empty until a sideways key on its line picks a kind, so opening the
  // dialog and pressing Enter at once changes nothing.
  std::optional<PrinterEmulation> Emulation;
  std::optional<PrintQuality> Quality;
  bool IncludeHeader = false;
  bool FormFeedAfter = false;
  bool operator==(const Working&) const = default;
};

struct Dialog {
  Working Copy;
  std::vector<std::string> Cells;  // Lines x kColumns, padded to the cell width
  int Row = kFirstRow;
  int Column = 0;
  bool NoteShown = false;
  // Starts as Saved, so leaving without a commit reports no fault.
  ConfigSave Saved = ConfigSave::Saved;  // how the commit's save ended
};

Working FromSettings() {
  return {gPrinter.PrinterPort, gPrinter.Emulation, gPrinter.Quality, gPrinter.IncludeHeader,
          gPrinter.FormFeedAfter};
}

// Lines stand on every second row from 10 to 18: row 14 gives (14 - 10) / 2 = 2, the quality line.
int LineOf(int row) { return (row - kFirstRow) / 2; }
// Seven characters of cell and one for the side between cells make 8: columns 40, 48 and 56.
int CellColumn(int column) { return 40 + 8 * column; }

// The inverse of FollowColumn. The casts need the enumerators to count from 0 in the order of the
// kind tables, and port 1 stands in column 0.
int SelectedColumn(const Working& w, int line) {
  switch (line) {
    case PortLine: return PortNumber(w.Port) - 1;
    case EmulationLine: return static_cast<int>(KindOf(w.Emulation).Emulation);
    case QualityLine: return static_cast<int>(KindOf(w.Quality).Quality);
    case HeaderLine: return w.IncludeHeader ? 0 : 1;
    default: return w.FormFeedAfter ? 0 : 1;
  }
}

// The rightmost column that is no filler cell.
int LastColumn(int line) {
  switch (line) {
    case EmulationLine: return static_cast<int>(kEmulationKinds.size()) - 1;
    case QualityLine: return static_cast<int>(kQualityKinds.size()) - 1;
    default: return 1;
  }
}

// The setting of the line follows the column, which cannot rest on a filler cell.
void FollowColumn(Working& w, int line, int& column) {
  // MoveCursor lets Right run past the end and relies on this limit: on the header line column 1
  // becomes 2 and is brought back to 1. The caller's cursor column is corrected with it.
  column = std::min(column, LastColumn(line));
  switch (line) {
    case PortLine: w.Port = column + 1; break;
    case EmulationLine: w.Emulation = kEmulationKinds[static_cast<std::size_t>(column)].Emulation; break;
    case QualityLine: w.Quality = kQualityKinds[static_cast<std::size_t>(column)].Quality; break;
    case HeaderLine: w.IncludeHeader = column == 0; break;
    default: w.FormFeedAfter = column == 0; break;
  }
}

const std::string& CellText(const Dialog& d, int row, int column) {
  // Row 14, column 1 is cell 2 * 3 + 1 = 7.
  return d.Cells[static_cast<std::size_t>(LineOf(row) * kColumns + column)];
}

std::vector<std::string> ReadCells() {
  std::vector<std::string> cells = BuiltinList(BuiltinFile::PrinterCells);
  // Exactly 15 cells whatever the list's length, so CellText stays within the vector; missing ones
  // become empty and are filled with dots below.
  cells.resize(Lines * kColumns);
  for (std::string& cell : cells) {
    if (cell.empty()) cell = std::string(" ").append(5, kMiddleDot);
    cell.resize(kCellWidth, ' ');
  }
  return cells;
}

void DrawGrid(const Dialog& d) {
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreenUnderTitle();
  KeyHelp(KeyHelpLine::PrinterParameters);
  SetColor(gColors.Bright, gColors.Background);
  int row = 6;
  for (const std::string& line : BuiltinLines(BuiltinFile::PrinterGrid)) {
    Locate(row++, 17);
    PrintText(line);
  }
  for (int r = kFirstRow; r <= kLastRow; r += 2) {
    for (int c = 0; c < kColumns; ++c) {
      Locate(r, CellColumn(c));
      PrintText(CellText(d, r, c));
    }
  }
  SetColor(gColors.Highlight);
  Locate(8, 25);
  PrintText("SELECT ONE OPTION ON EACH LINE:");
}

// ---- The generic-printer note, hanging from the NONE cell ----

void EraseNote(Dialog& d) {
  // Blanks the places DrawNote fills: five characters from column 64 on row 12, column 68 down to
  // row 21, then the box's rows.
  Locate(12, 64);
  PrintText("     ");
  for (int r = 12; r <= 21; ++r) {
    Locate(r, 68);
    PrintText(" ");
  }
  for (int r = 22; r <= 24; ++r) ClearRow(r);
  d.NoteShown = false;
}

void DrawNote(Dialog& d) {
  SetColor(gColors.Bright);
  DrawBox(22, 7, 24, 74, BoxStyle::Single);
  Locate(12, 64);
  PrintText(std::string(4, kBoxHorizontal) + kBoxTopRight);
  for (int r = 13; r <= 21; ++r) {
    Locate(r, 68);
    PrintText(std::string(1, kBoxVertical));
  }
  // Drawn after the box, as the tee replaces a piece of its top edge where the line from row 12
  // comes down.
  Locate(22, 68);
  PrintText(std::string(1, kBoxBottomTee));
  Locate(23, 9);
  PrintText("For generic printer: BEST/DRAFT PRINT QUALITY setting is ignored.");
  d.NoteShown = true;
  // ShowSelections is still in its loop and prints the lines below in the colour left here.
  SetColor(gColors.Highlight);
}

void ShowSelections(Dialog& d) {
  SetColor(gColors.Highlight, gColors.Background);
  for (int r = kFirstRow; r <= kLastRow; r += 2) {
    const int selected = SelectedColumn(d.Copy, LineOf(r));
    Locate(r, CellColumn(selected));
    PrintText(CellText(d, r, selected));
    if (LineOf(r) != EmulationLine) continue;
    if (KindOf(d.Copy.Emulation).Generic) {
      // Drawn again on every turn while a generic printer is chosen; erased only once, when the
      // choice moves away.
      DrawNote(d);
    } else if (d.NoteShown) {
      EraseNote(d);
    }
  }
}

void ShowCell(const Dialog& d, int row, int column, int fg, int bg, char side) {
  Locate(row, CellColumn(column) - 1);
  SetColor(fg, bg);
  PrintText(side + CellText(d, row, column) + side);
}

// ---- Keys ----

// Moves the cursor cell; false when the key means nothing here.
bool MoveCursor(Dialog& d, int code) {
  int& row = d.Row;
  int& column = d.Column;
  switch (code) {
    case kScanDown: row = row == kLastRow ? kFirstRow : row + 2; return true;
    case kScanUp: row = row == kFirstRow ? kLastRow : row - 2; return true;
    case kScanRight: ++column; return true;
    case kScanLeft: column = std::max(column - 1, 0); return true;
    case kScanHome:
      // The first Home goes to the top row, a second one there to the first column; End does the
      // same at the bottom.
      if (row == kFirstRow) column = 0; else row = kFirstRow;
      return true;
    case kScanEnd:
      if (row == kLastRow) column = 0; else row = kLastRow;
      return true;
    // From a middle row this goes to the top; from the top it wraps to the bottom. PgDn mirrors
    // it.
    case kScanPgUp: row = row == kFirstRow ? kLastRow : kFirstRow; return true;
    case kScanPgDn: row = row == kLastRow ? kFirstRow : kLastRow; return true;
    default: return false;
  }
}

void ExtendedKey(Dialog& d, int code) {
  const int row = d.Row;
  const int column = d.Column;
  if (!MoveCursor(d, code)) {
    Chirp();
    return;
  }
  // A key changes the column or the row, not both. A new column sets the line's value; a new row
  // must leave values alone, so the cursor jumps to that line's choice instead of keeping its
  // column.
  if (d.Column != column) {
    FollowColumn(d.Copy, LineOf(d.Row), d.Column);
  } else if (d.Row != row) {
    d.Column = SelectedColumn(d.Copy, LineOf(d.Row));
  }
}

// Takes the copies over and writes the port, the emulation and the option
// bits (and the colour background); the settings hold for the run whatever
// the save's outcome.
ConfigSave Commit(const Working& w) {
  gPrinter.PrinterPort = w.Port;
  gPrinter.Emulation = w.Emulation;
  gPrinter.Quality = w.Quality;
  gPrinter.IncludeHeader = w.IncludeHeader;
  gPrinter.FormFeedAfter = w.FormFeedAfter;
  HoldTimer(0.5f, HoldTimerMode::Start);
  ConfigSave saved = SaveOptionBits();
  // The second write is tried only after a successful first one. Without a file there is nothing
  // to write, and after a failure the result is already Failed.
  if (saved == ConfigSave::Saved &&
      !WriteConfigBytes({PortField(w.Port),
                         NumberField(kConfigEmulation, KindOf(w.Emulation).Letter)})) {
    saved = ConfigSave::Failed;
  }
  HoldTimer(0.5f, HoldTimerMode::Finish);
  return saved;
}

// One turn of the key loop; false when the dialog ends.
bool DialogTurn(Dialog& d) {
  ShowSelections(d);
  const int row = d.Row;
  const int column = d.Column;
  ShowCell(d, row, column, gColors.FieldText, gColors.FieldBackground, kDoubleVerticalCross);
  const KeyPress key = GetKey();
  if (key.kind == KeyKind::Extended) {
    ExtendedKey(d, key.code);
  } else if (key.kind != KeyKind::Ordinary || key.code == kCodeEsc) {
    // Esc, or a key that is neither ordinary nor extended, ends the dialog and the copy is lost.
    return false;
  } else if (key.code == kCodeEnter) {
    if (!(d.Copy == FromSettings())) d.Saved = Commit(d.Copy);
    return false;
  } else {
    Chirp();
  }
  // Uses the row and column from before the key, as the cursor may have moved. The cell goes back
  // to the unselected colour, and the next turn's ShowSelections highlights it again if it is
  // still chosen.
  ShowCell(d, row, column, gColors.Bright, gColors.Background, kDoubleVertical);
  return true;
}

}  // namespace

void PrinterParameters() {
  ScreenStack(ScreenCommand::Save);
  Dialog d;
  d.Copy = FromSettings();
  d.Cells = ReadCells();
  d.Column = SelectedColumn(d.Copy, LineOf(d.Row));
  DrawGrid(d);
  while (DialogTurn(d)) {
  }
  ScreenStack(ScreenCommand::Restore);
  Locate(kKeep, kKeep, 0);
  // Told on the menu's message row, once the menu is back.
  if (d.Saved == ConfigSave::Failed) ReportConfigFault(kLowerMessageRow, kSettingsUnsaved);
}

}  // namespace wexa

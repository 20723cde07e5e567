/*
 * Lets the user mark a range of row years with a high and a low marker, and prints it. MarkerKeys
 * shows the markers and handles one key: moves change the markers and TopRowYear in gTableView,
 * while Enter only sets PrintRequested, which PrintMarkedRange clears and acts on. Years grow
 * towards the top of the screen, so Up raises a marker. The moves keep the high marker at least
 * one year above the low one, and MoveMarkers then holds both within the data.
 */
#include "tables/table_markers.h"

#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/glyphs.h"
#include "core/index_db.h"
#include "print/printer.h"
#include "tables/table_print.h"
#include "tables/table_view.h"

namespace wexa {

namespace {

constexpr int kPageStep = 17;   // a marker's PgUp/PgDn step
constexpr int kShortStep = 10;  // the step when a full one would cross the other marker
constexpr int kShortRange = 8;  // a range shorter than this is shown around the window's middle
constexpr int kHighMarkerRow = 4;  // rows below the top at which P puts the markers
constexpr int kLowMarkerRow = 13;
constexpr int kMiddleOffset = 8;

int Last() { return gIndexDb.LastDataYear; }

// Moves up are made without a test, since MoveMarkers cuts high back to the last year. Moves down
// must look at the low marker, so that the two neither meet nor cross.
void MoveHighMarker(int code) {
  int& high = gTableView.HighMarker;
  int& low = gTableView.LowMarker;
  switch (code) {
    case kScanDown:
      if (low + 1 < high) {
        --high;
      } else if (low > FirstYear) {  // the high marker pushes the low one down
        --high;
        --low;
      }
      break;
    case kScanUp: ++high; break;
    case kScanPgDn:
      if (low + kPageStep < high) {
        high -= kPageStep;
      } else if (low > FirstYear + kShortStep) {
        // A full step would reach or cross the low marker, so a short one is taken and low is
        // pushed ahead if needed: 1960 and 1955 become 1950 and 1949.
        high -= kShortStep;
        if (high <= low) low = high - 1;
      } else {
        // Too near FirstYear to push the low marker, so high stops just above it.
        high = low + 1;
      }
      break;
    case kScanPgUp: high += kPageStep; break;
    case kScanHome: high = Last(); break;
    case kScanEnd:
      // A first End brings high down to the low marker; another one, with the two already
      // adjacent, takes the pair to the start of the data.
      if (low + 1 == high) {
        low = FirstYear;
        high = FirstYear + 1;
      } else {
        high = low + 1;
      }
      break;
    default: break;
  }
}

// The mirror image of MoveHighMarker: moves down go untested and are cut at FirstYear by
// MoveMarkers, while moves up respect the high marker or push it.
void MoveLowMarker(int code) {
  int& high = gTableView.HighMarker;
  int& low = gTableView.LowMarker;
  switch (code) {
    case kScanDown: --low; break;
    case kScanUp:
      if (high - 1 > low) {
        ++low;
      } else if (high < Last()) {  // the low marker pushes the high one up
        ++low;
        ++high;
      }
      break;
    case kScanPgDn: low -= kPageStep; break;
    case kScanPgUp:
      if (high - kPageStep > low) {
        low += kPageStep;
      } else if (high < Last() - kShortStep) {
        // As with PgDn for the high marker: 1955 and 1960 become 1965 and 1966, the high marker
        // staying one year ahead.
        low += kShortStep;
        if (low >= high) high = low + 1;
      } else {
        low = high - 1;
      }
      break;
    case kScanHome:
      // Already adjacent, so the pair jumps to the end of the data; otherwise low only goes up to
      // the high marker.
      if (high - 1 == low) {
        high = Last();
        low = Last() - 1;
      } else {
        low = high - 1;
      }
      break;
    case kScanEnd: low = FirstYear; break;
    default: break;
  }
}

// Row years shown as markers in the field colours; the selected one gets
// its two triangles and the cursor when it is in view.
void ShowMarkers() {
  const TableViewState& v = gTableView;
  SetColor(gColors.FieldText, gColors.FieldBackground);
  int selectedRow = 0;
  for (int s = kFirstDataRow; s <= kLastDataRow; ++s) {
    const int y = v.TopRowYear - (s - kFirstDataRow);
    if (y == v.HighMarker || y == v.LowMarker) {
      Locate(s, v.RowLabelColumn);
      PrintText(NumberText(y));
    }
    if (y == (v.HighSelected ? v.HighMarker : v.LowMarker)) selectedRow = s;
  }
  // Without this, row 0 would be passed on as a screen position when the selected marker is
  // outside the window.
  if (selectedRow == 0) return;
  Locate(selectedRow, v.RowLabelColumn);
  SetColor(gColors.Bright, gColors.FieldBackground);
  PrintText(std::string(1, kRightTriangle));
  // Five columns on from the other triangle, which leaves four columns between them for the year.
  Locate(selectedRow, v.RowLabelColumn + 5);
  PrintText(std::string(1, kLeftTriangle));
  Locate(selectedRow, v.RowLabelColumn, 1);
}

std::string RowKind() { return BaseYearsAcross(gTableView.TableFormat) ? "compare" : "base"; }

void AnnounceRange(int pages) {
  const TableViewState& v = gTableView;
  SetColor(kEmphasis, gColors.Background);
  CenterText(22, 0,
             "Preparing to print data for " + RowKind() + " years" + YearText(v.LowMarker) + " to" +
                 YearText(v.HighMarker) + ", inclusive.");
  Chirp();
  if (pages > 1) {
    CenterText(23, 0, "The printout will be" + YearText(pages) + " pages long.");
  } else {
    CenterText(23, 0, "The printout will be one page long.");
  }
}

}  // namespace

// Both end years are printed: 1950 down to 1903 is 48 rows and 47 / 48 + 1 = 1 page, while going
// down to 1902 makes it 2.
int PageCount(int high, int low) { return (high - low) / kRowsPerPage + 1; }

void StartMarking() {
  TableViewState& v = gTableView;
  v.HighMarker = v.TopRowYear - kHighMarkerRow;
  v.LowMarker = v.TopRowYear - kLowMarkerRow;
  v.HighSelected = true;
  v.Marking = true;
}

void ShowMarkingPrompt() {
  KeyHelp(KeyHelpLine::Markers);
  Locate(kTitleRow, 1);
  SetColor(gColors.FieldText, gColors.FieldBackground);
  PrintText(std::string(80, ' '));
  CenterText(kTitleRow, 0,
             BaseYearsAcross(gTableView.TableFormat) ? "Mark the highest and lowest COMPARE years to print."
                                                     : "Mark the highest and lowest BASE years to print.");
}

void MoveMarkers(int code) {
  TableViewState& v = gTableView;
  if (v.HighSelected) {
    MoveHighMarker(code);
  } else {
    MoveLowMarker(code);
  }
  // This has to come before the window is placed, which would otherwise follow a year outside the
  // data.
  if (v.HighMarker > Last()) v.HighMarker = Last();
  if (v.LowMarker < FirstYear) v.LowMarker = FirstYear;
  // Keeps both markers of a short range in view: for 1950 and 1945 the window runs from 1958 to
  // 1941, with the markers on rows 15 and 20.
  if (v.HighMarker - v.LowMarker < kShortRange) v.TopRowYear = v.HighMarker + kMiddleOffset;
  const int selected = v.HighSelected ? v.HighMarker : v.LowMarker;
  // A marker that leaves the window turns it by nearly a full screen, so that further moves the
  // same way need no scrolling for 17 years.
  if (v.TopRowYear < selected) {
    v.TopRowYear = selected + kVisibleRows - 1;  // the marker on the bottom row
  } else if (v.TopRowYear - (kVisibleRows - 1) > selected) {
    v.TopRowYear = selected;  // the marker on the top row
  }
}

void SwitchMarker() {
  TableViewState& v = gTableView;
  if (v.HighSelected) {
    v.HighSelected = false;
    // With the high marker in view, the low one can only be off the bottom, so one test is enough.
    // It then lands on row 15, eight below the top.
    if (v.TopRowYear - (kVisibleRows - 1) > v.LowMarker) v.TopRowYear = v.LowMarker + kMiddleOffset;
  } else {
    v.HighSelected = true;
    if (v.TopRowYear < v.HighMarker) v.TopRowYear = v.HighMarker + kMiddleOffset;
  }
}

void MarkerKeys() {
  ShowMarkers();
  const KeyPress key = GetKey();
  if (key.kind == KeyKind::Extended) {
    MoveMarkers(key.code);
  } else if (key.kind == KeyKind::None) {
    gTableView.Marking = false;  // as Esc: without a keyboard there is no range to mark
  } else {
    switch (key.code) {
      // Marking stays on; the printing itself is left to PrintMarkedRange.
      case '\r': gTableView.PrintRequested = true; break;
      case '\t': SwitchMarker(); break;
      case kCodeEsc: gTableView.Marking = false; break;
      default: break;
    }
  }
}

void PrintMarkedRange() {
  TableViewState& v = gTableView;
  // Cleared first, so that the early return below does not leave the request standing.
  v.PrintRequested = false;
  SetColor(gColors.Bright, gColors.Background);
  ClearRow(kTitleRow);
  for (int row = 22; row <= 25; ++row) ClearRow(row);
  CenterText(kTitleRow, 0, PrintoutHeader());
  AnnounceRange(PageCount(v.HighMarker, v.LowMarker));
  int channel = 0;
  OpenPrinter(kLowerMessageRow, channel);
  ScreenStack(ScreenCommand::BoilerPlate);
  // The markers and marking mode are left as they are, and BackToOrigin is not set.
  if (!gPrinterChannel.PrinterReady) return;
  const bool complete = PrintTablePages(channel, v.HighMarker, v.LowMarker);
  // Closed after a printout that stopped early as well as after a complete one.
  ClosePrinter(channel);
  ScreenStack(ScreenCommand::BoilerPlate);
  // A printout cut short by the printer ends without the closing signal.
  if (complete) ForcedChirp();
  v.BackToOrigin = true;
}

}  // namespace wexa

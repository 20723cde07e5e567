#include "tables/table_view.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_stack.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "tables/table_markers.h"

namespace wexa {

TableViewState gTableView;

namespace {

constexpr int kHomeRowOffset = 8;  // the home row sits on screen row 15
constexpr int kPageStep = 10;

// The window always lies within the years of the database.
void KeepWindowInTable() {
  int& top = gTableView.TopRowYear;
  if (top > gIndexDb.LastDataYear) top = gIndexDb.LastDataYear;
  if (top < FirstYear + kVisibleRows - 1) top = FirstYear + kVisibleRows - 1;
}

void BrowseKeys(bool& exit) {
  TableViewState& v = gTableView;
  const KeyPress key = GetKey();
  if (key.kind == kKeyExtended) {
    switch (key.code) {
      case kScanDown: --v.TopRowYear; break;
      case kScanUp: ++v.TopRowYear; break;
      case kScanPgDn: v.TopRowYear -= kPageStep; break;
      case kScanPgUp: v.TopRowYear += kPageStep; break;
      case kScanHome: v.TopRowYear = gIndexDb.LastDataYear; break;
      case kScanEnd: v.TopRowYear = FirstYear + kVisibleRows - 1; break;
      default: break;
    }
  } else if (key.kind == kKeyNone) {
    exit = true;  // without a keyboard nothing could ever leave the table
  } else {
    switch (key.code) {
      case '\b': v.BackToOrigin = true; break;
      case 27: exit = true; break;
      case 'P':
      case 'p': StartMarking(); break;
      default: break;
    }
  }
}

}  // namespace

// The home position: the figures of the main screen at the window's middle.
void PlaceHome() {
  TableViewState& v = gTableView;
  const bool baseAcross = v.TableFormat % 2 == 0;
  v.HomeColumnYear = baseAcross ? gFigures.BaseYear : gFigures.CompareYear;
  v.HomeRowYear = baseAcross ? gFigures.CompareYear : gFigures.BaseYear;
  int first = v.HomeColumnYear - (v.ColumnCount - 1) / 2;
  if (first < FirstYear) first = FirstYear;
  if (first > gIndexDb.LastDataYear - (v.ColumnCount - 1)) first = gIndexDb.LastDataYear - (v.ColumnCount - 1);
  v.FirstColumnYear = first;
  v.TopRowYear = v.HomeRowYear + kHomeRowOffset;
}

void DrawColumnHeadings() {
  const TableViewState& v = gTableView;
  for (int k = 0; k < v.ColumnCount; ++k) {
    const int y = v.FirstColumnYear + k;
    if (y == v.HomeColumnYear) {
      SetColor(kReverseForeground, kReverseBackground);
    } else {
      SetColor(gColors.Highlight, gColors.Background);
    }
    Locate(kHeadingRow, v.FirstCellColumn + k * v.ColumnStride + v.HeaderOffset);
    PrintText(NumberText(y));
  }
}

std::string NumberText(int n) {
  return n < 0 ? std::to_string(n) + " " : std::string(" ").append(std::to_string(n)).append(" ");
}

std::string YearText(int n) { return n < 0 ? std::to_string(n) : std::string(" ").append(std::to_string(n)); }

void TableKeys(bool& exit) {
  if (gTableView.Marking) {
    MarkerKeys();
  } else if (gTableView.PrintRequested) {
    PrintMarkedRange();
  } else {
    BrowseKeys(exit);
  }
}

void TableBrowse(RowRenderer renderer) {
  TableViewState& v = gTableView;
  v.Marking = v.PrintRequested = v.BackToOrigin = false;
  int shownYear = 0;
  bool saved = false;
  bool promptShown = false;
  for (;;) {
    PlaceHome();
    if (v.BackToOrigin) {
      shownYear = 0;  // the boilerplate comes back below
    } else {
      DrawColumnHeadings();
    }
    bool exit = false;
    do {
      if (v.TopRowYear != shownYear || v.Marking) {  // the markers need fresh rows at every step
        KeepWindowInTable();
        shownYear = v.TopRowYear;
        if (v.BackToOrigin) {
          v.BackToOrigin = false;
          ScreenStack("BoilerPlate");
        } else {
          renderer(v.TopRowYear);
        }
      }
      Locate(1, 1, 0);
      if (!saved) {
        ScreenStack("Save");  // the home position, fully drawn
        saved = true;
      }
      TableKeys(exit);
      if (v.Marking && !promptShown) {
        ShowMarkingPrompt();
        promptShown = true;
      }
      if (!v.Marking && promptShown) {
        promptShown = false;
        v.BackToOrigin = true;
      } else if (v.PrintRequested) {
        v.Marking = false;
        promptShown = false;
        v.BackToOrigin = true;
      }
      if (exit) {
        ScreenStack("Forget");
        v.Cells = {};
        return;
      }
    } while (!v.BackToOrigin);
  }
}

}  // namespace wexa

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
  if (key.kind == KeyKind::Extended) {
    switch (key.code) {
      case kScanDown: --v.TopRowYear; break;
      case kScanUp: ++v.TopRowYear; break;
      case kScanPgDn: v.TopRowYear -= kPageStep; break;
      case kScanPgUp: v.TopRowYear += kPageStep; break;
      case kScanHome: v.TopRowYear = gIndexDb.LastDataYear; break;
      case kScanEnd: v.TopRowYear = FirstYear + kVisibleRows - 1; break;
      default: break;
    }
  } else if (key.kind == KeyKind::None) {
    exit = true;  // without a keyboard nothing could ever leave the table
  } else {
    switch (key.code) {
      case '\b': v.BackToOrigin = true; break;
      case kCodeEsc: exit = true; break;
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
  const bool baseAcross = BaseYearsAcross(v.TableFormat);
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
      SetColor(kReverseColors);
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

namespace {

// Where the browse loop stands between keystrokes.
struct BrowseRun {
  RowRenderer renderer;
  int shownYear = 0;
  bool saved = false;
  bool promptShown = false;
};

// The window kept in the table and drawn when it moved (at every step
// while marking, so the markers sit on fresh rows); back at the home
// position the saved screen comes back whole.
void ShowWindow(BrowseRun& run) {
  TableViewState& v = gTableView;
  if (v.TopRowYear == run.shownYear && !v.Marking) return;
  KeepWindowInTable();
  run.shownYear = v.TopRowYear;
  if (v.BackToOrigin) {
    v.BackToOrigin = false;
    ScreenStack(ScreenCommand::BoilerPlate);
  } else {
    run.renderer(v.TopRowYear);
  }
}

// After a keystroke: the marking prompt shown once, and the home position
// asked for when marking ends.
void FollowMarking(BrowseRun& run) {
  TableViewState& v = gTableView;
  if (v.Marking && !run.promptShown) {
    ShowMarkingPrompt();
    run.promptShown = true;
  }
  if (!v.Marking && run.promptShown) {
    run.promptShown = false;
    v.BackToOrigin = true;
  } else if (v.PrintRequested) {
    v.Marking = false;
    run.promptShown = false;
    v.BackToOrigin = true;
  }
}

// Keystrokes until the home position is asked for; true on exit.
bool BrowseUntilHome(BrowseRun& run) {
  bool exit = false;
  do {
    ShowWindow(run);
    Locate(1, 1, 0);
    if (!run.saved) {
      ScreenStack(ScreenCommand::Save);  // the home position, fully drawn
      run.saved = true;
    }
    TableKeys(exit);
    FollowMarking(run);
    if (exit) return true;
  } while (!gTableView.BackToOrigin);
  return false;
}

}  // namespace

void TableBrowse(RowRenderer renderer) {
  TableViewState& v = gTableView;
  v.Marking = v.PrintRequested = v.BackToOrigin = false;
  BrowseRun run{renderer};
  for (;;) {
    PlaceHome();
    if (v.BackToOrigin) {
      run.shownYear = 0;  // the boilerplate comes back at once
    } else {
      DrawColumnHeadings();
    }
    if (BrowseUntilHome(run)) break;
  }
  ScreenStack(ScreenCommand::Forget);
  v.Cells = {};
}

}  // namespace wexa

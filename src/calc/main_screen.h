#pragma once
// The main screen: title, grid, figures and results.
#include <string>

#include "console/main_grid.h"
#include "core/compare.h"

namespace wexa {

struct MainScreenState {
  int PreselectedBaseYear = kFirstStartBaseYear;
  int PreselectedCompareYear = kFirstStartCompareYear;
  bool DrawnBefore = false;  // the main screen has been drawn once in this run
};
extern MainScreenState gMainScreen;

void DrawMainScreen();
// A year after WEXA.CFG's last that the table no longer reaches (WEXA.IDX
// gone or shorter) as the last year with data; any other year as it is.
int WithinLaterYears(int year);
// The loading step of the drawing: the whole configuration file the first
// time in a run, the indices alone afterwards (with WEXA.IDX's years each
// time); without a file the built-in indices. The files are only read. A
// base or compare year the table no longer reaches moves to its last year
// with data, so no index is ever looked up outside the table.
void LoadConfigurationAndIndices();
// What BlankResults blanks besides the compare amount.
enum class BlankScope {
  CompareAmount = 0,  // nothing else
  All = 1,            // the edited year's index, the ratio and the percentage too
};
void BlankResults(BlankScope scope);
void EditingKeysLine(bool withPoint);

// Pieces of the figures the main screen and the cycle both print, each in
// the current colours.
void PrintYearAt(int row, int year);         // "####" in the year column
void PrintAmountAt(int row, double amount);  // "$##########,.##" in the amount column
void PrintIndexAt(int row, int year);        // "####.#" in the index column
void PrintCompareAmount();                   // on the COMPARE row, from the current figures
void PrintRatioAndPercent();                 // in the result column

// The results as the screen shows them now, each without its blanks:
// the amounts in their compact form ("$1,234.56"), the ratio ("9.52:1") and
// the percentage with its sign ("952%"). Moves the cursor.
struct ShownResults {
  std::string BaseAmount;
  std::string CompareAmount;
  std::string Ratio;
  std::string Percent;
};
ShownResults ResultsShown();

}  // namespace wexa

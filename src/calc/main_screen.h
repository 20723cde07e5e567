#pragma once
// The main screen: title, grid, figures and results.

namespace wexa {

struct MainScreenState {
  int PreselectedBaseYear = 1940;
  int PreselectedCompareYear = 1990;
  bool DrawnBefore = false;  // the main screen has been drawn once in this run
};
extern MainScreenState gMainScreen;

void DrawMainScreen();
// What BlankResults blanks besides the compare amount.
enum class BlankScope {
  CompareAmount = 0,  // nothing else
  All = 1,            // the edited year's index, the ratio and the percentage too
};
void BlankResults(BlankScope scope);
void EditingKeysLine(bool withPoint);

// Pieces of the figures the main screen and the cycle both print, each in
// the current colours.
void PrintYearAt(int row, int year);              // "####" at column 23
void PrintAmountAt(int row, double amount);       // "$##########,.##" at column 29
void PrintIndexAt(int row, int year);             // "####.#" at column 47
void PrintCompareAmount();                        // (7, 29) from the current figures
void PrintRatioAndPercent();                      // (6, 59) and (7, 59)

}  // namespace wexa

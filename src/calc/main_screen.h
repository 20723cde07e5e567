#pragma once
// The main screen: title, grid, figures and results.

namespace wexa {

struct MainScreenState {
  int PreselectedBaseYear = 1940;
  int PreselectedCompareYear = 1990;
};
extern MainScreenState gMainScreen;

void DrawMainScreen();
void BlankResults(int all);
void EditingKeysLine(bool withPoint);

}  // namespace wexa

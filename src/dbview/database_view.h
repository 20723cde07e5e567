#pragma once
// The pages of the index database with their historical events, shown and
// printed: 65 years a page, as many pages as the years fill.
#include <string>
#include <vector>

namespace wexa {

struct DbviewState {
  int IndexPage = 0;           // the page on the screen, from 0
  bool PrintAllPages = false;  // all pages are being printed in one run
  bool IncludeEvents = false;  // the answer to the events question
};
extern DbviewState gDbview;

inline constexpr int kDbviewYearsPerPage = 65;

// The pages the years of the index database fill: four up to 2008, five up
// to 2073.
int DatabasePageCount();

// The event lines, 78 characters each; page p owns lines 2p and 2p + 1.
std::vector<std::string> ReadEventLines();
// Line k of the events without its trailing blanks; "" past the end.
std::string EventLine(const std::vector<std::string>& eventLines, int k);

// Shows the database page by page until Esc; P prints this page or all pages.
void DatabaseView();

// This subsystem's state and every layer's below it.
void ResetDbviewState();

}  // namespace wexa

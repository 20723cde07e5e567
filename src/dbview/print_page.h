#pragma once
// The printout of the database page now on the screen.
#include <string>
#include <vector>

namespace wexa {

// Prints the page on the screen. Asks the events question and opens the
// printer when IndexPage is 0 or PrintAllPages is false; otherwise sends to
// the channel still open from the first page. On return the channel is the
// open channel, or 0 when nothing was printed or a send failed (the channel
// is then closed).
void PrintDatabasePage(const std::vector<std::string>& eventLines, int& channel);
// After a send failed: the stop told on the question row, with the page and
// the page count when all pages are being printed.
void ReportDatabasePrintoutStopped();

}  // namespace wexa

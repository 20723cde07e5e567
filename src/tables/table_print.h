#pragma once
// The printout of a marked range of table rows, drawn on the screen 18 rows
// at a time and sent in pages of at most 48 rows.
#include <string>

namespace wexa {

// The printout header, or the program title when there is none.
std::string PrintoutHeader();

// Prints the rows from the high year down to the low year through the open
// channel; the caller opened it and closes it. False when a send failed and
// the printout stopped there, which the status row has told until a key.
bool PrintTablePages(int channel, int high, int low);

}  // namespace wexa

#pragma once
// The documentation printout: every printed line of the document, with a
// footer on each printed page.
#include <string>
#include <string_view>
#include <vector>

#include "doc/document.h"

namespace wexa {

// Where the printout stands: the line advances on the current page and its number.
struct DocPrintPosition {
  int Count = 6;  // a page starts as if six lines were already used
  int Page = 1;
};

// The bytes one document line adds to the printout, advancing the position.
std::string DocLinePrintBytes(const DocLine& line, bool genericSet, DocPrintPosition& at);

// The last line that is printed or ends a page; the blank tail is left out.
int LastPrintedLine(const std::vector<DocLine>& lines);

// Announces the printout, opens the printer (question on row 21) and prints
// every line of lines by its code; the channel is closed at the end.
void PrintDocumentation(const std::vector<DocLine>& lines);

}  // namespace wexa

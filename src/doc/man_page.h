#pragma once
// The manual as a man page, made from the same document the viewer shows.
#include <string>
#include <vector>

#include "doc/document.h"

namespace wexa {

// The roff source (ASCII) of wexa(1): the name, the synopsis with the
// options; the document's introduction as the description, with its other
// chapters as subsections; the options, the files, the environment, the exit
// statuses, and last the pages to see also. A chapter named like one of
// those sections (FILES) is taken into it. Prose is filled; the indented
// lines (screens, tables, lists of keys) stay as they are, within 80
// columns. Characters beyond ASCII have ASCII stand-ins where the output
// device lacks them.
std::string ManPage(const std::vector<DocPair>& pairs);

}  // namespace wexa

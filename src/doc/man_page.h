#pragma once
// The manual as a man page, made from the same document the viewer shows.
#include <string>
#include <vector>

#include "doc/document.h"

namespace wexa {

// The roff source (ASCII) of wexa(1): the name, the synopsis with the
// options, the document's introduction as the description, the options, the
// files, the environment, the exit statuses and the pages to see also, then
// every further chapter of the document with its printed lines, laid out as
// in the printout.
std::string ManPage(const std::vector<DocPair>& pairs);

}  // namespace wexa

#pragma once
// The manual as a man page, made from the same document the viewer shows.
#include <string>
#include <vector>

#include "doc/document.h"

namespace wexa {

// The roff source (UTF-8) of wexa(1): every numbered section of the document
// with its printed lines, laid out as in the printout.
std::string ManPage(const std::vector<DocPair>& pairs);

}  // namespace wexa

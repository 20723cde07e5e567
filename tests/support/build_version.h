#pragma once
// The title and the version as this build shows and stores them, made from
// the version header CMake writes (never from the program's own texts, so
// that the two check each other).
#include <string>

#include "wexa_version.h"

namespace wexa::test {

// Row 1 of the main screens, and the header a first start saves and prints.
inline const std::string kBuildTitle = std::string("WEXA (Worthmeter) version ") + kVersion + " (1990)";
// The tag WEXA.CFG begins with (the rest of its 16 bytes 0); its version
// number, at the end of the file, is kVersionNumber.
inline const std::string kBuildVersionTag = std::string("WEXA") + kVersionDigits;

}  // namespace wexa::test

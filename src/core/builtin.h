#pragma once
// The built-in texts of data/, compiled into the program. Each is named by an
// enumerator the build generates from its file: data/main_grid.txt is
// BuiltinFile::MainGrid, so a misspelt name does not compile.
#include <cstddef>
#include <string>
#include <vector>

#include "core/builtin_files.h"
#include "core/glyphs.h"

namespace wexa {

namespace builtin_data {
struct EmbeddedFile {
  const unsigned char* bytes;
  std::size_t size;
};
EmbeddedFile Embedded(BuiltinFile file);
}  // namespace builtin_data

// The lines of data/<file>.txt, turned from UTF-8 into code page 437 on the
// first call and kept for the run. The final line end adds no empty line.
const std::vector<std::string>& BuiltinLines(BuiltinFile file);

// The end marker of a built-in list of texts: a line of the one character 157.
inline constexpr char kListEndMarker = kYenSign;
// A built-in list of texts: the lines of data/<file>.txt before the end
// marker line (all of them when there is none).
std::vector<std::string> BuiltinList(BuiltinFile file);
// A built-in list of numbers: data/<file>.txt split at commas and line ends,
// blanks around each number ignored, up to the end marker -1 or the end.
std::vector<long> BuiltinNumbers(BuiltinFile file);

}  // namespace wexa

#pragma once
// The built-in texts of data/, compiled into the program.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wexa {

namespace builtin_data {
struct EmbeddedFile {
  const char* name;  // file name without extension, e.g. "keyhelp"
  const unsigned char* bytes;
  std::size_t size;
};
extern const EmbeddedFile kFiles[];  // ends with a null name
}  // namespace builtin_data

// The lines of data/<name>.txt, turned from UTF-8 into code page 437 on the
// first call and kept for the run. The final line end adds no empty line.
// An unknown name gives an empty list.
const std::vector<std::string>& BuiltinLines(std::string_view name);

// The end marker of a built-in list of texts: a line of the one character 157.
inline constexpr char kListEndMarker = char(157);
// A built-in list of texts: the lines of data/<name>.txt before the end
// marker line (all of them when there is none).
std::vector<std::string> BuiltinList(std::string_view name);
// A built-in list of numbers: data/<name>.txt split at commas and line ends,
// blanks around each number ignored, up to the end marker -1 or the end.
std::vector<long> BuiltinNumbers(std::string_view name);

}  // namespace wexa

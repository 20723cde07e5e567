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

}  // namespace wexa

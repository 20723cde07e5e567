/*
 * Turns the embedded data files into lines, lists and numbers. BuiltinLines converts a file on
 * first use and keeps the result; BuiltinList and BuiltinNumbers read those lines, stop at their
 * own end mark and return fresh copies.
 */
#include "core/builtin.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/cp437.h"

namespace wexa {

namespace {

std::vector<std::string> ReadLines(BuiltinFile file) {
  const builtin_data::EmbeddedFile embedded = builtin_data::Embedded(file);
  std::string_view text(reinterpret_cast<const char*>(embedded.bytes), embedded.size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(Utf8ToCp437(line));
    // Steps past the newline. "A\r\nB\n" gives "A" and "B" with no empty line after them, while
    // empty lines in between are kept.
    start = end + 1;
  }
  return lines;
}

}  // namespace

const std::vector<std::string>& BuiltinLines(BuiltinFile file) {
  // Converted once: the data files are UTF-8, the system's texts code page 437.
  static std::array<std::optional<std::vector<std::string>>, kBuiltinFileCount> cache;
  std::optional<std::vector<std::string>>& lines = cache.at(static_cast<std::size_t>(file));
  // The optional tells a file not yet read from one without lines. An entry is never replaced, so
  // the returned reference stays valid.
  if (!lines) lines = ReadLines(file);
  return *lines;
}

std::vector<std::string> BuiltinList(BuiltinFile file) {
  std::vector<std::string> list;
  for (const std::string& line : BuiltinLines(file)) {
    // Only a line holding nothing but the marker ends the list.
    if (line == std::string(1, kListEndMarker)) break;
    list.push_back(line);
  }
  return list;
}

std::vector<long> BuiltinNumbers(BuiltinFile file) {
  std::vector<long> numbers;
  for (const std::string& line : BuiltinLines(file)) {
    std::string_view rest(line);
    while (!rest.empty()) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      std::string_view field = rest.substr(0, comma);
      // The field is cut off before it is examined, so skipping a blank one below still moves on.
      rest.remove_prefix(std::min(comma + 1, rest.size()));
      const std::size_t first = field.find_first_not_of(' ');
      if (first == std::string_view::npos) continue;
      // from_chars does not skip leading blanks and would leave the value at 0.
      field.remove_prefix(first);
      long value = 0;
      std::from_chars(field.data(), field.data() + field.size(), value);
      // -1 ends the whole file, not just its line: "3, 5,-1,9" gives 3 and 5.
      if (value == -1) return numbers;
      numbers.push_back(value);
    }
  }
  return numbers;
}

}  // namespace wexa

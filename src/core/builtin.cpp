#include "core/builtin.h"

#include <charconv>
#include <map>

#include "core/cp437.h"

namespace wexa {

const std::vector<std::string>& BuiltinLines(std::string_view name) {
  // Converted once: the data files are UTF-8, the system's texts code page 437.
  static std::map<std::string, std::vector<std::string>, std::less<>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::vector<std::string> lines;
  for (const auto* f = builtin_data::kFiles; f->name; ++f) {
    if (name != f->name) continue;
    std::string_view text(reinterpret_cast<const char*>(f->bytes), f->size);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(Utf8ToCp437(line));
      start = end + 1;
    }
  }
  return cache.emplace(std::string(name), std::move(lines)).first->second;
}

std::vector<std::string> BuiltinList(std::string_view name) {
  std::vector<std::string> list;
  for (const std::string& line : BuiltinLines(name)) {
    if (line == std::string(1, kListEndMarker)) break;
    list.push_back(line);
  }
  return list;
}

std::vector<long> BuiltinNumbers(std::string_view name) {
  std::vector<long> numbers;
  for (const std::string& line : BuiltinLines(name)) {
    std::string_view rest(line);
    while (!rest.empty()) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      std::string_view field = rest.substr(0, comma);
      rest.remove_prefix(std::min(comma + 1, rest.size()));
      const std::size_t first = field.find_first_not_of(' ');
      if (first == std::string_view::npos) continue;
      field.remove_prefix(first);
      long value = 0;
      std::from_chars(field.data(), field.data() + field.size(), value);
      if (value == -1) return numbers;
      numbers.push_back(value);
    }
  }
  return numbers;
}

}  // namespace wexa

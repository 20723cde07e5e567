#include "core/builtin.h"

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

}  // namespace wexa

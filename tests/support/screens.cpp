#include "support/screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace wexa::test {
namespace {

// The cells a UTF-8 text takes: one per character.
int CellCount(std::string_view text) {
  int cells = 0;
  for (const char ch : text) cells += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return cells;
}

bool RowShows(const Snapshot& s, int row, std::string_view text, int col) {
  if (col == 0) return s.Row(row).find(text) != std::string::npos;
  return s.Text(row, col, CellCount(text)) == text;
}

bool Shows(const Snapshot& s, std::string_view text, const Showing& where) {
  if (where.row != 0) return RowShows(s, where.row, text, where.col);
  for (int row = 1; row <= kScreenRows; ++row) {
    if (RowShows(s, row, text, where.col)) return true;
  }
  return false;
}

}  // namespace

const Snapshot* FindScreen(const std::vector<Snapshot>& screens, std::string_view text, const Showing& where) {
  const Snapshot* begin = screens.data();
  const Snapshot* end = begin + screens.size();
  if (where.from != nullptr) {
    if (std::less<>{}(where.from, begin) || std::less<>{}(end, where.from)) {
      ADD_FAILURE() << "the screen to search from is not one of these screens";
      return nullptr;
    }
    begin = where.from;
  }
  const Snapshot* found = nullptr;
  for (const Snapshot* s = begin; s != end; ++s) {
    if (!Shows(*s, text, where)) continue;
    found = s;
    if (!where.last) break;
  }
  return found;
}

}  // namespace wexa::test

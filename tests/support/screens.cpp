/*
 * Searches lists of snapshots for a text and compares single snapshots with drawn pictures or with
 * each other. Both picture comparisons first turn the drawing into exactly one trimmed string per
 * screen row, then stop at the first difference and report it with the whole screen. Text is
 * matched as UTF-8 but measured in cells, since one screen character may take several bytes.
 */
#include "support/screens.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace wexa::test {
namespace {

// The cells a UTF-8 text takes: one per character.
int CellCount(std::string_view text) {
  int cells = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such as
  // "é" counts once.
  for (const char ch : text) cells += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return cells;
}

bool RowShows(const Snapshot& s, int row, std::string_view text, int col) {
  if (col == 0) return s.Row(row).find(text) != std::string::npos;
  // Text() wants a length in cells; the byte length would read too far when the text holds
  // multi-byte characters.
  return s.Text(row, col, CellCount(text)) == text;
}

bool Shows(const Snapshot& s, std::string_view text, const Showing& where) {
  if (where.row != 0) return RowShows(s, where.row, text, where.col);
  for (int row = 1; row <= kScreenRows; ++row) {
    if (RowShows(s, row, text, where.col)) return true;
  }
  return false;
}

std::string TrimmedEnd(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The picture's rows, trailing blanks removed; blank rows after its last line.
std::optional<std::vector<std::string>> PictureRows(Picture picture) {
  // Only one line break is dropped; a second one stands for a blank row 1.
  if (!picture.empty() && picture.front() == '\n') picture.remove_prefix(1);
  std::vector<std::string> rows;
  while (!picture.empty()) {
    const std::size_t end = picture.find('\n');
    rows.push_back(TrimmedEnd(std::string(picture.substr(0, end))));
    // Without a further line break the rest is consumed whole; npos + 1 would wrap to 0 and the
    // loop would never end.
    picture.remove_prefix(end == Picture::npos ? picture.size() : end + 1);
  }
  // Checked before the resize, which would silently cut the extra rows. A line break ending row 25
  // adds no 26th row.
  if (rows.size() > std::size_t(kScreenRows)) return std::nullopt;
  rows.resize(kScreenRows);
  return rows;
}

::testing::AssertionResult TooManyRows() {
  return ::testing::AssertionFailure() << "the picture has more than " << kScreenRows << " rows";
}

// The failure for row r (from 1), with the whole of `shown` below it.
::testing::AssertionResult RowDiffers(int r, const std::string& what, const std::string& expected,
                                      const std::string& actual, const std::vector<std::string>& shown) {
  auto failure = ::testing::AssertionFailure();
  failure << "row " << r << " differs" << what << "\n  expected: |" << expected << "|\n  actual:   |" << actual
          << "|\nthe screen:\n";
  for (const std::string& row : shown) failure << row << "\n";
  return failure;
}

std::vector<std::string> TextRows(const Snapshot& s) {
  std::vector<std::string> rows;
  for (int r = 1; r <= kScreenRows; ++r) rows.push_back(s.Trimmed(r));
  return rows;
}

std::vector<std::string> LetterRows(const Snapshot& s, const ColourLetters& letters) {
  std::vector<std::string> rows;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string row;
    for (int c = 1; c <= kScreenCols; ++c) {
      // The first letter listed for an attribute wins, so a failure may show another letter than
      // the picture used for the same colour.
      const auto it = std::find_if(letters.begin(), letters.end(), [&](const auto& l) { return l.second == s.Attr(r, c); });
      row += it == letters.end() ? '?' : it->first;
    }
    rows.push_back(TrimmedEnd(row));
  }
  return rows;
}

}  // namespace

const Snapshot* FindScreen(const std::vector<Snapshot>& screens, std::string_view text, const Showing& where) {
  const Snapshot* begin = screens.data();
  const Snapshot* end = begin + screens.size();
  if (where.from != nullptr) {
    // std::less orders even pointers into different arrays, which a plain < does not guarantee.
    // The end position is accepted, so searching from one past the last screen finds nothing
    // without failing the test.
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
    // When the last match is wanted, the loop runs on and each later match replaces the earlier
    // one.
    if (!where.last) break;
  }
  return found;
}

::testing::AssertionResult SameScreen(Picture expected, const Snapshot& actual) {
  const auto rows = PictureRows(expected);
  if (!rows) return TooManyRows();
  const std::vector<std::string> shown = TextRows(actual);
  for (int r = 1; r <= kScreenRows; ++r) {
    const std::string& want = (*rows)[std::size_t(r - 1)];
    // Both sides had their trailing blanks removed, so a plain string comparison is enough.
    if (want != shown[std::size_t(r - 1)]) return RowDiffers(r, "", want, shown[std::size_t(r - 1)], shown);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameColours(Picture expected, const Snapshot& actual, const ColourLetters& letters) {
  const auto rows = PictureRows(expected);
  if (!rows) return TooManyRows();
  auto attrOf = [&letters](char letter) -> std::optional<int> {
    for (const auto& [l, attr] : letters) {
      if (l == letter) return attr;
    }
    return std::nullopt;
  };
  const std::vector<std::string> shown = LetterRows(actual, letters);
  for (int r = 1; r <= kScreenRows; ++r) {
    const std::string& want = (*rows)[std::size_t(r - 1)];
    for (int c = 1; c <= kScreenCols; ++c) {
      // Cells beyond the drawn row read as the blank, so the letters must include ' ' unless every
      // row is drawn to its full width.
      const char letter = std::size_t(c) <= want.size() ? want[std::size_t(c - 1)] : ' ';
      const std::optional<int> attr = attrOf(letter);
      if (!attr) return ::testing::AssertionFailure() << "no colour for '" << letter << "' (row " << r << ")";
      // Attributes are compared rather than letters, which lets two letters for one attribute both
      // match.
      if (*attr == actual.Attr(r, c)) continue;
      return RowDiffers(r, " from column " + std::to_string(c) + " (attribute " + std::to_string(actual.Attr(r, c)) + ")",
                        want, shown[std::size_t(r - 1)], shown);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameScreen(const Snapshot& expected, const Snapshot& actual,
                                      const std::vector<int>& rowsLeftOut) {
  for (int r = 1; r <= kScreenRows; ++r) {
    if (std::find(rowsLeftOut.begin(), rowsLeftOut.end(), r) != rowsLeftOut.end()) continue;
    for (int c = 1; c <= kScreenCols; ++c) {
      // Raw codes are compared, so trailing blanks and their colours count here, unlike in the
      // picture comparisons.
      if (expected.Char(r, c) == actual.Char(r, c) && expected.Attr(r, c) == actual.Attr(r, c)) continue;
      // The two row texts can look identical when just an attribute differs, so the message gives
      // the numbers of both cells.
      return RowDiffers(r,
                        " from column " + std::to_string(c) + " (character " + std::to_string(expected.Char(r, c)) +
                            " and attribute " + std::to_string(expected.Attr(r, c)) + " expected, " +
                            std::to_string(actual.Char(r, c)) + " and " + std::to_string(actual.Attr(r, c)) + " shown)",
                        expected.Row(r), actual.Row(r), TextRows(actual));
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace wexa::test

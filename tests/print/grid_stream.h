#pragma once
// What a printer receives for the main screen's grid with the figures 1940,
// 1990 and $100.00 (columns 11-69 of rows 3-8).
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wexa::test {

inline std::string CodeRuns(std::initializer_list<std::pair<int, int>> runs) {
  std::string s;
  for (const auto& [code, count] : runs) s.append(static_cast<std::size_t>(count), static_cast<char>(code));
  return s;
}

// Sent to a printer with the IBM character set.
inline const std::vector<std::string> kIbmGrid = {
    "            YEAR       AMOUNT        INDEX       RATIO     ",
    CodeRuns({{201, 1}, {205, 9}, {209, 1}, {205, 6}, {209, 1}, {205, 16}, {209, 1}, {205, 8}, {203, 1}, {205, 14},
           {187, 1}}),
    "\xba BASE    \xb3 1940 \xb3$        100.00 \xb3   42.0 \xba COMPARE:BASE \xba",
    CodeRuns({{204, 1}, {205, 9}, {216, 1}, {205, 6}, {216, 1}, {205, 16}, {216, 1}, {205, 8}, {185, 1}}) +
        "    9.52:1    \xba",
    "\xba COMPARE \xb3 1990 \xb3$        952.38 \xb3  400.0 \xba     952%     \xba",
    CodeRuns({{200, 1}, {205, 9}, {207, 1}, {205, 6}, {207, 1}, {205, 16}, {207, 1}, {205, 8}, {202, 1}, {205, 14},
           {188, 1}}),
};
// Sent to any other printer.
inline const std::vector<std::string> kPlainGrid = {
    "            YEAR       AMOUNT        INDEX       RATIO     ",
    std::string(59, '='),
    "| BASE    | 1940 |$        100.00 |   42.0 | COMPARE:BASE |",
    std::string(44, '=') + "    9.52:1    |",
    "| COMPARE | 1990 |$        952.38 |  400.0 |     952%     |",
    std::string(59, '='),
};

// The grid rows centred on an 80-column line.
inline std::string GridLines(const std::vector<std::string>& grid) {
  std::string out;
  for (const std::string& row : grid) out += std::string(11, ' ') + row + "\r\n";
  return out;
}

// A header row: the text centred in 80 columns.
inline std::string Centred(std::string_view text) {
  const std::size_t col = 41 - text.size() / 2;
  std::string row(80, ' ');
  row.replace(col - 1, text.size(), text);
  return row + "\r\n";
}

// The basis line, centred and ended by CR alone.
inline const std::string kBasis = std::string(20, ' ') + " Basis: 1967 Consumer Price Index = 100. \r";

}  // namespace wexa::test

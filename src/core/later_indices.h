#pragma once
// The indices of the years after WEXA.CFG's last, as the plain text file
// WEXA.IDX holds them: published figures on the 1982-84 = 100 basis, one
// year to a line, restated here on WEXA's own 1967 = 100 basis.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wexa {

inline constexpr std::string_view kLaterIndexFileName = "WEXA.IDX";
// Far more than a line for every year it may hold; a larger file is refused unread.
inline constexpr std::size_t kLaterIndexFileLimit = 64 * 1024;

// A published figure in thousandths (321.943 is 321943) on WEXA's basis, in
// tenths: the figure x 1000 / 33.4, an exact half rounded up.
constexpr std::int32_t RestatedTenths(long long thousandths) {
  return static_cast<std::int32_t>((20 * thousandths + 334) / 668);
}

// The smallest and the largest published figure, in thousandths, that
// WEXA.IDX may give: the restatement is no less than the least index the
// database editor takes, and no wider than the index picture shows whole.
long long LowestLaterFigure();
long long HighestLaterFigure();
// A figure in thousandths as the file writes it: "3339.983".
std::string FigureText(long long thousandths);

struct LaterIndices {
  // Element 0 is kFirstLaterYear, the last one the file's last year; 0 = no data.
  std::vector<std::int32_t> Tenths;
  // Why none of the file is used ("WEXA.IDX line 7: 2019 is there twice");
  // "" when it is sound.
  std::string Fault;
};

// The file's text, checked line by line. Blank lines and lines beginning
// with "#" say nothing; every other line is a year from kFirstLaterYear to
// kLastLaterYear, once, and its figure, with at most three decimals and
// within the limits above, a "#" comment after them allowed. One line that
// breaks a rule and the file gives no years at all.
LaterIndices ParseLaterIndices(std::string_view text);

// A fault of the file as a whole: "WEXA.IDX " + what is wrong with it.
LaterIndices LaterIndexFileFault(std::string_view what);

// The fault and that the file is not used, then `ending`, in at most
// `width` characters: a reason in parentheses goes first when it does not fit.
std::string LaterIndexNotice(std::string_view fault, std::string_view ending, std::size_t width);

}  // namespace wexa

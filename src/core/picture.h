#pragma once
// Picture strings: how every number and many texts of the system are printed.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wexa {

using PictureItem = std::variant<double, std::string>;

// An index on the 1967 = 100 basis, wherever a screen or printout shows one.
inline constexpr std::string_view kIndexPicture = "####.#";
// A year and its index, as the database view and editor list them.
inline constexpr std::string_view kYearIndexPicture = "####  ####.#";

// Renders items through the picture: numeric fields ("#", ",", "."),
// string fields ("&", "\ \"), everything else literal. Items are used in
// order; a field without an item, or an item of the wrong kind, prints as
// empty (numeric fields as 0).
std::string FormatUsing(std::string_view picture, const std::vector<PictureItem>& items);

// A figure made to fill exactly `room` cells: padded with blanks, so that a
// wider figure drawn there before leaves nothing behind; when too wide, its
// trailing blanks go first, then its tail, and the "%" overflow mark (put in
// front when it has none) stays visible.
std::string FitToCell(std::string_view text, std::size_t room);

}  // namespace wexa

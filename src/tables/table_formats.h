#pragma once
// The six table formats and the three kinds of value they show, each
// described once: every screen and computation of the tables reads them here.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/compare.h"

namespace wexa {

// The values a table holds.
enum class TableKind { Dollars, Percents, Ratios };
inline constexpr int kKindCount = 3;

// Which years run across the top; the others run down the side as rows.
enum class Orientation { BaseAcross, CompareAcross };

// The formats by their number, the one TableFormat holds (0-5).
enum class TableFormatId {
  DollarsBaseAcross,
  DollarsCompareAcross,
  PercentsBaseAcross,
  PercentsCompareAcross,
  RatiosBaseAcross,
  RatiosCompareAcross,
};
inline constexpr int kFormatCount = static_cast<int>(TableFormatId::RatiosCompareAcross) + 1;

// The frames of a table (data/table_layouts.txt, six lines each).
inline constexpr int kLayoutA = 0;  // dollars, up to 7 characters: 7 columns with cents
inline constexpr int kLayoutB = 1;  // dollars, 8 to 11 characters: 5 columns with cents
inline constexpr int kLayoutC = 2;  // dollars, 12 characters and more: 5 columns, no cents
inline constexpr int kLayoutD = 3;  // percentages and ratios
inline constexpr int kLayoutByWidth = -1;  // the widest dollar cell chooses A, B or C

// A format's box on the configuration screen and the two lines inside it.
struct FormatBoxRecord {
  int top;
  int left;
  int bottom;
  int right;
  std::string_view label1;
  std::string_view label2;
};

// Texts written on row 4 over the frame, where its own titles do not fit.
struct AxisTitles {
  std::string_view down;    // over the row labels, at their column
  std::string_view across;  // over the column headings, at the layout's title column
};

struct TableFormatEntry {
  TableFormatId id;
  TableKind kind;
  Orientation orientation;
  int page;  // of the configuration screen
  FormatBoxRecord box;
  AxisTitles titles;
};

inline constexpr std::array<TableFormatEntry, kFormatCount> kTableFormats{{
    {TableFormatId::DollarsBaseAcross, TableKind::Dollars, Orientation::BaseAcross, 1,
     {2, 8, 12, 39, "  COMPARE", "  DOLLARS"}, {"", ""}},
    {TableFormatId::DollarsCompareAcross, TableKind::Dollars, Orientation::CompareAcross, 1,
     {2, 43, 12, 74, "  COMPARE", "  DOLLARS"}, {" BASE  ", "COMPARE YEARS"}},
    {TableFormatId::PercentsBaseAcross, TableKind::Percents, Orientation::BaseAcross, 1,
     {14, 8, 24, 39, "", "PERCENTAGES"}, {"COMPARE", "  BASE YEARS"}},
    {TableFormatId::PercentsCompareAcross, TableKind::Percents, Orientation::CompareAcross, 1,
     {14, 43, 24, 74, "", "PERCENTAGES"}, {" BASE", "COMPARE YEARS"}},
    {TableFormatId::RatiosBaseAcross, TableKind::Ratios, Orientation::BaseAcross, 2,
     {2, 8, 12, 39, "  RATIOS", ""}, {"COMPARE", "  BASE YEARS"}},
    {TableFormatId::RatiosCompareAcross, TableKind::Ratios, Orientation::CompareAcross, 2,
     {2, 43, 12, 74, "  RATIOS", ""}, {" BASE", "COMPARE YEARS"}},
}};

struct TableKindEntry {
  TableKind kind;
  std::string_view caption;  // row 2; a dollar table's goes on with the base amount
  std::string_view progressWord;
  char progressSymbol;  // seven of them, one per computed column
  float wordPause;      // seconds; 0 for none
  float symbolPause;
  float donePause;
  int layout;  // a frame, or kLayoutByWidth
  // A cell by its base and compare year; none for dollars, which hold amounts.
  std::string (*cellText)(int baseYear, int compareYear);
};

inline constexpr std::array<TableKindEntry, kKindCount> kTableKinds{{
    {TableKind::Dollars, "The value of each BASE year is set at", "FIGURIN' ", '$', 0.2f, 0.3f, 0.4f,
     kLayoutByWidth, nullptr},
    {TableKind::Percents, "COMPARE YEAR costs as a percentage of BASE YEAR costs.", "MEDITATIN'", '%', 0, 0,
     0.25f, kLayoutD, PercentText},
    {TableKind::Ratios, "COMPARE YEAR:BASE YEAR ratios", "COGITATIN'", ':', 0, 0, 0.25f, kLayoutD, RatioText},
}};

// Each row sits at the number of its format, each kind at its own.
constexpr bool FormatsInOrder() {
  for (std::size_t i = 0; i < kTableFormats.size(); ++i) {
    if (static_cast<std::size_t>(kTableFormats[i].id) != i) return false;
  }
  for (std::size_t i = 0; i < kTableKinds.size(); ++i) {
    if (static_cast<std::size_t>(kTableKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(FormatsInOrder(), "a table format or kind out of place");

// The format of a stored number (0-5).
constexpr const TableFormatEntry& FormatOf(int format) { return kTableFormats[static_cast<std::size_t>(format)]; }
constexpr const TableKindEntry& KindOf(TableKind kind) { return kTableKinds[static_cast<std::size_t>(kind)]; }
constexpr const TableKindEntry& KindOfFormat(int format) { return KindOf(FormatOf(format).kind); }
constexpr bool BaseYearsAcross(int format) { return FormatOf(format).orientation == Orientation::BaseAcross; }

// The number of the format that shows a kind in an orientation.
constexpr int FormatNumber(TableKind kind, Orientation orientation) {
  for (const TableFormatEntry& f : kTableFormats) {
    if (f.kind == kind && f.orientation == orientation) return static_cast<int>(f.id);
  }
  return 0;
}

}  // namespace wexa

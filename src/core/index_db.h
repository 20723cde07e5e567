#pragma once
// The index database: the consumer price index of every year from 1749 on.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wexa {

inline constexpr int FirstYear = 1749;
inline constexpr int DefaultYearCount = 242;
inline constexpr int LastDefaultYear = FirstYear + DefaultYearCount - 1;  // 1990
inline constexpr int StoredIndexCount = 12;
// The last year WEXA.CFG can hold an index of; the years after it come from WEXA.IDX.
inline constexpr int kLastStoredYear = LastDefaultYear + StoredIndexCount - 1;  // 2001
inline constexpr int kFirstLaterYear = kLastStoredYear + 1;
inline constexpr int kLastLaterYear = 2099;
// The least index, in tenths, that a year added to the table may have: from
// it to the widest index the largest amount, printed whole, stays clear of
// the index cell beside it.
inline constexpr std::int32_t kLeastAddedIndexTenths = 10;

struct IndexDatabase {
  // Indices in tenths of a point, element 0 is FirstYear; 0 = no data.
  std::vector<std::int32_t> IndexTable = std::vector<std::int32_t>(DefaultYearCount, 0);
  int LastYear = LastDefaultYear;
  int LastDataYear = LastDefaultYear;
  std::string LastDataYearText = std::to_string(LastDefaultYear);
};
extern IndexDatabase gIndexDb;

// The 242 built-in indices in stored order: 1990 first, 1749 last.
const std::array<std::int32_t, DefaultYearCount>& BuiltinIndices();
// The built-in index of a year from FirstYear to LastDefaultYear; 0 for any other.
std::int32_t BuiltinIndex(int year);

// The element of IndexTable for a year; 0 for any year outside the table.
std::int32_t IndexTenths(int year);

// IndexTable(year) / 10 in single precision; 0 outside the table.
float IndexValue(int year);

bool HasData(int year);

enum class Direction { Down, Up };
int StepToDataYear(int year, Direction direction);

// Rebuilds the table from the built-in indices and the stored ones: the
// indices of 1990 on as the configuration file holds them (at most
// StoredIndexCount count; none: the built-in table 1749-1990), then the
// later ones, of the years from kFirstLaterYear on (0: no data; none after
// kLastLaterYear), which take the table to their last year.
void LoadIndexTable(const std::vector<std::int32_t>& stored, const std::vector<std::int32_t>& later = {});

// Sizes the table 1749-1990 with only the built-in 1990 index set.
void SetFirstRunTable();

}  // namespace wexa

/*
 * Holds one index per year, in tenths, in gIndexDb and answers lookups by year. LoadIndexTable and
 * SetFirstRunTable rebuild the table through ResetTable, then fill it. Zero or less counts as no
 * data. LastDataYear, which bounds HasData and StepToDataYear, changes together with its text.
 */
#include "core/index_db.h"

#include <algorithm>

#include "core/builtin.h"

namespace wexa {

IndexDatabase gIndexDb;

namespace {

void SetLastDataYear(int year) {
  gIndexDb.LastDataYear = year;
  gIndexDb.LastDataYearText = std::to_string(year);
}

// The built-in table 1749-1990 (and zeros up to lastYear).
void ResetTable(int lastYear) {
  gIndexDb.LastYear = lastYear;
  gIndexDb.IndexTable.assign(lastYear - FirstYear + 1, 0);
  SetLastDataYear(LastDefaultYear);
}

}  // namespace

const std::array<std::int32_t, DefaultYearCount>& BuiltinIndices() {
  static const std::array<std::int32_t, DefaultYearCount> indices = [] {
    std::array<std::int32_t, DefaultYearCount> v{};
    std::size_t k = 0;
    for (long value : BuiltinNumbers(BuiltinFile::Indices)) {
      if (k < v.size()) v[k++] = static_cast<std::int32_t>(value);
    }
    return v;
  }();
  return indices;
}

std::int32_t BuiltinIndex(int year) {
  if (year < FirstYear || year > LastDefaultYear) return 0;
  // The built-in list runs from the newest year back, the opposite of IndexTable: 1990 is element
  // 0, 1989 element 1.
  return BuiltinIndices()[static_cast<std::size_t>(LastDefaultYear - year)];
}

std::int32_t IndexTenths(int year) {
  const auto& table = gIndexDb.IndexTable;
  if (year < FirstYear || year - FirstYear >= static_cast<long long>(table.size())) return 0;
  return table[year - FirstYear];
}

float IndexValue(int year) { return static_cast<float>(IndexTenths(year) / 10.0); }

bool HasData(int year) {
  return year >= FirstYear && year <= gIndexDb.LastDataYear && IndexValue(year) > 0;
}

// The end years are not tested before a turn, but the scan back starts with them. From a middle
// year, three turns cover the whole range in both directions, so the loop ends even without data.
int StepToDataYear(int year, Direction direction) {
  const int last = gIndexDb.LastDataYear;
  // Three turns without a year with data: the table is empty.
  for (int turns = 0; turns < 3;) {
    if (direction == Direction::Down) {
      if (year <= FirstYear) {
        direction = Direction::Up;
        ++turns;
        continue;
      }
      year = std::min(year, last);
      if (IndexValue(year) > 0) return year;
      --year;
    } else {
      if (year >= last) {
        direction = Direction::Down;
        ++turns;
        continue;
      }
      year = std::max(year, FirstYear);
      if (IndexValue(year) > 0) return year;
      ++year;
    }
  }
  return std::clamp(year, FirstYear, std::max(FirstYear, last));
}

void LoadIndexTable(const std::vector<std::int32_t>& stored, const std::vector<std::int32_t>& later) {
  const int count = static_cast<int>(std::min<std::size_t>(stored.size(), StoredIndexCount));
  const int laterCount = static_cast<int>(std::min<std::size_t>(later.size(), kLastLaterYear - kFirstLaterYear + 1));
  // Later years, when present, decide the table's size. Otherwise three stored values reach 1990 +
  // 3 - 1 = 1992, and none still leaves 1990.
  ResetTable(laterCount > 0 ? kFirstLaterYear + laterCount - 1 : LastDefaultYear + std::max(count, 1) - 1);
  for (int year = FirstYear; year <= LastDefaultYear; ++year) gIndexDb.IndexTable[year - FirstYear] = BuiltinIndex(year);
  for (int k = 0; k < count; ++k) {
    const int year = LastDefaultYear + k;
    // stored[0] replaces the built-in 1990 value. Zeros are stored too but do not move
    // LastDataYear, so trailing ones leave it at the last year with data.
    if (stored[k] > 0) SetLastDataYear(year);
    gIndexDb.IndexTable[year - FirstYear] = stored[k];
  }
  for (int k = 0; k < laterCount; ++k) {
    const int year = kFirstLaterYear + k;
    if (later[k] > 0) SetLastDataYear(year);
    gIndexDb.IndexTable[year - FirstYear] = later[k];
  }
}

void SetFirstRunTable() {
  // Every year but the last default one stays 0, so stepping from any year ends there.
  ResetTable(LastDefaultYear);
  gIndexDb.IndexTable[LastDefaultYear - FirstYear] = BuiltinIndex(LastDefaultYear);
}

}  // namespace wexa

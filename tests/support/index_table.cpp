/*
 * Replaces the whole table of the global index database and sets its three last-year fields to
 * match, so a test starts from known indices. Arguments that do not fit fail the test and leave
 * the database untouched.
 */
#include "support/index_table.h"

#include <gtest/gtest.h>

#include <string>

#include "core/index_db.h"

namespace wexa::test {

void SetIndexTable(int lastYear, const std::vector<std::int32_t>& stored) {
  if (lastYear < LastDefaultYear || stored.size() > std::size_t(lastYear - LastDefaultYear + 1)) {
    ADD_FAILURE() << stored.size() << " stored indices do not fit a table from 1990 to " << lastYear;
    return;
  }
  IndexDatabase& db = gIndexDb;
  db.IndexTable.assign(std::size_t(lastYear - FirstYear + 1), 0);
  const auto& builtin = BuiltinIndices();  // 1990 first
  // The built-in list runs backwards: k = 1 lands on 1989's slot.
  for (std::size_t k = 0; k < builtin.size(); ++k) db.IndexTable[std::size_t(LastDefaultYear - FirstYear) - k] = builtin[k];
  db.LastDataYear = LastDefaultYear;
  for (std::size_t k = 0; k < stored.size(); ++k) {
    const int year = LastDefaultYear + int(k);
    db.IndexTable[std::size_t(year - FirstYear)] = stored[k];
    // Zeros do not advance the year: {4000, 0, 4200} ends at 1992.
    if (stored[k] > 0) db.LastDataYear = year;
  }
  db.LastYear = lastYear;
  db.LastDataYearText = std::to_string(db.LastDataYear);
}

}  // namespace wexa::test

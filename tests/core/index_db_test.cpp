/*
 * Checks how the index table is built from the built-in years, the stored indices of 1990-2001 and
 * the later ones from 2002 on, and how years are looked up in it. Indices are kept in tenths, with
 * element 0 standing for 1749. Each LoadIndexTable call builds the table anew in the global
 * gIndexDb, which the lookup functions then read, so a test has to load before it looks up. Zero
 * and negative entries count as years without data, and StepToDataYear passes over them.
 */
#include "core/index_db.h"
#include "core/state.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace wexa {
namespace {

class IndexDbTest : public ::testing::Test {
 protected:
  // Only resets and loads nothing: each test picks its own table, and the last one needs the state
  // before a load.
  void SetUp() override { ResetCoreState(); }
};

TEST_F(IndexDbTest, BuiltinIndices) {
  const auto& builtin = BuiltinIndices();
  // 1749 to 1990, both included: 1990 - 1749 + 1 = 242.
  ASSERT_EQ(builtin.size(), 242u);
  LoadIndexTable({});
  EXPECT_EQ(gIndexDb.IndexTable.size(), 242u);
  EXPECT_EQ(gIndexDb.IndexTable[0], 269);  // element 0 is 1749
  // First and last years of several data lines, and the extremes.
  const std::vector<std::pair<int, std::int32_t>> known = {
      {1990, 4000}, {1977, 1815}, {1976, 1705}, {1967, 1000}, {1963, 917}, {1949, 714},
      {1935, 411},  {1921, 536},  {1907, 280},  {1851, 250},  {1795, 518}, {1781, 854},
      {1767, 304},  {1753, 257},  {1750, 237},  {1749, 269}};
  for (auto [year, tenths] : known) EXPECT_EQ(IndexTenths(year), tenths) << year;
  // IndexValue is the stored figure divided by ten: 1000 tenths are 100.0.
  EXPECT_FLOAT_EQ(IndexValue(1967), 100.0f);
  EXPECT_FLOAT_EQ(IndexValue(1749), 26.9f);
  EXPECT_FLOAT_EQ(IndexValue(1990), 400.0f);

  std::vector<int> noData;
  for (int y = FirstYear; y <= LastDefaultYear; ++y) {
    if (!HasData(y)) noData.push_back(y);
  }
  EXPECT_EQ(noData, (std::vector<int>{1782, 1783, 1784, 1788, 1792}));
}

TEST_F(IndexDbTest, WithoutFileTheTableEndsIn1990) {
  LoadIndexTable({});
  EXPECT_EQ(gIndexDb.LastYear, 1990);
  EXPECT_EQ(gIndexDb.LastDataYear, 1990);
  EXPECT_EQ(gIndexDb.LastDataYearText, "1990");
  // Years outside the table read as no data. INT_MIN is among them because subtracting 1749 from
  // it would overflow an int.
  for (int year : {1748, 1991, 2001, 0, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(IndexTenths(year), 0) << year;
    EXPECT_EQ(IndexValue(year), 0.0f) << year;
    EXPECT_FALSE(HasData(year)) << year;
  }
}

TEST_F(IndexDbTest, StoredIndicesExtendAndReviseTheTable) {
  // The first stored value belongs to 1990 and replaces the built-in 4000; the twelfth belongs to
  // 2001. The table grows by 11 years to 253, while the last year with data is 1993, the last
  // nonzero entry.
  LoadIndexTable({4050, 4200, 0, 4400, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(gIndexDb.LastYear, 2001);
  EXPECT_EQ(gIndexDb.IndexTable.size(), 253u);
  EXPECT_EQ(gIndexDb.LastDataYear, 1993);
  EXPECT_EQ(gIndexDb.LastDataYearText, "1993");
  EXPECT_FLOAT_EQ(IndexValue(1990), 405.0f);
  EXPECT_TRUE(HasData(1991));
  EXPECT_FALSE(HasData(1992));
  EXPECT_TRUE(HasData(1993));
  EXPECT_FALSE(HasData(1994));
  EXPECT_EQ(IndexTenths(1989), 3713);

  // Loading again without the file drops the extension.
  LoadIndexTable({});
  EXPECT_EQ(gIndexDb.LastYear, 1990);
  EXPECT_EQ(IndexTenths(1990), 4000);
  EXPECT_EQ(IndexTenths(1991), 0);
}

TEST_F(IndexDbTest, AllStoredZeroLeaves1990WithoutData) {
  // The zero for 1990 replaces the built-in index too. LastDataYear stays at 1990 even so, and
  // does not fall back to 1989.
  LoadIndexTable(std::vector<std::int32_t>(12, 0));
  EXPECT_EQ(gIndexDb.LastDataYear, 1990);
  EXPECT_FALSE(HasData(1990));
  EXPECT_TRUE(HasData(1989));
}

TEST_F(IndexDbTest, ExtremeStoredValues) {
  LoadIndexTable({INT32_MIN, -1, INT32_MAX, 1, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(gIndexDb.LastDataYear, 1993);
  // IndexTenths hands back a negative entry as it is stored; HasData is what rules it out.
  EXPECT_EQ(IndexTenths(1990), INT32_MIN);
  EXPECT_FALSE(HasData(1990));
  EXPECT_FALSE(HasData(1991));
  EXPECT_TRUE(HasData(1992));
  EXPECT_FLOAT_EQ(IndexValue(1992), 214748364.7f);
  EXPECT_FLOAT_EQ(IndexValue(1993), 0.1f);
  // 1991 and 1990 are both negative here, so the step passes over both of them in either
  // direction.
  EXPECT_EQ(StepToDataYear(1991, Direction::Down), 1989);
  EXPECT_EQ(StepToDataYear(1990, Direction::Up), 1992);
}

TEST_F(IndexDbTest, FirstRunTableHoldsOnly1990) {
  // Two loads, the second with an extension and a changed 1990, give SetFirstRunTable something to
  // undo: afterwards 1990 is back at 4000 and the table ends there.
  LoadIndexTable({});
  LoadIndexTable(std::vector<std::int32_t>(12, 4500));
  SetFirstRunTable();
  EXPECT_EQ(gIndexDb.IndexTable.size(), 242u);
  EXPECT_EQ(gIndexDb.LastYear, 1990);
  EXPECT_EQ(gIndexDb.LastDataYear, 1990);
  EXPECT_EQ(gIndexDb.LastDataYearText, "1990");
  for (int y = FirstYear; y < 1990; ++y) ASSERT_EQ(IndexTenths(y), 0) << y;
  EXPECT_EQ(IndexTenths(1990), 4000);
  // Nothing below 1800 has data, so the step ends on the first year that has, although it lies
  // above.
  EXPECT_EQ(StepToDataYear(1800, Direction::Down), 1990);
}

TEST_F(IndexDbTest, StepToDataYear) {
  LoadIndexTable({});
  struct Case {
    int year;
    Direction direction;
    int expected;
  };
  // A year with data is its own answer, and years outside go to the nearest end whatever the
  // direction. From 1784 down, the step crosses 1783 and 1782 to reach 1781.
  const std::vector<Case> cases = {
      {1744, Direction::Down, 1749}, {1748, Direction::Down, 1749}, {1749, Direction::Down, 1749},
      {1744, Direction::Up, 1749},   {1995, Direction::Up, 1990},   {1990, Direction::Up, 1990},
      {1995, Direction::Down, 1990}, {1788, Direction::Up, 1789},   {1788, Direction::Down, 1787},
      {1784, Direction::Up, 1785},   {1784, Direction::Down, 1781}, {1792, Direction::Down, 1791},
      {1900, Direction::Up, 1900},   {INT_MIN, Direction::Down, 1749},
      {INT_MAX, Direction::Up, 1990},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepToDataYear(c.year, c.direction), c.expected)
        << c.year << (c.direction == Direction::Up ? " up" : " down");
  }

  // With an extension the top is the last year with data, gaps are skipped.
  LoadIndexTable({4050, 4200, 0, 4400, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(StepToDataYear(2001, Direction::Up), 1993);
  EXPECT_EQ(StepToDataYear(1992, Direction::Up), 1993);
  EXPECT_EQ(StepToDataYear(1992, Direction::Down), 1991);
}

TEST_F(IndexDbTest, LaterIndicesRunTheTableToTheirLastYear) {
  // With WEXA.CFG's twelve years, and a gap in the later ones (2004).
  LoadIndexTable(std::vector<std::int32_t>(12, 4500), {5386, 5509, 0, 5847});
  EXPECT_EQ(gIndexDb.LastYear, 2005);
  EXPECT_EQ(gIndexDb.LastDataYear, 2005);
  EXPECT_EQ(gIndexDb.LastDataYearText, "2005");
  EXPECT_EQ(gIndexDb.IndexTable.size(), 257u);
  EXPECT_EQ(IndexTenths(2001), 4500);
  EXPECT_EQ(IndexTenths(2002), 5386);
  EXPECT_FALSE(HasData(2004));
  EXPECT_EQ(StepToDataYear(2004, Direction::Up), 2005);
  EXPECT_EQ(StepToDataYear(2004, Direction::Down), 2003);
  EXPECT_EQ(StepToDataYear(2099, Direction::Up), 2005);

  // Without WEXA.CFG the years 1991-2001 are in the table, without data.
  LoadIndexTable({}, {5386});
  EXPECT_EQ(gIndexDb.LastYear, 2002);
  EXPECT_EQ(gIndexDb.LastDataYear, 2002);
  EXPECT_FLOAT_EQ(IndexValue(1990), 400.0f);
  for (int y = 1991; y <= 2001; ++y) EXPECT_FALSE(HasData(y)) << y;
  EXPECT_EQ(StepToDataYear(2001, Direction::Down), 1990);
  EXPECT_EQ(StepToDataYear(1991, Direction::Up), 2002);

  // Years past 2099 are never taken in.
  LoadIndexTable({}, std::vector<std::int32_t>(150, 7000));
  EXPECT_EQ(gIndexDb.LastYear, 2099);
  EXPECT_EQ(gIndexDb.LastDataYear, 2099);
}

TEST_F(IndexDbTest, StepToDataYearEndsOnATableWithoutData) {
  // The table before anything is loaded holds no index at all.
  EXPECT_EQ(StepToDataYear(1900, Direction::Down), 1749);
  // With no data to find, the step stops at the ends of the built-in range: 1749 going down, 1990
  // going up.
  EXPECT_EQ(StepToDataYear(2500, Direction::Up), 1990);
}

}  // namespace
}  // namespace wexa

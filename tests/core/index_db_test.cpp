#include "core/index_db.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wexa {
namespace {

// A configuration file of the given length: the stored indices from byte 107
// on (as many as fit), every other byte 0xFF so that a stray read shows.
std::vector<std::uint8_t> ConfigBytes(const std::vector<std::int32_t>& stored,
                                      std::size_t length = 156) {
  std::vector<std::uint8_t> bytes(length, 0xFF);
  for (std::size_t k = 0; k < stored.size(); ++k) {
    for (int b = 0; b < 4; ++b) {
      const std::size_t at = 106 + 4 * k + b;
      if (at < length) bytes[at] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(stored[k]) >> (8 * b));
    }
  }
  return bytes;
}

class IndexDbTest : public ::testing::Test {
 protected:
  void SetUp() override { gIndexDb = {}; }
};

TEST_F(IndexDbTest, BuiltinIndices) {
  const auto& builtin = BuiltinIndices();
  ASSERT_EQ(builtin.size(), 242u);
  LoadIndexTable(nullptr);
  EXPECT_EQ(gIndexDb.IndexTable.size(), 242u);
  EXPECT_EQ(gIndexDb.IndexTable[0], 269);  // element 0 is 1749
  // First and last years of several data lines, and the extremes.
  const std::vector<std::pair<int, std::int32_t>> known = {
      {1990, 4000}, {1977, 1815}, {1976, 1705}, {1967, 1000}, {1963, 917}, {1949, 714},
      {1935, 411},  {1921, 536},  {1907, 280},  {1851, 250},  {1795, 518}, {1781, 854},
      {1767, 304},  {1753, 257},  {1750, 237},  {1749, 269}};
  for (auto [year, tenths] : known) EXPECT_EQ(IndexTenths(year), tenths) << year;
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
  LoadIndexTable(nullptr);
  EXPECT_EQ(gIndexDb.LastYear, 1990);
  EXPECT_EQ(gIndexDb.LastDataYear, 1990);
  EXPECT_EQ(gIndexDb.LastDataYearText, "1990");
  for (int year : {1748, 1991, 2001, 0, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(IndexTenths(year), 0) << year;
    EXPECT_EQ(IndexValue(year), 0.0f) << year;
    EXPECT_FALSE(HasData(year)) << year;
  }
}

TEST_F(IndexDbTest, StoredIndicesExtendAndReviseTheTable) {
  auto bytes = ConfigBytes({4050, 4200, 0, 4400, 0, 0, 0, 0, 0, 0, 0, 0});
  LoadIndexTable(&bytes);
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
  LoadIndexTable(nullptr);
  EXPECT_EQ(gIndexDb.LastYear, 1990);
  EXPECT_EQ(IndexTenths(1990), 4000);
  EXPECT_EQ(IndexTenths(1991), 0);
}

TEST_F(IndexDbTest, AllStoredZeroLeaves1990WithoutData) {
  auto bytes = ConfigBytes(std::vector<std::int32_t>(12, 0));
  LoadIndexTable(&bytes);
  EXPECT_EQ(gIndexDb.LastDataYear, 1990);
  EXPECT_FALSE(HasData(1990));
  EXPECT_TRUE(HasData(1989));
}

TEST_F(IndexDbTest, FileLengthsThatDoNotHoldTwelveIndices) {
  const std::vector<std::int32_t> stored = {4100, 4200, 4300, 4400, 4500, 4600, 4700,
                                            4800, 4900, 5000, 5100, 5200, 5300, 5400};
  struct Case {
    std::size_t length;
    int lastYear;
    std::int32_t index1990;
  };
  const std::vector<Case> cases = {
      {0, 1990, 4000},   {50, 1990, 4000},  {107, 1990, 4000}, {111, 1990, 4000},
      {112, 1990, 4100}, {115, 1990, 4100}, {116, 1991, 4100}, {150, 1999, 4100},
      {155, 2000, 4100}, {156, 2001, 4100}, {157, 2001, 4100}, {170, 2001, 4100},
      {4096, 2001, 4100},
  };
  for (const auto& c : cases) {
    auto bytes = ConfigBytes(stored, c.length);
    LoadIndexTable(&bytes);
    EXPECT_EQ(gIndexDb.LastYear, c.lastYear) << c.length;
    EXPECT_EQ(gIndexDb.LastDataYear, c.lastYear) << c.length;
    EXPECT_EQ(gIndexDb.IndexTable.size(), static_cast<std::size_t>(c.lastYear - 1748)) << c.length;
    EXPECT_EQ(IndexTenths(1990), c.index1990) << c.length;
    EXPECT_EQ(IndexTenths(1989), 3713) << c.length;
    EXPECT_EQ(IndexTenths(c.lastYear), c.lastYear == 1990 ? c.index1990 : stored[c.lastYear - 1990])
        << c.length;
  }
}

TEST_F(IndexDbTest, ExtremeStoredValues) {
  auto bytes = ConfigBytes({INT32_MIN, -1, INT32_MAX, 1, 0, 0, 0, 0, 0, 0, 0, 0});
  LoadIndexTable(&bytes);
  EXPECT_EQ(gIndexDb.LastDataYear, 1993);
  EXPECT_EQ(IndexTenths(1990), INT32_MIN);
  EXPECT_FALSE(HasData(1990));
  EXPECT_FALSE(HasData(1991));
  EXPECT_TRUE(HasData(1992));
  EXPECT_FLOAT_EQ(IndexValue(1992), 214748364.7f);
  EXPECT_FLOAT_EQ(IndexValue(1993), 0.1f);
  EXPECT_EQ(StepToDataYear(1991, Direction::Down), 1989);
  EXPECT_EQ(StepToDataYear(1990, Direction::Up), 1992);
}

TEST_F(IndexDbTest, LoadsFromAPath) {
  const auto dir = std::filesystem::temp_directory_path() / ("wexa-core-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / "WEXA.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };

  write(ConfigBytes({4050, 4200, 0, 4400, 0, 0, 0, 0, 0, 0, 0, 0}));
  LoadIndexTable(dir / "WEXA.CFG");
  EXPECT_EQ(gIndexDb.LastYear, 2001);
  EXPECT_EQ(gIndexDb.LastDataYear, 1993);
  EXPECT_EQ(IndexTenths(1990), 4050);

  write(ConfigBytes(std::vector<std::int32_t>(20, 4500), 1 << 20));
  LoadIndexTable(dir / "WEXA.CFG");
  EXPECT_EQ(gIndexDb.LastYear, 2001);
  EXPECT_EQ(gIndexDb.LastDataYear, 2001);

  for (const auto& notAFile : {dir / "MISSING.CFG", dir}) {
    LoadIndexTable(notAFile);
    EXPECT_EQ(gIndexDb.LastYear, 1990);
    EXPECT_EQ(IndexTenths(1990), 4000);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(IndexDbTest, FirstRunTableHoldsOnly1990) {
  LoadIndexTable(nullptr);
  auto bytes = ConfigBytes(std::vector<std::int32_t>(12, 4500));
  LoadIndexTable(&bytes);
  SetFirstRunTable();
  EXPECT_EQ(gIndexDb.IndexTable.size(), 242u);
  EXPECT_EQ(gIndexDb.LastYear, 1990);
  EXPECT_EQ(gIndexDb.LastDataYear, 1990);
  EXPECT_EQ(gIndexDb.LastDataYearText, "1990");
  for (int y = FirstYear; y < 1990; ++y) ASSERT_EQ(IndexTenths(y), 0) << y;
  EXPECT_EQ(IndexTenths(1990), 4000);
  EXPECT_EQ(StepToDataYear(1800, Direction::Down), 1990);
}

TEST_F(IndexDbTest, StepToDataYear) {
  LoadIndexTable(nullptr);
  struct Case {
    int year;
    Direction direction;
    int expected;
  };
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
  auto bytes = ConfigBytes({4050, 4200, 0, 4400, 0, 0, 0, 0, 0, 0, 0, 0});
  LoadIndexTable(&bytes);
  EXPECT_EQ(StepToDataYear(2001, Direction::Up), 1993);
  EXPECT_EQ(StepToDataYear(1992, Direction::Up), 1993);
  EXPECT_EQ(StepToDataYear(1992, Direction::Down), 1991);
}

TEST_F(IndexDbTest, StepToDataYearEndsOnATableWithoutData) {
  // The table before anything is loaded holds no index at all.
  EXPECT_EQ(StepToDataYear(1900, Direction::Down), 1749);
  EXPECT_EQ(StepToDataYear(2500, Direction::Up), 1990);
}

}  // namespace
}  // namespace wexa
